#include "game/bosses/lluvia_gota.h"

#include <array>

#include "engine/render/canvas.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

namespace {
// How far the ink reaches beyond each stroke of the warning, in px.
constexpr float WARNING_RIM = 1.0f;
}  // namespace

Rect2 LluviaGota::rect() const {
    const Vec2 size{block_width, HEIGHT};
    return Rect2{global_position() - size * 0.5f, size};
}

void LluviaGota::draw(Canvas& canvas) {
    constexpr Color INK = Color::from_rgba8(0x0e, 0x3a, 0x4a);
    const Vec2 s{shake(), 0.0f};
    const float w = block_width / 2.0f;
    if (state == State::WARN) {
        // The drop line and the mark where the block lands lie on the room's ink: pale and blue
        // alone melt into the watercolour's pale sky and its wet floor.
        const Color ink = has_outline() ? outline_color() : INK;
        const float gy = floor_y - global_position().y;
        const Vec2 top{0.0f, 14.0f}, bottom{0.0f, gy - 12.0f};
        canvas.draw_dashed_line(top, bottom, ink, 1.4f + 2.0f * WARNING_RIM, 4.0f, 4.0f);
        canvas.draw_dashed_line(top, bottom, Color::from_rgba8(0xe0, 0xf8, 0xff), 1.4f, 4.0f, 4.0f);
        const std::array<Vec2, 3> tri{Vec2{-w, gy}, Vec2{w, gy}, Vec2{0.0f, gy - 11.0f}};
        canvas.draw_polygon(tri, Color::from_rgba8(0x3a, 0xa8, 0xd8));
        canvas.draw_polyline(tri, ink, 1.4f + 2.0f * WARNING_RIM, true);
        canvas.draw_polyline(tri, Color::from_rgba8(0xf4, 0xff, 0xff), 1.0f, true);
    }
    JuiceFx::draw_boss_shot_glow(canvas, s, 0.36f * block_width, Color::from_rgba8(0x58, 0xd0, 0xf5));
    const std::array<Vec2, 5> block{s + Vec2{0.0f, -14.0f}, s + Vec2{0.8f * w, 4.0f}, s + Vec2{0.5f * w, 12.0f},
                                    s + Vec2{-0.5f * w, 12.0f}, s + Vec2{-0.8f * w, 4.0f}};
    canvas.draw_polygon(block, Color::from_rgba8(0x5f, 0xd0, 0xe6));
    canvas.draw_polyline(block, INK, 1.4f, true);
    canvas.draw_circle(s + Vec2{-0.3f * w, 2.0f}, 3.0f, Color::from_rgba8(0xf4, 0xff, 0xff), 12);
}

}  // namespace kelvo
