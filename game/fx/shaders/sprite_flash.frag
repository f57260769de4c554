// The hurt flash of enemy sprites: "flash" 1.0 paints the whole picture in the warm flash colour,
// keeping its shape and opacity; 0.0 shows its own colours. Texels outside the picture (the clear
// margin left for an outline) stay empty. Texels, the vertex colour and the output are
// premultiplied by alpha.
uniform float flash;

const vec3 FLASH_COLOR = vec3(1.0, 0.965, 0.816);

void main() {
    bool outside = v_uv.x < 0.0 || v_uv.y < 0.0 || v_uv.x > 1.0 || v_uv.y > 1.0;
    vec4 texel = outside ? vec4(0.0) : texture(u_texture, v_uv);
    float a = texel.a;
    vec3 own = a > 0.0 ? texel.rgb / a : vec3(0.0);
    vec3 col = mix(own, FLASH_COLOR, clamp(flash, 0.0, 1.0));
    vec3 tint = v_color.a > 0.0 ? v_color.rgb / v_color.a : vec3(1.0);
    frag_color = vec4(col * tint * a * v_color.a, a * v_color.a);
}
