// Paint reveal: the image arrives in broad horizontal brush strokes that sweep in from the left,
// each stroke's edge ragged like a loaded brush, with a faint wet sheen just behind the edge.
// "progress" 0 shows nothing of the image, 1 all of it. Texels, the vertex colour and the output
// are premultiplied by alpha.
uniform float progress;

// Half-width of the soft edge, as a share of the sweep.
const float EDGE = 0.06;

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash21(i), hash21(i + vec2(1.0, 0.0)), u.x), mix(hash21(i + vec2(0.0, 1.0)), hash21(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec2 uv = v_uv;
    // Strokes: bands a few percent of the height tall, each starting a little later or earlier.
    float band = floor(uv.y * 14.0);
    float lag = hash21(vec2(band, 7.0)) * 0.25;
    // Bristle streaks along each stroke and a slow wobble of its front.
    float bristles = value_noise(vec2(uv.x * 3.0, uv.y * 90.0)) * 0.12;
    float wobble = value_noise(vec2(uv.y * 9.0, band)) * 0.1;
    float order = clamp(uv.x * 0.62 + lag + bristles + wobble, 0.0, 1.0);
    // Stretched so that 0 leaves every texel hidden and 1 shows every one.
    float front = progress * (1.0 + 2.0 * EDGE) - EDGE;
    float shown = smoothstep(order - EDGE, order + EDGE, front);
    vec4 texel = texture(u_texture, uv) * v_color;
    // A thin lighter band where the paint is still wet.
    float wet = shown * (1.0 - shown) * 4.0 * 0.18;
    vec3 rgb = min(texel.rgb + vec3(wet) * texel.a, vec3(texel.a));
    frag_color = vec4(rgb, texel.a) * shown;
}
