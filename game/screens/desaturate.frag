// Desaturate: a stage card's portrait, turned toward grey by "amount" and darkened by "darken"
// (both 0 to 1; 0 and 0 show the image as it is). Locked paintings use 1 and 1: a grey image at a
// little under half its brightness, still readable behind the padlock. Texels, the vertex colour
// and the output are premultiplied by alpha, and stay so: grey and darkening never touch alpha.
uniform float amount;
uniform float darken;

// How much light a fully darkened image keeps.
const float DARKEST = 0.45;

void main() {
    vec4 texel = texture(u_texture, v_uv) * v_color;
    // Rec. 709 luma: the grey the eye reads as equally bright.
    float luma = dot(texel.rgb, vec3(0.2126, 0.7152, 0.0722));
    vec3 rgb = mix(texel.rgb, vec3(luma), clamp(amount, 0.0, 1.0));
    rgb *= mix(1.0, DARKEST, clamp(darken, 0.0, 1.0));
    frag_color = vec4(rgb, texel.a);
}
