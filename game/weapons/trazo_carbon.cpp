/*
 * Drives the bar from the fixed step through three states: ADVANCING slides and strikes, PLATFORM
 * holds a child static body, GONE waits to be freed. tick decides each change, calling
 * become_platform when the bar meets the world or has covered its range, and end when the
 * platform's time is up or the bar starts inside a wall. struck_ lasts the whole slide, so the
 * overlapping boxes of successive steps hit a body once.
 */
#include "game/weapons/trazo_carbon.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/static_body_2d.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/level_hero.h"

namespace kelvo {

TrazoCarbon::TrazoCarbon() : Node2D("TrazoCarbon") { set_z_index(draw_order::world::SHOTS); }

float TrazoCarbon::hold_left() const { return is_platform() ? std::max(0.0f, HOLD - platform_time) : 0.0f; }

void TrazoCarbon::enter_tree() {
    if (attack_id == 0) attack_id = HitInfo::next_attack_id();
    add_to_group(GROUP);
    queue_redraw();
}

void TrazoCarbon::physics_process(double dt) { tick(static_cast<float>(dt)); }

bool TrazoCarbon::world_overlaps(Vec2 centre) const {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    // With no physics world nothing blocks, and the bar slides its full range.
    if (!world) return false;
    // The box is 2 px shorter and thinner than the bar, so a floor it merely grazes does not stop
    // it.
    const auto hits = world->intersect_box(centre, Vec2{LENGTH - 2.0f, THICK - 2.0f}, 0.0f,
                                           QueryParams::bodies_on(WORLD_MASK, MAX_WORLD_OVERLAPS));
    for (const QueryHit& h : hits) {
        // Platforms of strokes (this one's and any other's) never stop a stroke.
        if (h.collider && dynamic_cast<TrazoCarbon*>(h.collider->parent())) continue;
        return true;
    }
    return false;
}

void TrazoCarbon::tick(float dt) {
    switch (state) {
        case State::ADVANCING: {
            // The position given at spawn is the bar's rear end; the first tick shifts it half a
            // length forward, once, because all later steps work from the centre.
            if (!centred_) {
                centred_ = true;
                set_global_position(global_position() + Vec2{static_cast<float>(facing) * LENGTH * 0.5f, 0.0f});
                if (world_overlaps(global_position())) {
                    end();
                    return;
                }
            }
            const Vec2 from = global_position();
            // Clipped to the range left: at 60 ticks a second a step is 260 / 60, about 4.3 px,
            // and the last is whatever remains.
            const float step = std::max(0.0f, std::min(SPEED * dt, TRAVEL - travelled));
            const Vec2 to = from + Vec2{static_cast<float>(facing) * step, 0.0f};
            if (const PhysicsWorld* world = PhysicsWorld::of(*this)) {
                HitInfo hit;
                hit.kind = "trazo";
                hit.damage = DAMAGE;
                hit.attack_id = attack_id;
                hit.source = shooter;
                hit.pigment = PIGMENT;
                hit.direction = static_cast<float>(facing);
                // One box spans the bar at both ends of the step; 14 px high, it reaches 3 px
                // above and below the 8 px bar. It runs before the wall test, so bodies within a
                // blocked step are struck too.
                strike_all(world->intersect_box((from + to) * 0.5f, Vec2{LENGTH + std::fabs(to.x - from.x), 14.0f}, 0.0f,
                                                QueryParams::bodies_on(TARGET_MASK, MAX_OVERLAPS)),
                           struck_, hit);
            }
            // A blocked step is not taken: the platform forms at the last free position.
            if (step > 0.0f && world_overlaps(to)) {
                become_platform();
            } else {
                set_global_position(to);
                travelled += step;
                // The slack absorbs float rounding in the summed steps.
                if (travelled >= TRAVEL - 0.001f) become_platform();
            }
            break;
        }
        case State::PLATFORM:
            platform_time += dt;
            if (platform_time >= HOLD) end();
            break;
        case State::GONE:
            break;
    }
    queue_redraw();
}

void TrazoCarbon::become_platform() {
    state = State::PLATFORM;
    platform_time = 0.0f;
    auto body = std::make_unique<StaticBody2D>("Plataforma");
    body->add_box(Vec2{LENGTH, THICK});
    // The layer world_overlaps queries, hence its skip for stroke platforms.
    body->set_collision_layer(WORLD_MASK);
    body->set_collision_mask(0);
    body->set_one_way(true, ONE_WAY_MARGIN);
    // It vanishes within 1.5 s: the pit rescue must not bring the hero back onto it.
    body->add_to_group(LevelHero::UNSAFE_FLOOR_GROUP);
    platform_body = WeakRef<StaticBody2D>(add_child(std::move(body)));
}

void TrazoCarbon::end() {
    // The node outlives queue_free for a while; GONE keeps tick and draw idle until then.
    if (state == State::GONE) return;
    state = State::GONE;
    // Off the world layer at once, so nothing stands on it for the rest of the frame.
    if (StaticBody2D* b = platform_body.get()) b->set_collision_enabled(false);
    queue_free();
}

void TrazoCarbon::draw(Canvas& canvas) {
    if (state == State::GONE) return;
    const float h = LENGTH * 0.5f;
    const float f = static_cast<float>(facing);
    const Color ink = Color::from_rgba8(0x1a, 0x16, 0x14);
    const Color charcoal = Color::from_rgba8(0x3a, 0x34, 0x30);
    // The warning starts at 1.1 s and swaps looks every 1/14 s: 1.1 * 14 = 15.4 is odd, so the
    // full bar shows; from 16 / 14, about 1.14 s, dashes replace it.
    if (is_warning() && static_cast<int>(platform_time * 14.0f) % 2 == 0) {
        for (int k = 0; k < 4; ++k)
            canvas.draw_line(Vec2{-h + TILE * k + 2.0f, 0.0f}, Vec2{-h + TILE * k + 9.0f, 0.0f}, charcoal.with_alpha(0.8f), 4.8f);
        return;
    }
    const bool advancing = state == State::ADVANCING;
    JuiceFx::draw_trazo_glow(canvas, LENGTH, THICK, facing, advancing);
    canvas.draw_rect(Rect2{Vec2{-h, -THICK * 0.5f}, Vec2{LENGTH, THICK}}, charcoal);
    canvas.draw_line(Vec2{-h, -THICK * 0.5f}, Vec2{h, -THICK * 0.5f}, Color::from_rgba8(0x8a, 0x80, 0x78), 1.4f);
    canvas.draw_line(Vec2{-h, THICK * 0.5f}, Vec2{h, THICK * 0.5f}, ink, 1.4f);
    for (int k = 0; k < 6; ++k)
        canvas.draw_line(Vec2{-h + 6.0f + 10.5f * k, 4.0f}, Vec2{-h + 4.0f + 10.5f * k, 7.0f}, ink.with_alpha(0.8f), 1.0f);
    if (advancing) canvas.draw_line(Vec2{h * f, 0.0f}, Vec2{(h + 10.0f) * f, 0.0f}, charcoal.with_alpha(0.6f), 4.8f);
}

}  // namespace kelvo
