// A sea shimmer: short dashes of light glittering on a distant sea, scattered over rows that get
// finer toward the horizon, rocking with the swell and twinkling on and off, over soft wave bands.
// "flow_time" moves it, "intensity" scales it. The picture repeats exactly across the sheet
// (texture x 0 to 1) and fades in below its top edge. The vertex colour and the output are
// premultiplied by alpha.
uniform float flow_time;
uniform float intensity;

const float TAU = 6.28318531;
const vec2 SIZE = vec2(780.0, 170.0);
const float CELL_W = 20.0;  // px per glitter cell: 39 across the sheet
const float ROW = 5.0;      // px per row of glitter

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

void main() {
    vec2 uv = v_uv;
    vec2 px = uv * SIZE;
    float t = flow_time;
    vec2 cell = floor(vec2(px.x / CELL_W, px.y / ROW));
    float here = hash21(cell + 3.0);
    // About a third of the cells hold a dash; near the horizon they are shorter.
    float lit = step(0.64, here);
    float half_len = mix(1.5, 4.5, uv.y) * (0.6 + 0.4 * hash21(cell + 19.0));
    float rock = 2.0 * sin(0.8 * t + 1.7 * cell.y + TAU * uv.x * 2.0);
    // Each dash at a place of its own in its cell, far enough inside that rocking never leaves it.
    float centre = (cell.x + 0.35 + 0.3 * hash21(cell + 29.0)) * CELL_W + rock;
    float along = 1.0 - smoothstep(half_len - 1.0, half_len + 0.5, abs(px.x - centre));
    float across = 1.0 - smoothstep(0.2, 0.5, abs(fract(px.y / ROW) - 0.5));
    float twinkle = pow(0.5 + 0.5 * sin((0.8 + 0.9 * hash21(cell + 47.0)) * t + TAU * here), 3.0);
    float glitter = lit * along * across * twinkle;
    float waves = 0.5 + 0.5 * sin(TAU * 3.0 * uv.x - 0.4 * t + 9.0 * uv.y);
    float fade = smoothstep(0.0, 0.22, uv.y) * (1.0 - smoothstep(0.8, 1.0, uv.y));
    vec3 col = mix(vec3(0.5, 0.72, 0.84), vec3(0.95, 0.98, 1.0), glitter);
    float a = clamp(intensity * fade * (0.1 * waves + 1.5 * glitter), 0.0, 1.0);
    frag_color = vec4(col, 1.0) * a * v_color;
}
