/*
 * Each physics step compares the boss's enlarged box with the bed's box and keeps the answer in
 * shown_, the one thing draw() checks before painting. The shade is a grid of up to nine quads
 * whose corner colours make the fades.
 */
#include "game/cuadros/galeria/mechanics/plank_bed.h"

#include "engine/render/canvas.h"
#include "game/bosses/boss_base.h"
#include "game/levels/level_room.h"
#include "game/levels/room_placed.h"

namespace kelvo {

namespace {
// Half a cell: a plank fills its cell across.
constexpr float BED_HALF_CELL = static_cast<float>(LevelRoom::TILE) / 2.0f;
}  // namespace

PlankBed::PlankBed(LevelRoom& room, bool open_left, bool open_right)
    : Node2D("PlankBed"), room_(&room), left_(open_left), right_(open_right) {
    set_show_behind_parent(true);
}

void PlankBed::physics_process(double /*dt*/) {
    // A parent that is not a CellSolid counts as solid, while a missing room or boss hides the
    // bed.
    const auto* plank = dynamic_cast<const CellSolid*>(parent());
    const LevelRoom* room = room_.get();
    const auto* boss = dynamic_cast<const BossBase*>(room ? room->boss.get() : nullptr);
    const Vec2 at = global_position();
    // The test box includes END_REACH on both sides, even where the run continues and draw() stops
    // at the cell's edge.
    const Rect2 bed{at + Vec2{-BED_HALF_CELL - END_REACH, TOP}, Vec2{2.0f * (BED_HALF_CELL + END_REACH), BOTTOM - TOP}};
    const bool shown = (!plank || plank->is_solid()) && boss && boss->rect().grow(BOSS_SPREAD).intersects(bed);
    // A redraw is requested just when the answer flips, not on each step.
    if (shown == shown_) return;
    shown_ = shown;
    queue_redraw();
}

void PlankBed::draw(Canvas& canvas) {
    if (!shown_) return;
    // Same colour at zero alpha, so the fade changes opacity and not hue.
    const Color clear = SHADE.with_alpha(0.0f);
    const float x0 = -BED_HALF_CELL - (left_ ? END_REACH : 0.0f), x1 = BED_HALF_CELL + (right_ ? END_REACH : 0.0f);
    // Columns: faded in at an open end, solid across the cell. Rows: faded in, solid, faded out.
    const float xs[] = {x0, left_ ? -BED_HALF_CELL : x0, right_ ? BED_HALF_CELL : x1, x1};
    const float ys[] = {TOP, TOP + FADE, BOTTOM - FADE, BOTTOM};
    auto shade = [&](int xi, int yj) {
        const bool end = (xi == 0 && left_) || (xi == 3 && right_);
        return end || yj == 0 || yj == 3 ? clear : SHADE;
    };
    for (int i = 0; i < 3; ++i) {
        // On a closed side two neighbouring x values are equal, which leaves a column of no width
        // to skip; the next column then starts solid at the cell's edge.
        if (xs[i + 1] <= xs[i]) continue;
        for (int j = 0; j < 3; ++j) {
            const Vec2 quad[] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
            const Color colours[] = {shade(i, j), shade(i + 1, j), shade(i + 1, j + 1), shade(i, j + 1)};
            canvas.draw_polygon(quad, colours);
        }
    }
}

}  // namespace kelvo
