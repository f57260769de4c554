/*
 * Runs a paint pickup from its hop to its taking or its vanishing. Each tick looks for a pull
 * first, then falls unless resting, then tests for the touch, and last checks the age, so a drop
 * touched on its final step is still taken. The player and solid_probe come from outside; player
 * must be set before the drop enters the tree, because the motion setting is looked up through it.
 */
#include "game/weapons/paint_drop.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/level_hero.h"

namespace kelvo {

namespace {
const Color AURA = Color::from_rgba8(0x5c, 0xe8, 0xf8);
}

PaintDrop::PaintDrop() : Node2D("PaintDrop") { set_z_index(draw_order::world::PICKUPS); }

void PaintDrop::enter_tree() {
    add_to_group(GROUP);
    motion_.attach(*this, *LevelHero::services_of(player.get()), [this] { queue_redraw(); });
    JuiceFx::attach_pickup_aura(this, AURA, AURA_RADIUS);
    queue_redraw();
}

void PaintDrop::physics_process(double dt) { tick(static_cast<float>(dt)); }

// After 6 s it switches six times a second: at 6.1 s the product is 36, even, so hidden; at 6.2 s
// it is 37, so shown.
bool PaintDrop::shown() const { return !(age_ > BLINK_FROM && static_cast<int>(age_ * 6.0f) % 2 == 0); }

void PaintDrop::tick(float dt) {
    if (done_) return;
    age_ += dt;
    LevelHero* hero = player.get();
    const bool wanted = hero && hero->needs_paint();

    if (wanted && hero->pulls_drops()) {
        const Vec2 to_hero = hero->global_position() - global_position();
        const float dist = to_hero.length();
        if (dist <= MAGNET_RADIUS) {
            // Pulled once, it never falls again.
            resting_ = true;
            vy_ = 0.0f;
            // The step is capped at the distance left, so the drop lands on the hero's position
            // without swinging past. At distance zero the division is skipped.
            if (dist > 0.0f) set_global_position(global_position() + to_hero * (std::min(MAGNET_SPEED * dt, dist) / dist));
        }
    }

    if (!resting_) {
        vy_ += GRAVITY * dt;
        const float step = vy_ * dt;
        // Probes the drop's lower edge after the step, and only when moving down, so the hop
        // ignores ceilings. Without a probe it keeps falling.
        if (step > 0.0f && solid_probe && solid_probe(global_position() + Vec2{0.0f, RADIUS + step}))
            resting_ = true;
        else
            set_global_position(global_position() + Vec2{0.0f, step});
    }

    if (wanted && hero->box().grow(RADIUS).has_point(global_position())) {
        hero->add_paint(amount);
        hero->services->sfx("pickup_small");
        collected.emit(this);
        JuiceFx::on_pickup_collected(this, AURA);
        done_ = true;
        queue_free();
        return;
    }
    if (age_ >= LIFETIME) {
        done_ = true;
        queue_free();
        return;
    }
    queue_redraw();
}

void PaintDrop::draw(Canvas& canvas) {
    if (!shown()) return;
    // The bob shifts only the drawing; the position used for touch and pull stays put.
    const float bob = motion_.reduced() ? 0.0f : 1.2f * std::sin(5.0f * age_);
    const Vec2 c{0.0f, bob};
    Vec2 star[8];
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        const float r = i % 2 == 0 ? RADIUS : 0.62f * RADIUS;
        star[i] = c + Vec2{std::cos(a), std::sin(a)} * r;
    }
    canvas.draw_polygon(star, Color::from_rgba8(0x48, 0xc8, 0xd8));
    canvas.draw_polyline(star, Color::from_rgba8(0x0e, 0x3a, 0x4a), 1.2f, true);
    canvas.draw_rect(Rect2{c - Vec2{2.0f, 2.0f}, Vec2{4.0f, 4.0f}}, Color::from_rgba8(0xf4, 0xff, 0xff));
}

}  // namespace kelvo
