/*
 * Moves a body along its floor step by step and picks its sprite frame from the walking clock.
 * Each tick advances the clock, walks, then shows the frame, so a turn is mirrored in the step
 * that made it. The step rule takes its solid test as an argument and needs no instance.
 */
#include "game/enemies/creeper.h"

namespace kelvo {

Creeper::Creeper(std::string name) : EnemyBase(std::move(name)) {}

EnemyReach Creeper::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::PATROL, EnemyReach::patrol(global_position(), size, [this](Vec2 q) { return solid(q); }));
    return r;
}

bool Creeper::walk_step(float& x, float y, int& dir, float speed, Vec2 size, float dt, const std::function<bool(Vec2)>& solid) {
    const float half = size.x / 2.0f;
    const float next_x = x + static_cast<float>(dir) * speed * dt;
    // For x 100, width 20, speed 30, dt 0.1 and dir 1, next_x is 103 and the probe 114.
    const float probe_x = next_x + static_cast<float>(dir) * (half + 1.0f);
    const float feet = y + size.y / 2.0f;
    const bool wall = solid(Vec2{probe_x, y}) || solid(Vec2{probe_x, feet - 2.0f});
    const bool floor = solid(Vec2{probe_x, feet + 2.0f});
    if (wall || !floor) {
        dir = -dir;
        return false;
    }
    x = next_x;
    return true;
}

void Creeper::setup() {
    EnemyBase::setup();
    show_frame();
}

void Creeper::tick(float dt) {
    t_ += dt;
    walk(dt);
    show_frame();
}

bool Creeper::walk(float dt) {
    Vec2 p = global_position();
    const bool moved = walk_step(p.x, p.y, dir, data->speed, size, dt, [this](Vec2 q) { return solid(q); });
    if (moved) set_global_position(p);
    return moved;
}

void Creeper::show_frame() {
    if (frames.empty()) return;
    const size_t index = reduce_motion() ? 0 : static_cast<size_t>(t_ * FRAME_RATE) % frames.size();
    show_pose(frames[index], dir > 0);
}

}  // namespace kelvo
