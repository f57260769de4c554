#include "game/cuadros/_ejemplo/boss/ejemplo_pattern.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "game/bosses/arena_boss.h"

namespace kelvo {

void EjemploPattern::enter(BossBase& boss) {
    timer_ = 0.0f;
    hurts = false;
    if (auto* arena = dynamic_cast<ArenaBoss*>(&boss)) {
        arena->face_toward(arena->player_x());
        dir_ = arena->facing;
    }
}

void EjemploPattern::tick(BossBase& boss, float dt) {
    timer_ += dt;
    if (timer_ < WARN_TIME) {
        hurts = false;
        return;
    }
    hurts = true;
    if (auto* arena = dynamic_cast<ArenaBoss*>(&boss)) {
        const Vec2 p = arena->global_position();
        const float x = std::clamp(p.x + static_cast<float>(dir_) * SLIDE_SPEED * dt, arena->min_x(), arena->max_x());
        arena->set_global_position(Vec2{x, p.y});
    }
    if (timer_ >= WARN_TIME + ACT_TIME) hurts = false;
}

void EjemploPattern::draw_overlay(BossBase& /*boss*/, Canvas& canvas) {
    if (timer_ >= WARN_TIME) return;
    canvas.draw_circle_outline(Vec2{}, 14.0f + timer_ / WARN_TIME * 8.0f, Color::from_rgba8(0xff, 0xe9, 0xa0), 1.5f, 16);
}

}  // namespace kelvo
