/*
 * Moves a health pickup through its life and hands it to a hurt hero. placed() fills in the size,
 * the hero and the services, which enter_tree() then uses to build the picture and aura. Each
 * tick() ages the drop, applies the magnet, then the fall, then pick-up and expiry, so a drop
 * touched on its last step still heals.
 */
#include "game/enemies/life_drop.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/core/sprite_lib.h"
#include "game/fx/juice/juice_fx.h"

namespace kelvo {

namespace {
constexpr Color BIG_AURA = Color::from_rgba8(0xff, 0x80, 0xb0);
constexpr Color SMALL_AURA = Color::from_rgba8(0xff, 0x98, 0xc0);
// Both sizes sparkle in the big drop's pink when taken.
constexpr Color SPARKLE = BIG_AURA;
// The aura reaches this far beyond the drop.
constexpr float AURA_MARGIN = 5.0f;
constexpr float BOB_AMPLITUDE = 1.5f;
constexpr float BOB_RATE = 4.0f;
}  // namespace

LifeDrop::LifeDrop() : Node2D("LifeDrop") { set_z_index(draw_order::world::PICKUPS); }

void LifeDrop::placed(LevelRoom& /*room*/, const Placement& p) {
    big = p.big;
    persistent = p.persistent;
    player = WeakRef<LevelHero>(p.player);
    solid_probe = p.solid_probe;
    services = p.services ? p.services : LevelServices::none();
}

void LifeDrop::enter_tree() {
    // Entering the tree again must not add a second sprite and aura.
    if (set_up_) return;
    set_up_ = true;
    add_to_group(GROUP);
    const char* key = big ? BIG_SPRITE : SMALL_SPRITE;
    const SpriteLib& sprites = SpriteLib::of(this);
    if (sprites.has(key)) {
        sprite_ = add_child(sprites.make(key));
        sprite_->set_name("Sprite");
    }
    JuiceFx::attach_pickup_aura(this, big ? BIG_AURA : SMALL_AURA, radius() + AURA_MARGIN);
    if (persistent) {
        on_ground_ = true;
        vy_ = 0.0f;
    }
    update_visual();
}

// At 6.1 s the product is 36.6, cut to 36, even and hidden; at 6.2 s it is 37.2, odd and shown.
bool LifeDrop::shown() const { return persistent || age_ <= LIFETIME - BLINK_TIME || static_cast<int>(age_ * 6.0f) % 2 == 1; }

void LifeDrop::tick(float dt) {
    if (done_) return;
    age_ += dt;
    LevelHero* hero = player.get();

    if (hero && hero->pulls_drops()) {
        const Vec2 to_hero = hero->global_position() - global_position();
        const float dist = to_hero.length();
        if (dist <= MAGNET_RADIUS) {
            // Drawn once, it never falls again, even when the hero moves away.
            on_ground_ = true;
            vy_ = 0.0f;
            // The step is capped at the distance left, so the drop never overshoots the hero; the
            // check keeps a distance of zero out of the division.
            if (dist > 0.0f) set_global_position(global_position() + to_hero * (std::min(MAGNET_SPEED * dt, dist) / dist));
        }
    }

    if (!on_ground_) {
        vy_ += GRAVITY * dt;
        const float step = vy_ * dt;
        // Ground is tested only on the way down, so the opening hop ignores it. On landing the
        // drop stays where it is, up to one step above the ground. Without a probe it falls until
        // it is taken or expires.
        if (step > 0.0f && solid_probe && solid_probe(global_position() + Vec2{0.0f, radius() + step})) {
            on_ground_ = true;
            vy_ = 0.0f;
        } else {
            set_global_position(global_position() + Vec2{0.0f, step});
        }
    }

    if (hero && hero->is_hurt() && hero->box().grow(radius()).has_point(global_position())) {
        hero->heal(heal_amount());
        services->sfx(big ? "pickup_big" : "pickup_small");
        collected.emit(this);
        JuiceFx::on_pickup_collected(this, SPARKLE);
        // Stops a further tick() from healing again before the queued freeing happens.
        done_ = true;
        queue_free();
        return;
    }
    if (!persistent && age_ >= LIFETIME) {
        done_ = true;
        queue_free();
        return;
    }
    update_visual();
}

void LifeDrop::update_visual() {
    if (!sprite_) return;
    const float bob = services->reduce_motion() ? 0.0f : std::sin(age_ * BOB_RATE) * BOB_AMPLITUDE;
    sprite_->set_position(Vec2{0.0f, radius() + bob});
    sprite_->set_visible(shown());
}

}  // namespace kelvo
