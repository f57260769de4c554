/*
 * Holds the body in place under a widening ring, then slides it sideways for a fixed time. start
 * picks dir_ once, so the slide keeps its direction even if the player crosses over, and step
 * moves the boss only during ACT.
 */
#include "game/cuadros/_ejemplo/boss/ejemplo_pattern.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "game/bosses/arena_boss.h"

namespace kelvo {

void EjemploPattern::start(BossBase& boss) {
    timed(EjemploStage::ACT, ACT_TIME);
    if (auto* arena = dynamic_cast<ArenaBoss*>(&boss)) {
        arena->face_toward(arena->player_x());
        dir_ = arena->facing;
    }
}

void EjemploPattern::step(BossBase& boss, float dt) {
    auto* arena = dynamic_cast<ArenaBoss*>(&boss);
    if (state != EjemploStage::ACT || !arena) return;
    const Vec2 p = arena->global_position();
    // A full slide covers about 24 units (70 * 0.35); the clamp stops it at the arena's limits.
    const float x = std::clamp(p.x + static_cast<float>(dir_) * SLIDE_SPEED * dt, arena->min_x(), arena->max_x());
    arena->set_global_position(Vec2{x, p.y});
}

EjemploPattern::Stage EjemploPattern::finished(BossBase& boss, EjemploStage stage) {
    // The body hurts while it acts, from the end of the warning to the end of the slide.
    hurts = stage == EjemploStage::WARN;
    return StagedPattern::finished(boss, stage);
}

void EjemploPattern::draw(BossBase& /*boss*/, Canvas& canvas) {
    if (state != EjemploStage::WARN) return;
    canvas.draw_circle_outline(Vec2{}, 14.0f + stage_time() / WARN_TIME * 8.0f, Color::from_rgba8(0xff, 0xe9, 0xa0), 1.5f, 16);
}

}  // namespace kelvo
