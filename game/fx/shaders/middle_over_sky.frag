// The backdrop's middle picture (its paint already flowed and graded, once, in a picture of its
// own) laid over the sky behind it in the same pass: where the middle lets the sky through, the
// sky's picture is read at the place its own copies would have put it, so the screen is filled
// once instead of twice. Texels, the vertex colour and the output are premultiplied by alpha.

// The sky's painted picture, repeating along x.
uniform sampler2D sky;
// The sky's texel under a framebuffer texel: gl_FragCoord.xy * xy + zw.
uniform vec4 sky_texel;
// The sky picture's size in texels.
uniform vec2 sky_size;

void main() {
    vec4 middle = texture(u_texture, v_uv) * v_color;
    // The sky is shown at one texel a pixel: its nearest texel is what filtering would give, to
    // within a fraction of a pixel's drift, at a quarter of the reads.
    vec2 at = gl_FragCoord.xy * sky_texel.xy + sky_texel.zw;
    at.x -= sky_size.x * floor(at.x / sky_size.x);
    ivec2 t = ivec2(min(at, sky_size - 0.5));
    t.y = max(t.y, 0);
    vec4 back = texelFetch(sky, t, 0);
    frag_color = middle + back * (1.0 - middle.a);
}
