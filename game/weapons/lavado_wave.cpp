/*
 * Moves a ground-hugging wave and strikes along its way. Each tick goes sideways, climbs if it
 * must, falls, and only then strikes over the whole path of that step, so the hit box knows the
 * final position. Tick and end share the dead flag, which keeps a wave waiting for removal from
 * moving or striking again.
 */
#include "game/weapons/lavado_wave.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

LavadoWave::LavadoWave() : Node2D("LavadoWave") { set_z_index(draw_order::world::SHOTS); }

void LavadoWave::enter_tree() {
    // An id given before entering the tree is kept; zero means none was given.
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    queue_redraw();
}

void LavadoWave::physics_process(double dt) { tick(static_cast<float>(dt)); }

// One overlap is enough for an answer, hence the limit of 1. Without a physics world nothing
// blocks.
bool LavadoWave::blocked(Vec2 centre) const {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    // The box is the wave less 2 px each way, so resting on the floor does not count.
    return world && !world->intersect_box(centre, SIZE - Vec2{2.0f, 2.0f}, 0.0f, QueryParams::bodies_on(WORLD_MASK, 1)).empty();
}

void LavadoWave::tick(float dt) {
    if (dead) return;
    age += dt;
    const Vec2 from = global_position();
    // The last step is cut to the range left, so the wave never overshoots it. Only sideways
    // movement counts as travelled; climbing and falling are free.
    const float step = std::max(0.0f, std::min(SPEED * dt, RANGE_PX - travelled));
    Vec2 next = from + Vec2{static_cast<float>(facing) * step, 0.0f};
    if (blocked(next)) {
        // Tries the same step one tile higher. If that is blocked too, the wave ends where it
        // stood, without a strike this step.
        const Vec2 raised = next - Vec2{0.0f, TILE};
        if (blocked(raised)) {
            end();
            return;
        }
        next = raised;
    }
    Vec2 pos = next;
    travelled += step;

    vertical_speed += GRAVITY * dt;
    float fall = vertical_speed * dt;
    // Falls at most 1 px at a time and stops before the first blocked place, so a fast fall cannot
    // pass through a thin floor.
    while (fall > 0.0f) {
        const float m = std::min(1.0f, fall);
        if (blocked(pos + Vec2{0.0f, m})) {
            vertical_speed = 0.0f;
            break;
        }
        pos.y += m;
        fall -= m;
    }
    set_global_position(pos);

    if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
        const Vec2 d = pos - from;
        HitInfo hit;
        hit.kind = "lavado";
        hit.damage = DAMAGE;
        hit.attack_id = attack_id;
        hit.source = shooter;
        hit.pigment = PIGMENT;
        hit.direction = static_cast<float>(facing);
        // Centred halfway, this box covers both the start and the end of the step: a level move of
        // 4 px makes it 20 px wide instead of 16.
        const Vec2 box{SIZE.x + std::fabs(d.x), SIZE.y + std::fabs(d.y)};
        strike_all(world->intersect_box((from + pos) * 0.5f, box, 0.0f, QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)),
                   struck_, hit);
    }
    // Checked after the strike, so the last stretch still hurts. The small margin absorbs float
    // error in the summed steps.
    if (travelled >= RANGE_PX - 0.001f || age > MAX_LIFE) {
        end();
        return;
    }
    queue_redraw();
}

void LavadoWave::end() {
    if (dead) return;
    dead = true;
    queue_free();
}

void LavadoWave::draw(Canvas& canvas) {
    const float f = static_cast<float>(facing);
    JuiceFx::draw_lavado_glow(canvas, facing);
    const Vec2 body[] = {{-8 * f, 7}, {-7 * f, 0}, {-2 * f, -5}, {4 * f, -7}, {8 * f, -4}, {5 * f, -3}, {7 * f, 1}, {8 * f, 7}};
    canvas.draw_polygon(body, Color::from_rgba8(0x5f, 0xd0, 0xe6));
    canvas.draw_polyline(body, Color::from_rgba8(0x0e, 0x3a, 0x4a), 1.2f, true);
    for (int k = 0; k < 3; ++k)
        canvas.draw_circle(Vec2{(-1.0f + 3.5f * k) * f, -5.0f - 0.5f * k}, 1.4f, Color::from_rgba8(0xf4, 0xff, 0xff));
}

}  // namespace kelvo
