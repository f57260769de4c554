// The hero's paint: the suit recoloured toward the held pigment (by "tint_amount", keeping the
// drawn shading measured against "luma_ref"), a warm rim on the lit edge, an ink outline drawn into
// the sprite's empty margin, and a white "hit_flash". "blink_light" lifts the body toward
// "blink_color" (the invulnerable blink: a pale cream, a dark tone on a pale painting) and "body_alpha" lets the backdrop through the body alone (the
// dodge), both leaving the outline whole so the hero keeps his shape on any painting. Texels, the
// vertex colour and the output are premultiplied by alpha.
uniform vec3 rim_color;
uniform vec3 ink_color;
uniform float rim_texels;
uniform float ink_texels;
uniform float luma_ref;
uniform vec3 pigment_color;
uniform float tint_amount;
uniform float hit_flash;
uniform float blink_light;
uniform float body_alpha;

uniform vec3 blink_color;

float alpha_at(vec2 uv) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 0.0;
    return texture(u_texture, uv).a;
}

float hue_of(vec3 c, out float sat) {
    float mx = max(c.r, max(c.g, c.b));
    float mn = min(c.r, min(c.g, c.b));
    float d = mx - mn;
    sat = mx > 0.0 ? d / mx : 0.0;
    if (d <= 0.0) return 0.0;
    float h;
    if (mx == c.r)
        h = 60.0 * mod((c.g - c.b) / d, 6.0);
    else if (mx == c.g)
        h = 60.0 * ((c.b - c.r) / d + 2.0);
    else
        h = 60.0 * ((c.r - c.g) / d + 4.0);
    return h < 0.0 ? h + 360.0 : h;
}

float suit_weight(vec3 c) {
    float sat;
    float h = hue_of(c, sat);
    return smoothstep(192.0, 200.0, h) * (1.0 - smoothstep(250.0, 258.0, h)) * smoothstep(0.2, 0.25, sat);
}

void main() {
    vec2 texel = 1.0 / max(u_texture_size, vec2(1.0));
    vec4 src = v_uv.x < 0.0 || v_uv.y < 0.0 || v_uv.x > 1.0 || v_uv.y > 1.0 ? vec4(0.0) : texture(u_texture, v_uv);
    float a = src.a;
    vec3 col = a > 0.0 ? src.rgb / a : vec3(0.0);

    // Suit: only the suit's blue takes the pigment, keeping its brightness relative to the
    // reference blue (the same rule the game applies to single pixels).
    float luma = dot(col, vec3(0.2126, 0.7152, 0.0722));
    vec3 suit = clamp(pigment_color * (luma / max(luma_ref, 0.01)), 0.0, 1.0);
    col = mix(col, suit, clamp(tint_amount, 0.0, 1.0) * suit_weight(col));

    // Rim: texels near the upper-left edge of the silhouette catch the light.
    float edge = 0.0;
    for (int i = 1; i <= 4; ++i) {
        float d = float(i) * rim_texels * 0.25;
        edge = max(edge, 1.0 - alpha_at(v_uv + vec2(-d, -d) * texel));
    }
    col = mix(col, rim_color, edge * 0.45 * a);

    // Outline: empty texels within ink_texels of the silhouette.
    float near = 0.0;
    for (int k = 0; k < 8; ++k) {
        float ang = float(k) * 0.785398;
        near = max(near, alpha_at(v_uv + vec2(cos(ang), sin(ang)) * ink_texels * texel));
    }
    float ink = (1.0 - a) * near;
    col = mix(col, blink_color, clamp(blink_light, 0.0, 1.0));
    col = mix(col, vec3(1.0), clamp(hit_flash, 0.0, 1.0));
    float body = a * clamp(body_alpha, 0.0, 1.0);
    // A tint on the hero (the dodge's lilac) colours his body, never his outline: the ink is the
    // painting's, chosen to part him from it.
    vec3 tint = v_color.a > 0.0 ? v_color.rgb / v_color.a : vec3(1.0);
    vec3 outc = col * tint * body + ink_color * ink;
    float outa = clamp(body + ink, 0.0, 1.0);
    frag_color = vec4(outc * v_color.a, outa * v_color.a);
}
