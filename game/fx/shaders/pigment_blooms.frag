// Pigment blooms: soft rounds of watercolour that open, spread with a darker rim, and fade, each on
// a cycle of its own, in rose, blue and gold. "flow_time" moves them, "intensity" scales them. The
// picture repeats exactly across the sheet (texture x 0 to 1): blooms near an end wrap round to the
// other. The vertex colour and the output are premultiplied by alpha.
uniform float flow_time;
uniform float intensity;
// Set when the sheet is drawn as one quad per bloom, summed: each quad paints only the bloom whose
// index is in its vertex colour's red (in 255ths). Where blooms do not pile up past full cover,
// the sum is the whole sheet's picture.
uniform bool one_piece;

const vec2 SIZE = vec2(780.0, 245.0);
const int BLOOMS = 7;
// Centre (texture x, y), biggest radius in px, cycle in s.
const vec4 BLOOM[7] = vec4[7](vec4(0.07, 0.32, 62.0, 11.0), vec4(0.21, 0.62, 48.0, 9.0), vec4(0.36, 0.28, 70.0, 13.0),
                              vec4(0.5, 0.58, 54.0, 10.0), vec4(0.64, 0.34, 66.0, 12.0), vec4(0.79, 0.66, 46.0, 8.5),
                              vec4(0.92, 0.4, 58.0, 11.5));
const vec3 PIGMENT[3] = vec3[3](vec3(0.92, 0.56, 0.62), vec3(0.36, 0.6, 0.82), vec3(0.96, 0.8, 0.46));

void main() {
    vec2 uv = v_uv;
    vec3 col = vec3(0.0);
    float a = 0.0;
    // A loop over one bloom ends after it: the other six cost nothing.
    int first = one_piece ? int(v_color.r * 255.0 + 0.5) : 0;
    int last = one_piece ? first + 1 : BLOOMS;
    for (int i = first; i < last; ++i) {
        vec4 b = BLOOM[i];
        float life = fract(flow_time / b.w + 0.37 * float(i));
        float dx = uv.x - b.x;
        dx -= floor(dx + 0.5);  // the nearer of the bloom and its copy one sheet away
        vec2 off = vec2(dx * SIZE.x, (uv.y - b.y) * SIZE.y);
        float d = length(off);
        // A wet edge is never round: it creeps out further in some directions than in others.
        float theta = atan(off.y, off.x);
        float k = float(i);
        float ragged = 1.0 + 0.06 * sin(3.0 * theta + 1.3 * k) + 0.045 * sin(7.0 * theta + 2.9 * k) +
                       0.03 * sin(11.0 * theta - 0.2 * flow_time + k);
        float r = b.z * (0.35 + 0.65 * sqrt(life)) * ragged;
        float inside = 1.0 - smoothstep(0.7 * r, r, d);
        float rim = smoothstep(0.6 * r, 0.9 * r, d) * inside;
        float w = (0.45 * inside + 0.55 * rim) * sin(3.14159265 * life);
        col += PIGMENT[i - (i / 3) * 3] * w;
        a += w;
    }
    col = a > 0.0 ? col / a : vec3(0.0);
    a = clamp(a * intensity, 0.0, 1.0);
    frag_color = vec4(col, 1.0) * a * (one_piece ? vec4(1.0) : v_color);
}
