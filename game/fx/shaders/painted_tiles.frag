// Painted tiles: every solid cell of a room as oil paint on canvas. The tile atlas (u_texture) gives
// the masks: red marks the lit lip along a tile's top, green the shade band under it. The vertex
// colour carries the cell (column, row modulo 256), so the painting's texture is sampled in level
// space and runs on across neighbouring tiles without seams. Tiles are opaque, so the output needs
// no premultiplying.
uniform sampler2D level_texture;
uniform vec2 level_texture_size;
uniform float body_brightness;   // 1: the texture as painted
uniform vec4 lit_color;          // alpha 0: lit colour derived from the body
uniform float lit_strength;      // 1: the lip fully lit
uniform float shade_strength;    // 1: the band at full shade
uniform float variation_strength;  // tile-to-tile brightness wander
uniform float blotch_strength;   // broad uneven patches, like a second coat
uniform float grain_strength;    // canvas tooth, per pixel

const vec3 WARM = vec3(1.0, 0.85, 0.52);
const float TILE = 16.0;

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
    vec2 atlas_px = v_uv * u_texture_size;
    vec2 local = vec2(mod(atlas_px.x, TILE), atlas_px.y);
    float tile_left = atlas_px.x - local.x;
    vec2 cell = floor(v_color.rg * 255.0 + 0.5);
    vec2 world = cell * TILE + local;

    // The lip's lower edge wavers like a loaded brush dragged along the top of the ground.
    float wobble = (value_noise(vec2(world.x * 0.3, cell.y * 7.0)) - 0.5) * 1.8;
    vec2 mask_px = vec2(tile_left + local.x, clamp(local.y - wobble, 0.0, TILE - 0.01));
    vec4 mask = texture(u_texture, mask_px / u_texture_size);

    vec3 texel = texture(level_texture, world / level_texture_size).rgb;
    vec3 body = texel * 0.92 * body_brightness;
    float variation = (hash21(cell + 0.5) - 0.5) * 2.0 * variation_strength;
    float blotch = (value_noise(world / 37.0) - 0.5) * 2.0 * blotch_strength;
    float grain = (hash21(floor(world)) - 0.5) * 2.0 * grain_strength;
    body = body * (1.0 + variation + blotch) + vec3(grain);

    vec3 lit = lit_color.a > 0.0 ? lit_color.rgb : mix(min(body * 1.25, vec3(1.0)), WARM, 0.55);
    vec3 col = mix(body, lit, 0.8 * lit_strength * mask.r);
    col *= 1.0 - 0.35 * shade_strength * mask.g;
    frag_color = vec4(clamp(col, 0.0, 1.0), 1.0);
}
