// Painted fills: a polygon drawn with the painting's tile texture (u_texture, coordinates in level
// space) painted like the tiles' body, then lifted toward the pale canvas ground by "lift" (0 the
// tile colour, 1 bare canvas), so far or raised shapes read as thinner paint. Texels, the vertex
// colour and the output are premultiplied by alpha.
uniform float lift;
uniform float body_brightness;
uniform float blotch_strength;
uniform float grain_strength;

const vec3 CANVAS = vec3(0.93, 0.89, 0.80);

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
    vec2 world = v_uv * u_texture_size;
    vec4 texel = texture(u_texture, v_uv);
    vec3 paint = texel.a > 0.0 ? texel.rgb / texel.a : vec3(0.0);
    vec3 body = paint * 0.92 * body_brightness;
    float blotch = (value_noise(world / 37.0) - 0.5) * 2.0 * blotch_strength;
    float grain = (hash21(floor(world)) - 0.5) * 2.0 * grain_strength;
    body = body * (1.0 + blotch) + vec3(grain);
    vec3 col = mix(body, CANVAS, clamp(lift, 0.0, 1.0));
    vec3 tint = v_color.a > 0.0 ? v_color.rgb / v_color.a : vec3(1.0);
    float alpha = texel.a * v_color.a;
    frag_color = vec4(clamp(col, 0.0, 1.0) * tint * alpha, alpha);
}
