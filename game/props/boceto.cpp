/*
 * A pickup with two endings: the hero's box touches it and rescue() grants its barniz, or erase()
 * reports it lost. Either one sets done, so the other can no longer happen, and leaves the idle
 * mode. From then on tick() only runs the closing effect, fading the sprite until the node frees
 * itself, while draw() shows the shapes of the chosen ending. placed() has to supply the services
 * before ready(), because enter_level() dereferences them.
 */
#include "game/props/boceto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/core/sprite_lib.h"
#include "game/levels/banner_receiver.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {
constexpr Color SPARKLE = Color::from_rgba8(0xff, 0xf0, 0xa0, 204);
constexpr Color RAY = Color::from_rgba8(0xff, 0xf0, 0xa0);
constexpr Color WIPE = Color::from_rgba8(0xf0, 0xa8, 0xb8, 230);
constexpr float DEG = PI / 180.0f;
}  // namespace

Boceto::Boceto() : Node2D("Boceto") {}

Rect2 Boceto::rect() const { return Rect2{global_position() - SIZE * 0.5f, SIZE}; }

void Boceto::placed(LevelRoom& room, const Placement& p) {
    // Empty fields in the placement leave the present values standing.
    if (!p.id.empty()) id = p.id;
    if (!p.barniz_id.empty()) barniz_id = p.barniz_id;
    if (!p.barniz_name.empty()) barniz_name = p.barniz_name;
    player = WeakRef<LevelHero>(p.player);
    services = p.services;
    // Subtracting the room's position turns the standing point into one relative to the room.
    set_position(room.stand_pos(p.cell_centre, SIZE.y) - room.position());
}

void Boceto::ready() { enter_level(); }

void Boceto::enter_level() {
    set_z_index(draw_order::world::PROPS);
    add_to_group(GROUP);
    motion_.attach(*this, *services, [this] { queue_redraw(); });
    // The sprite is made once, and only if the library has its image; tick() copes without one.
    if (!sprite_ && SpriteLib::of(this).require(SPRITE)) {
        sprite_ = static_cast<Sprite2D*>(SpriteLib::of(this).make(SPRITE, add<Sprite2D>("Sprite")));
        sprite_->set_position(Vec2{0.0f, SIZE.y / 2.0f});
    }
}

void Boceto::tick(float dt) {
    age_ += dt;
    if (mode_ != Mode::IDLE) {
        // fx_ is the share of CLOSE_TIME that has passed, so the node goes when it reaches 1.
        fx_ += dt / CLOSE_TIME;
        if (sprite_) sprite_->set_opacity(std::clamp(1.0f - fx_, 0.0f, 1.0f));
        if (fx_ >= 1.0f) queue_free();
        queue_redraw();
        return;
    }
    const LevelHero* hero = player.get();
    if (!done && hero && hero->box().intersects(rect())) rescue();
    queue_redraw();
}

void Boceto::rescue() {
    if (done) return;
    done = true;
    was_rescued = true;
    services->sfx("pickup_big");
    mode_ = Mode::RESCUING;
    fx_ = 0.0f;
    services->grant_barniz(barniz_id);
    // The grant does not depend on the hero; equipping is skipped if he is gone.
    if (LevelHero* hero = player.get()) hero->equip_barniz(barniz_id);
    char text[256];
    // A long name is cut to fit the buffer, which stays terminated.
    std::snprintf(text, sizeof text, "Boceto rescatado — Barniz «%s»", barniz_name.c_str());
    announce(this, text, RESCUED_BANNER_TIME, false);
    rescued.emit();
}

void Boceto::erase() {
    if (done) return;
    done = true;
    services->sfx("erase");
    mode_ = Mode::ERASING;
    fx_ = 0.0f;
    services->lose_boceto(id);
    announce(this, ERASED_TEXT, ERASED_BANNER_TIME, false);
    erased.emit();
}

void Boceto::draw(Canvas& canvas) {
    const float f = std::clamp(fx_, 0.0f, 1.0f);
    switch (mode_) {
        case Mode::IDLE: {
            const float spin = motion_.reduced() ? 0.0f : 0.8f * age_;
            for (int i = 0; i < 10; ++i) {
                const float a = i * 36.0f * DEG + spin;
                canvas.draw_circle(Vec2{22.0f * std::cos(a), 26.0f * std::sin(a)}, 1.3f, SPARKLE, 8);
            }
            break;
        }
        case Mode::RESCUING: {
            // Halfway through, the rays run from 16 to 32 units out at half opacity.
            const float r = 12.0f + 40.0f * f;
            Color c = RAY;
            c.a = 1.0f - f;
            for (int i = 0; i < 12; ++i) {
                const Vec2 d{std::cos(i * 30.0f * DEG), std::sin(i * 30.0f * DEG)};
                canvas.draw_line(d * (r / 2.0f), d * r, c, 2.0f);
            }
            break;
        }
        case Mode::ERASING:
            // Five slightly slanted strokes grow rightward from -16, reaching 0 at half time and
            // 16 at the end.
            for (int k = 0; k < 5; ++k)
                canvas.draw_line(Vec2{-16.0f, -18.0f + 9.0f * k}, Vec2{32.0f * f - 16.0f, -15.0f + 9.0f * k}, WIPE, 3.0f);
            break;
    }
}

}  // namespace kelvo
