// The living oil painting the world is seen through. "view_tex" holds the world as drawn this
// frame at the same pixel size as this pass, so a fragment's own position is its place in it.
// In order: a slow drift of the picture ("flow_time", "flow_strength"); a Kuwahara-type smoothing
// over a grid of samples turned along the local edge and stretched by "anisotropy", its four
// quadrants weighted by how even they are, with the source mixed back on strong edges
// ("detail_preserve"); the canvas weave; the grade (shadow and highlight tints, contrast, lift,
// saturation with more of it on thick paint); bloom; vignette; the stain's light; the flash. With
// "effect_on" false the world passes through untouched (read where it lies, with no drift).
// Distances are in logical pixels, so the look holds at every render scale. The output is opaque.
//
// Software rasterizers run every branch of a shader whatever its uniforms say, so the program is
// built in three variants from this one text: OIL_TAPS 3 (the full filter: a 3 by 3 grid, each
// quadrant its 2 by 2 corner; it also honours "taps" 2), OIL_TAPS 2 (the fast filter: the centre
// and the four corners, each quadrant the centre and its corner) and OIL_PLAIN (the pass-through
// the post-process switches to while the effect is off).
//
// What does not move is not worked out per frame: "canvas_tex" holds, texel for texel with this
// pass, the canvas weave in its red channel (as (weave + 0.6) / 1.4) and the vignette's ramp in
// its green one, painted once by the post-process for its render size. Nor per pixel where it
// shows in the count: the lift's blend and the stain's light with the flash ("oil_lift",
// "oil_light", "oil_flash") come worked out from their parameters by the post-process, which
// follows every change of those, also one written straight into the material.
#ifndef OIL_TAPS
#define OIL_TAPS 3
#endif

uniform sampler2D view_tex;
uniform sampler2D canvas_tex;
uniform bool effect_on;
uniform float taps;
uniform float kuwahara_radius;
uniform float anisotropy;
uniform float detail_preserve;
uniform float canvas_strength;
uniform float flow_strength;
uniform float flow_time;
uniform vec3 grade_shadow_tint;
uniform vec3 grade_highlight_tint;
uniform float grade_contrast;
uniform float grade_saturation;
uniform float grade_impasto_sat;
uniform float grade_lift;
uniform float bloom_threshold;
uniform float bloom_strength;
uniform float bloom_radius;
uniform float vignette_strength;
uniform vec3 vignette_tint;
uniform vec3 light_tint;
uniform float light_amount;
uniform float light_brightness;
uniform vec3 flash_tint;
uniform float flash_amount;
// From grade_lift: how far toward the other curve, and 1 when that is the square root, 0 for the square.
uniform vec2 oil_lift;
// light_brightness times the stain's tint taken as far as light_amount; flash_tint * flash_amount.
uniform vec3 oil_light;
uniform vec3 oil_flash;

const vec2 LOGICAL = vec2(640.0, 360.0);
const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);
// Reach of the smoothing per unit of kuwahara_radius, and of the drift per unit of flow_strength.
const float RADIUS_PX = 4.0;
const float FLOW_PX = 1.6;
// Size of the drifting swirls.
const float FLOW_CELL_PX = 23.0;
// How sharply the smoothing prefers its most even quadrant (a classic Kuwahara is the limit).
const float EVENNESS = 255.0;
// How far the shadow and highlight tints carry the colour toward themselves.
const float TONE = 0.5;
// Luma slope at which an edge counts in full.
const float EDGE_GAIN = 4.0;
// The bloom's four reads, on the diagonals.
const float DIAGONAL = 0.70711;

// The world's texels are read whole: "view_tex" matches this pass texel for texel and is sampled
// nearest (the post-process sets its filter so), since a filtered read costs a software rasterizer
// several times as much as a plain one: 17 times a pixel here with the full filter, 9 with the fast
// one. A nearest read at level 0 also costs less there than a texelFetch with its own clamp.
vec4 view4(vec2 uv) { return textureLod(view_tex, uv, 0.0); }
vec3 view(vec2 uv) { return view4(uv).rgb; }
// A texel's neighbour, whole texels away (the offset must be a constant: a macro, not a function).
#define BESIDE(uv, dx, dy) textureLodOffset(view_tex, uv, 0.0, ivec2(dx, dy)).rgb

#ifndef OIL_PLAIN
// A cell corner's hash, its first step (fract(p * (123.34, 456.21))) done already: that step
// works on each coordinate alone, so a cell's four corners share two columns and two rows of it.
float hash_rest(float x, float y) {
    vec2 p = vec2(x, y);
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec2 xs = fract(vec2(i.x, i.x + 1.0) * 123.34);
    vec2 ys = fract(vec2(i.y, i.y + 1.0) * 456.21);
    return mix(mix(hash_rest(xs.x, ys.x), hash_rest(xs.y, ys.x), u.x), mix(hash_rest(xs.x, ys.y), hash_rest(xs.y, ys.y), u.x), u.y);
}

// One quadrant's mean, weighted by how even its samples are: from its samples' sum and the sum of
// their squared lengths, the spread of the three channels together (their variances added up).
void weigh(vec3 sum, float squares, float inv_count, inout vec3 acc, inout float weights) {
    vec3 mean = sum * inv_count;
    float spread = max(squares * inv_count - dot(mean, mean), 0.0);
    float x = 1.0 + EVENNESS * sqrt(spread);
    float x2 = x * x;
    float x4 = x2 * x2;
    float w = 1.0 / (x4 * x4);
    acc += mean * w;
    weights += w;
}

// x to the power 1 / grade_lift, near 1 (the grades' lifts lie within 0.9 and 1.1): a blend of x
// with its square root (a power below 1) or its square (above), matched at one half, within 2/255
// of the power over the whole range for a third of what three powers cost.
vec3 lift(vec3 x) {
    vec3 other = oil_lift.y > 0.5 ? sqrt(x) : x * x;
    return mix(x, other, oil_lift.x);
}

vec4 paint(vec2 uv) {
    vec2 px = uv * LOGICAL;

    // Drift: the paint creeps along slow swirls.
    vec2 t = vec2(flow_time * 0.6, flow_time * 0.45);
    vec2 drift = vec2(value_noise(px / FLOW_CELL_PX + t), value_noise(px / FLOW_CELL_PX - t.yx + 17.0)) - 0.5;
    vec2 src = effect_on ? uv + drift * 2.0 * flow_strength * FLOW_PX / LOGICAL : uv;

    // The local edge, from the luma slope over the texels beside this one (read by whole-texel
    // offsets, which spare each read its own coordinates).
    vec4 here = view4(src);
    vec3 centre = here.rgb;
    float gx = dot(BESIDE(src, 1, 0) - BESIDE(src, -1, 0), LUMA);
    float gy = dot(BESIDE(src, 0, 1) - BESIDE(src, 0, -1), LUMA);
    vec2 g = vec2(gx, gy);
    float slope = length(g);
    float edge = clamp(slope * EDGE_GAIN, 0.0, 1.0);
    vec2 along = slope > 1e-4 ? vec2(-g.y, g.x) / slope : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float stretch = 1.0 + anisotropy * edge;

    // Brush smoothing: a grid of 3 by 3 samples split into four overlapping quadrants (with two
    // taps only its centre and corners). The samples are one radius apart: a finer grid of more
    // of them gave the same picture for twice the reads.
    float step_px = max(kuwahara_radius, 0.0) * RADIUS_PX;
    vec2 du = along * step_px * stretch / LOGICAL;
    vec2 dv = across * step_px / stretch / LOGICAL;
#if OIL_TAPS > 2
    bool two = taps < 2.5;
#else
    bool two = true;
#endif
    vec3 corners[4] = vec3[4](view(src - du - dv), view(src + du - dv), view(src - du + dv), view(src + du + dv));
    vec3 acc = vec3(0.0);
    float weights = 0.0;
    float cc = dot(centre, centre);
#if OIL_TAPS > 2
    // The quadrants (right-down, left-down, left-up, right-up) share the centre and the samples
    // beside it: those are added up once for the two quadrants each belongs to. "keep" weighs the
    // samples beside the centre (0 for two taps, where each quadrant is its corner and the centre).
    float keep = two ? 0.0 : 1.0;
    vec3 up = view(src - dv) * keep, left = view(src - du) * keep, right = view(src + du) * keep, down = view(src + dv) * keep;
    vec3 with_down = centre + down, with_up = centre + up;
    float with_down2 = cc + dot(down, down), with_up2 = cc + dot(up, up);
    float right2 = dot(right, right), left2 = dot(left, left);
    float inv = two ? 0.5 : 0.25;
    weigh(corners[3] + right + with_down, dot(corners[3], corners[3]) + right2 + with_down2, inv, acc, weights);
    weigh(corners[2] + left + with_down, dot(corners[2], corners[2]) + left2 + with_down2, inv, acc, weights);
    weigh(corners[0] + left + with_up, dot(corners[0], corners[0]) + left2 + with_up2, inv, acc, weights);
    weigh(corners[1] + right + with_up, dot(corners[1], corners[1]) + right2 + with_up2, inv, acc, weights);
#else
    for (int q = 0; q < 4; ++q) weigh(corners[q] + centre, dot(corners[q], corners[q]) + cc, 0.5, acc, weights);
#endif
    vec3 col = acc / max(weights, 1e-30);
    col = mix(col, centre, clamp(detail_preserve, 0.0, 1.0) * edge);

    // Canvas: warp and weft threads of uneven thickness going over and under each other, and
    // the fibres' grain; with the vignette's ramp, from the picture painted for this size.
    vec2 canvas = textureLod(canvas_tex, uv, 0.0).rg;
    col *= 1.0 + canvas_strength * 2.0 * (canvas.r * 1.4 - 0.6);

    // Grade: tints that move the hue of shadows and highlights but keep their brightness.
    float l = dot(col, LUMA);
    vec3 toned = col * mix(grade_shadow_tint, grade_highlight_tint, smoothstep(0.15, 0.85, l));
    col = mix(col, toned * (l / max(dot(toned, LUMA), 1e-3)), TONE);
    col = (col - 0.5) * grade_contrast + 0.5;
    col = lift(clamp(col, 0.0, 1.0));
    float sat = grade_saturation + grade_impasto_sat * edge;
    col = mix(vec3(dot(col, LUMA)), col, sat);

    // Bloom: what is brighter than the threshold around the pixel glows over it. The fast filter
    // takes the glow from the grid's corners, which lie about as far out, and ignores the radius.
#if OIL_TAPS > 2
    vec2 reach = vec2(DIAGONAL) * bloom_radius / LOGICAL;
    corners = vec3[4](view(src + reach), view(src - reach), view(src + vec2(reach.x, -reach.y)), view(src + vec2(-reach.x, reach.y)));
#endif
    vec3 glow = vec3(0.0);
    for (int k = 0; k < 4; ++k) glow += max(corners[k] - vec3(bloom_threshold), vec3(0.0));
    col += glow * 0.25 * bloom_strength;

    // Vignette toward its tint, from the middle of the edges out to the corners.
    col = mix(col, vignette_tint, canvas.g * vignette_strength);

    // The stain's light, then the flash over everything.
    col = col * oil_light + oil_flash;
    return effect_on ? vec4(clamp(col, 0.0, 1.0), 1.0) : here;
}
#endif

void main() {
    vec2 size = vec2(textureSize(view_tex, 0));
    vec2 uv = gl_FragCoord.xy / size;
#ifdef OIL_PLAIN
    frag_color = texture(view_tex, uv);
#else
    frag_color = paint(uv);
#endif
}
