#include "game/levels/exit_marker.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

ExitMarker::ExitMarker() : Node2D("ExitMarker") {
    // Over the decoration, whose drawers sit at the props' level and would paint the terrain's band
    // over the chevron, as they did over the spikes.
    set_z_index(draw_order::world::HAZARDS);
    add_to_group(GROUP);
}

void ExitMarker::set_opening(Rect2 opening, float outward) {
    opening_ = opening;
    outward_ = outward < 0.0f ? -1.0f : 1.0f;
    queue_redraw();
}

void ExitMarker::set_fill(Color fill) {
    fill_ = fill;
    queue_redraw();
}

void ExitMarker::set_frame(std::vector<Stroke> frame) {
    frame_ = std::move(frame);
    queue_redraw();
}

std::vector<ExitMarker::Stroke> ExitMarker::frame_of(Rect2 opening, float tile, int cols, int rows,
                                                     const std::function<bool(int, int)>& room_solid) {
    std::vector<Stroke> out;
    if (tile <= 0.0f) return out;
    auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < cols && r < rows; };
    auto solid = [&](int c, int r) { return !inside(c, r) || room_solid(c, r); };
    const int c0 = static_cast<int>(std::floor(opening.position.x / tile)) - REACH;
    const int c1 = static_cast<int>(std::floor((opening.right() - 0.5f) / tile)) + REACH;
    const int r0 = static_cast<int>(std::floor(opening.position.y / tile)) - REACH;
    const int r1 = static_cast<int>(std::floor((opening.bottom() - 0.5f) / tile)) + REACH;
    // How far a cell lies from the opening, in cells, sets how strongly its edges are drawn: the
    // cells that border it at full strength.
    auto alpha_at = [&](int col, int row) {
        const float x0 = static_cast<float>(col) * tile, y0 = static_cast<float>(row) * tile;
        const float dx = std::max({opening.position.x - (x0 + tile), x0 - opening.right(), 0.0f});
        const float dy = std::max({opening.position.y - (y0 + tile), y0 - opening.bottom(), 0.0f});
        const float cells = std::max(dx, dy) / tile;
        return std::clamp(1.0f - (1.0f - FAR_ALPHA) * cells / static_cast<float>(REACH), FAR_ALPHA, 1.0f);
    };
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            if (!inside(col, row) || !solid(col, row)) continue;
            const float x = static_cast<float>(col) * tile, y = static_cast<float>(row) * tile;
            const float a = alpha_at(col, row);
            // Only the faces that look onto open cells inside the frame's reach: the room's border
            // beyond it is not part of the opening.
            auto open = [&](int c, int r) { return c >= c0 && c <= c1 && r >= r0 && r <= r1 && !solid(c, r); };
            if (open(col, row - 1)) out.push_back({{x, y}, {x + tile, y}, a});
            if (open(col, row + 1)) out.push_back({{x, y + tile}, {x + tile, y + tile}, a});
            if (open(col - 1, row)) out.push_back({{x, y}, {x, y + tile}, a});
            if (open(col + 1, row)) out.push_back({{x + tile, y}, {x + tile, y + tile}, a});
        }
    return out;
}

void ExitMarker::draw(Canvas& canvas) {
    const Rect2& o = opening_;
    if (o.size.x <= 0.0f || o.size.y <= 0.0f) return;
    for (const Stroke& s : frame_) canvas.draw_line(s.a, s.b, fill_.with_alpha(s.alpha), RIM);
    // The chevron a cell inside the opening, at its middle height, its point toward the way out: an
    // opening in a side wall is the last column the camera shows, which would cut it in half.
    const Vec2 c = o.center() - Vec2{outward_ * o.size.x, 0.0f};
    const float half_w = CHEVRON_W / 2.0f * outward_;
    const Vec2 arm[3] = {c + Vec2{-half_w, -CHEVRON_H / 2.0f}, c + Vec2{half_w, 0.0f}, c + Vec2{-half_w, CHEVRON_H / 2.0f}};
    canvas.draw_polyline(arm, fill_, STROKE);
}

}  // namespace kelvo
