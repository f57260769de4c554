// The three attacks of the first form.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"

namespace kelvo {

namespace {

constexpr Color GOLD = Color::from_rgba8(0xff, 0xe8, 0x9a);
constexpr Color VIOLET = Color::from_rgba8(0xc4, 0x8a, 0xff);
constexpr Color LILAC = Color::from_rgba8(0xe6, 0xb8, 0xff);
constexpr Color PUDDLE = Color::from_rgba8(0x1a, 0x0a, 0x2e);

// `v` held in [lo, hi]; lo when the range is empty.
float hold(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// --- "barrido" ---

void SweepPattern::start(BorronBoss& b) {
    warning_time = b.tuning().sweep_warning;
    // The side is chosen once, here. A hero who crosses over during the warning is not followed,
    // and equal x counts as left.
    dir = b.player_x() > b.global_position().x ? 1 : -1;
    b.facing = dir;
    b.set_pose("borron/f1_sweep");
    timed(Stage::SWEEP, SWEEP_TIME);
}

void SweepPattern::step(BorronBoss& b, float dt) {
    if (state != Stage::SWEEP) return;
    const Vec2 p = b.global_position();
    // Held to the boss's range, so a long step cannot carry it past the wall.
    const float x = hold(p.x + static_cast<float>(dir) * b.tuning().sweep_speed * dt, b.min_x(), b.max_x());
    b.set_global_position(Vec2{x, p.y});
    const float bound = dir > 0 ? b.max_x() : b.min_x();
    if (std::fabs(bound - x) > 2.0f) return;
    // Reaching within 2 px of the bound ends the charge early, and this path clears the contact
    // damage itself; finished() clears it when the time runs out.
    hurts = false;
    go(Stage::DONE);
}

SweepPattern::Stage SweepPattern::finished(BorronBoss& b, Stage stage) {
    // Contact hurts from the end of the warning until the sweep ends.
    hurts = stage == Stage::WARN;
    return StagedPattern::finished(b, stage);
}

void SweepPattern::stop(BorronBoss& b) { b.set_pose("borron/f1_idle"); }

void SweepPattern::draw(BorronBoss& /*b*/, Canvas& canvas) {
    if (state != Stage::WARN) return;
    const float s = static_cast<float>(dir);
    canvas.draw_line(Vec2{18.0f * s, 10.0f}, Vec2{76.0f * s, 10.0f}, GOLD, 3.0f);
    const std::array<Vec2, 3> head{Vec2{64.0f * s, 0.0f}, Vec2{78.0f * s, 10.0f}, Vec2{64.0f * s, 20.0f}};
    canvas.draw_polyline(head, GOLD, 2.8f);
    // The arc spans 1.6 rad, so starting 0.8 before the facing angle (0 for right, PI for left)
    // centres it on the charge.
    const float from = dir > 0 ? -0.8f : PI - 0.8f;
    canvas.draw_arc(Vec2{24.0f * s, 4.0f}, 22.0f, from, 1.6f, 12, VIOLET, 2.4f);
}

// --- "columnas" ---

void ColumnsPattern::start(BorronBoss& b) {
    warning_time = b.tuning().columns_warning;
    b.face_toward(b.player_x());
    b.set_pose("borron/f1_summon");
    Node* host = b.parent();
    if (!host) {
        go(Stage::DONE);
        return;
    }
    const auto [first, last] = b.floor_cols();
    // floor() rounds down where a bare cast would round toward zero: 0.3 of a column left of the
    // room gives -1, not 0. The next line then brings it into the allowed columns.
    const int hero_col = static_cast<int>(std::floor((b.player_x() - b.room_left()) / ArenaBoss::COLUMN));
    const int col = std::max(first, std::min(hero_col, last));
    const BorronData& d = b.tuning();
    columns = BorronBoss::choose_column_slots(first, last, d.columns_count, d.columns_safe_gap, col, b.pattern_rng);
    for (int c : columns) {
        auto made = std::make_unique<InkColumn>();
        // Copying the pattern's own warning keeps both clocks the same length. The eruption keeps
        // its default 0.55 s, which fits inside WAIT_TIME of 0.7 s.
        made->warning_time = warning_time;
        made->damage = d.columns_damage;
        made->floor_y = b.floor_top;
        made->ceiling_y = b.ceiling_y;
        made->player = b.player;
        InkColumn* column = host->add_child(std::move(made));
        // Placed after add_child(), because a global position depends on the parent.
        column->set_global_position(Vec2{b.col_center_x(c), b.floor_top});
    }
}

// Only the pose is undone; columns already made belong to the room and play out by themselves.
void ColumnsPattern::stop(BorronBoss& b) { b.set_pose("borron/f1_idle"); }

// --- "charco_teletransporte" ---

void MeltPattern::start(BorronBoss& b) {
    warning_time = b.tuning().melt_warning;
    b.set_pose("borron/f1_melt");
    // A first aim only; finished() replaces it when the melt ends. The 8 px inset keeps the
    // eruption off the ends of the boss's range.
    destination = hold(b.player_x(), b.min_x() + 8.0f, b.max_x() - 8.0f);
    timed(Stage::MELT, MELT_TIME);
    timed(Stage::ERUPT, ERUPT_TIME);
}

MeltPattern::Stage MeltPattern::finished(BorronBoss& b, Stage stage) {
    if (stage == Stage::MELT) {
        // Hidden before the move, so the jump is not seen. Moving now rather than at the eruption
        // also puts the puddle in the right place, since draw() works from the boss's position.
        b.set_hidden(true);
        // The second aim wins: where the hero stands now.
        destination = hold(b.player_x(), b.min_x() + 8.0f, b.max_x() - 8.0f);
        b.set_global_position(Vec2{destination, b.global_position().y});
    } else if (stage == Stage::WARN) {
        b.reappear_at(destination, "borron/f1_summon");
        hurts = true;
    } else {
        hurts = false;
    }
    return StagedPattern::finished(b, stage);
}

void MeltPattern::stop(BorronBoss& b) {
    // The pattern can be stopped during the warning, while the boss is hidden; without this it
    // would stay so.
    b.set_hidden(false);
    b.set_pose("borron/f1_idle");
}

void MeltPattern::draw(BorronBoss& b, Canvas& canvas) {
    if (state != Stage::WARN) return;
    const float u = progress(warning_time);
    // The floor's height relative to the boss, which puts the puddle on the floor line. Its half
    // width grows from 14 to 30 px over the warning.
    const float fy = b.floor_top - b.global_position().y;
    const float r = 14.0f + 16.0f * u;
    canvas.draw_rect(Rect2{Vec2{-r, fy - 5.0f}, Vec2{2.0f * r, 6.0f}}, PUDDLE);
    canvas.draw_arc(Vec2{0.0f, fy - 4.0f}, r, PI, PI, 16, GOLD, 2.2f);
    canvas.draw_line(Vec2{0.0f, fy - 8.0f}, Vec2{0.0f, fy - 54.0f}, LILAC, 1.6f);
}

}  // namespace kelvo
