// Test material: the texture times a tint colour given by parameter.
uniform vec3 u_tint;
void main() {
    vec4 t = texture(u_texture, v_uv);
    frag_color = vec4(t.rgb * u_tint, t.a) * v_color;
}
