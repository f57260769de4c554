// Brush and flow: the backdrop's painterly pass. Run once with a radius (the bake), it drags short
// strokes through the picture along a slowly turning direction field; run live with radius 0, it
// only lets the paint flow (a small displacement that drifts with flow_time) and grades the layer:
// tint, haze, tone, the darker rim and warmth toward the bottom, the hazy band the hero plays in,
// the sky showing through the top of an opaque picture, and the water that hides what lies below
// its surface. Texels, the vertex colour and the output are premultiplied by alpha.
//
// A material that was never given a tone (contrast left at 0) is shown ungraded; tint and
// brightness then count only once they are set.
//
// Software rasterizers run every branch whatever the uniforms say, so the live pass, which never
// brushes, is built with BRUSH_FLOW_LIVE defined and without the brush's six reads.

// The source picture; the sprite hands the same one in as u_texture.
uniform sampler2D albedo;
uniform float radius_texels;
uniform float flow_strength_texels;
uniform float flow_time;
uniform bool preserve_alpha;
uniform float edge_inset;

uniform vec4 layer_tint;
uniform vec3 haze_color;
uniform float haze_amount;
uniform float saturation;
uniform float contrast;
uniform float brightness;
uniform vec3 shadow_floor;
uniform float silhouette_cap;
uniform vec3 bottom_rim_color;
uniform float bottom_rim_strength;
uniform float lower_warmth;
uniform float play_band_haze;
uniform float play_band_desat;
uniform vec2 play_band_y;
uniform float bottom_fade;

uniform float fallback_sky_reveal;
uniform float fallback_sky_cutoff;

// Water boxes in world pixels: (left, surface, right, bottom); all zeros for none.
uniform vec4 water_clip_0;
uniform vec4 water_clip_1;
// World to canvas pixels: canvas = world * xy + zw. The layer scrolls by its own factor, so the
// water is placed by the world's camera, not by the layer's transform.
uniform vec4 world_to_screen;
// Framebuffer texels per canvas pixel (0 counts as 1).
uniform float screen_texels_per_px;

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash21(i), hash21(i + vec2(1.0, 0.0)), u.x), mix(hash21(i + vec2(0.0, 1.0)), hash21(i + vec2(1.0, 1.0)), u.x),
               u.y);
}

vec4 sample_at(vec2 uv) {
    float inset = max(edge_inset, 0.0);
    return texture(albedo, clamp(uv, vec2(inset), vec2(1.0 - inset)));
}

bool under_water(vec4 box, vec2 screen) {
    if (box.z <= box.x) return false;
    vec2 top_left = vec2(box.x, box.y) * world_to_screen.xy + world_to_screen.zw;
    vec2 bottom_right = vec2(box.z, box.w) * world_to_screen.xy + world_to_screen.zw;
    return screen.x >= top_left.x && screen.x <= bottom_right.x && screen.y >= top_left.y && screen.y <= bottom_right.y;
}

void main() {
    vec2 texel = 1.0 / max(u_texture_size, vec2(1.0));
    vec2 px = v_uv * u_texture_size;
    vec2 uv = v_uv;

    // Flow: a displacement field that drifts slowly, a few texels at most.
    if (flow_strength_texels > 0.0) {
        float a = value_noise(px / 46.0 + vec2(flow_time * 0.6, 0.0)) * 6.2831;
        float b = value_noise(px / 23.0 - vec2(0.0, flow_time * 0.4));
        uv += vec2(cos(a), sin(a)) * (0.55 + 0.45 * b) * flow_strength_texels * texel;
    }

    vec4 c = sample_at(uv);
#ifndef BRUSH_FLOW_LIVE
    // Brush: short strokes along a direction field that turns across the picture.
    if (radius_texels > 0.0) {
        float angle = value_noise(px / 18.0) * 3.1416;
        vec2 dir = vec2(cos(angle), sin(angle)) * radius_texels * texel;
        vec4 sum = c;
        float weight = 1.0;
        for (int i = 1; i <= 3; ++i) {
            float t = float(i) / 3.0;
            float w = 1.0 - 0.5 * t;
            sum += (sample_at(uv + dir * t * 2.0) + sample_at(uv - dir * t * 2.0)) * w;
            weight += 2.0 * w;
        }
        vec4 smeared = sum / weight;
        // Bristle grain along the stroke.
        float grain = (hash21(floor(px / max(radius_texels, 1.0))) - 0.5) * 0.06;
        c = vec4(smeared.rgb * (1.0 + grain), smeared.a);
    }
#endif

    float alpha = preserve_alpha ? c.a : 1.0;
    vec3 col = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    float y = v_uv.y;
    bool graded = contrast > 0.0;
    vec4 tint = layer_tint.a > 0.0 || graded ? layer_tint : vec4(1.0);
    float bright = brightness > 0.0 ? brightness : 1.0;

    if (graded) {
        float lum = dot(col, vec3(0.2126, 0.7152, 0.0722));
        col = mix(vec3(lum), col, saturation);
        col = (col - 0.5) * contrast + 0.5;
        col = max(col, shadow_floor);
        col = mix(col, haze_color, clamp(haze_amount, 0.0, 1.0));
        // Warmth and a darker rim gather toward the bottom of the picture.
        float low = smoothstep(0.55, 1.0, y);
        col = mix(col, col * vec3(1.12, 0.98, 0.82), lower_warmth * low);
        col = mix(col, bottom_rim_color, bottom_rim_strength * smoothstep(0.82, 1.0, y));
        // The band the hero plays in is hazier and greyer, so the play reads over it.
        float band = smoothstep(play_band_y.x, play_band_y.x + 0.06, y) * (1.0 - smoothstep(play_band_y.y - 0.06, play_band_y.y, y));
        float band_lum = dot(col, vec3(0.2126, 0.7152, 0.0722));
        col = mix(col, vec3(band_lum), play_band_desat * band);
        col = mix(col, haze_color, play_band_haze * band);
        // Dark silhouettes never go fully opaque.
        float darkness = 1.0 - smoothstep(0.0, 0.35, dot(col, vec3(0.333)));
        alpha *= mix(1.0, silhouette_cap, darkness);
        if (bottom_fade > 0.0) alpha *= 1.0 - smoothstep(1.0 - bottom_fade, 1.0, y);
    }
    col *= tint.rgb * bright;
    alpha *= tint.a;

    // The sky behind an opaque middle picture shows through its upper part.
    if (fallback_sky_reveal > 0.0) {
        float top = 1.0 - smoothstep(0.0, max(fallback_sky_cutoff, 0.01), y);
        float lum = dot(col, vec3(0.2126, 0.7152, 0.0722));
        alpha *= 1.0 - fallback_sky_reveal * top * smoothstep(0.25, 0.75, lum);
    }

    vec2 screen = gl_FragCoord.xy / (screen_texels_per_px > 0.0 ? screen_texels_per_px : 1.0);
    if (under_water(water_clip_0, screen) || under_water(water_clip_1, screen)) alpha = 0.0;

    alpha *= v_color.a;
    vec3 modulate = v_color.a > 0.0 ? v_color.rgb / v_color.a : vec3(1.0);
    frag_color = vec4(clamp(col * modulate, 0.0, 1.0) * alpha, alpha);
}
