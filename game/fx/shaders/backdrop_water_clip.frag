// A backdrop layer's finished picture (its paint already flowed and graded, once, in a picture of
// its own) shown where it lands on screen, hidden below the surface of the room's water. Texels,
// the vertex colour and the output are premultiplied by alpha.

// Water boxes in world pixels: (left, surface, right, bottom); all zeros for none.
uniform vec4 water_clip_0;
uniform vec4 water_clip_1;
// World to canvas pixels: canvas = world * xy + zw. The layer scrolls by its own factor, so the
// water is placed by the world's camera, not by the layer's transform.
uniform vec4 world_to_screen;
// Framebuffer texels per canvas pixel (0 counts as 1).
uniform float screen_texels_per_px;

bool under_water(vec4 box, vec2 screen) {
    if (box.z <= box.x) return false;
    vec2 top_left = vec2(box.x, box.y) * world_to_screen.xy + world_to_screen.zw;
    vec2 bottom_right = vec2(box.z, box.w) * world_to_screen.xy + world_to_screen.zw;
    return screen.x >= top_left.x && screen.x <= bottom_right.x && screen.y >= top_left.y && screen.y <= bottom_right.y;
}

void main() {
    vec2 screen = gl_FragCoord.xy / (screen_texels_per_px > 0.0 ? screen_texels_per_px : 1.0);
    bool hidden = under_water(water_clip_0, screen) || under_water(water_clip_1, screen);
    frag_color = hidden ? vec4(0.0) : texture(u_texture, v_uv) * v_color;
}
