// A river of molten paint: a glowing body under a wavering top edge, its colour churning and its
// bright crests flowing to the right. "flow_time" moves it, "intensity" scales its light. The
// picture repeats exactly across the sheet (texture x 0 to 1), so copies of the sheet join.
// The vertex colour and the output are premultiplied by alpha.
uniform float flow_time;
uniform float intensity;

const float TAU = 6.28318531;
const float CELLS = 19.0;  // noise cells across the sheet, a whole number so it tiles

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

// Value noise that repeats every `period` cells along x.
float tile_noise(vec2 p, float period) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float x0 = mod(i.x, period), x1 = mod(i.x + 1.0, period);
    float a = hash21(vec2(x0, i.y)), b = hash21(vec2(x1, i.y));
    float c = hash21(vec2(x0, i.y + 1.0)), d = hash21(vec2(x1, i.y + 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

void main() {
    vec2 uv = v_uv;
    float t = flow_time;
    float edge = 0.3 + 0.05 * sin(TAU * 3.0 * uv.x + 0.6 * t) + 0.03 * sin(TAU * 7.0 * uv.x - 1.1 * t);
    float body = smoothstep(edge, edge + 0.14, uv.y) * (1.0 - smoothstep(0.82, 1.0, uv.y));
    float churn = tile_noise(vec2(uv.x * CELLS - 0.35 * t, uv.y * 4.0 + 0.3 * sin(0.4 * t)), CELLS);
    float crest = pow(0.5 + 0.5 * sin(TAU * 9.0 * uv.x - 1.4 * t + 6.0 * uv.y + 3.0 * churn), 6.0);
    vec3 col = mix(vec3(0.62, 0.12, 0.04), vec3(0.98, 0.46, 0.12), churn);
    col = mix(col, vec3(1.0, 0.84, 0.42), 0.8 * crest);
    // A thin glow above the surface, where the heat shimmers.
    float rim = (1.0 - smoothstep(0.0, 0.12, abs(uv.y - edge))) * 0.4;
    float a = clamp((body * (0.6 + 0.4 * churn + 0.5 * crest) + rim) * intensity * 1.5, 0.0, 1.0);
    frag_color = vec4(col, 1.0) * a * v_color;
}
