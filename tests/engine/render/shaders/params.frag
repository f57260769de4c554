// Test material reading one parameter of every kind.
uniform float u_a;
uniform vec2 u_b;
uniform vec4 u_c;
uniform int u_d;
uniform bool u_e;
uniform sampler2D u_mask;
void main() {
    vec4 m = texture(u_mask, v_uv);
    frag_color = vec4(u_a * m.r, u_b.y, u_e ? float(u_d) / 4.0 : 0.0, u_c.a);
}
