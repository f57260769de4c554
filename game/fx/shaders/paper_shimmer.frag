// A paper shimmer: faint bands of warm light drifting slowly across the grain of a paper sky, with
// small glints twinkling in the fibres. "flow_time" moves it, "intensity" scales it. The picture
// repeats exactly across the sheet (texture x 0 to 1) and fades out at its top and bottom. The
// vertex colour and the output are premultiplied by alpha.
uniform float flow_time;
uniform float intensity;

const float TAU = 6.28318531;
const vec2 SIZE = vec2(720.0, 280.0);
const float CELL = 30.0;     // px per glint cell: 24 across the sheet
const float FIBRES = 60.0;   // grain cells across the sheet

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
    vec2 px = uv * SIZE;
    float t = flow_time;
    float fade = smoothstep(0.0, 0.14, uv.y) * (1.0 - smoothstep(0.6, 1.0, uv.y));
    float band = pow(0.5 + 0.5 * sin(TAU * 2.0 * uv.x + 5.0 * uv.y - 0.35 * t), 3.0);
    band += 0.5 * pow(0.5 + 0.5 * sin(TAU * 5.0 * uv.x - 3.0 * uv.y + 0.22 * t), 4.0);
    // Fibres: long, soft streaks of brighter paper, laid along the sheet.
    float grain = 0.65 * tile_noise(vec2(uv.x * FIBRES, uv.y * 18.0), FIBRES) +
                  0.35 * tile_noise(vec2(uv.x * FIBRES * 2.0, uv.y * 36.0 + 3.0), FIBRES * 2.0);
    // One glint in each cell, at a place of its own, twinkling on a beat of its own; it stays
    // well inside its cell, so neighbours never need looking at.
    vec2 cell = floor(px / CELL);
    vec2 spot = (cell + 0.25 + 0.5 * vec2(hash21(cell + 11.0), hash21(cell + 37.0))) * CELL;
    float beat = hash21(cell + 71.0);
    float twinkle = pow(max(0.0, sin(0.9 * t + TAU * beat)), 8.0);
    float d = length(px - spot);
    float glint = exp(-d * d / 3.5) * twinkle;
    float a = clamp(intensity * fade * (0.9 * band * (0.5 + grain) + 2.5 * glint), 0.0, 1.0);
    frag_color = vec4(1.0, 0.97, 0.88, 1.0) * a * v_color;
}
