#include "game/cuadros/dorada/mechanics/altar_door.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

namespace {
constexpr uint32_t GOLD = 0xdfae36;
constexpr uint32_t LAPIS = 0x1c3a82;
constexpr uint32_t INK = 0x24140a;
constexpr uint32_t WARN = 0xfff0a4;
constexpr float HALF_TURN = 3.14159265f;
// The rim around the caps, and the open doorway's seam's width.
constexpr float CAP_INK = 1.5f;
constexpr float SEAM_INK = 3.0f;
// How much of the seam's width on each side is pale rim.
constexpr float SEAM_RIM = 0.8f;
constexpr float GEAR_INK = 0.8f;
constexpr float OUTLINE = 2.5f;
constexpr float LEAF_INK = 2.2f;
}  // namespace

AltarDoor::AltarDoor() : StaticBody2D("AltarDoor") {
    set_collision_layer(layers::NONE);
    set_collision_mask(layers::NONE);
    set_z_index(draw_order::world::PROPS);
    // Its own pale outline rather than the room's dark play ink: the door stands against the
    // altarpiece's dusky gold walls, where a dark outline is lost.
    set_outline(ink(0xfffcec), OUTLINE);
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
}

void AltarDoor::enter_tree() {
    if (started_) return;
    started_ = true;
    add_box(Vec2{door_width, door_height});
    timer = std::fmod(phase_offset, OPEN_TIME);
    if (timer < 0.0f) timer += OPEN_TIME;
    state = State::OPEN;
    apply_collision();
    queue_redraw();
}

Rect2 AltarDoor::door_rect() const {
    const Vec2 size{door_width, door_height};
    return Rect2{global_position() - size * 0.5f, size};
}

void AltarDoor::lock_open() {
    locked_open = true;
    state = State::OPEN;
    timer = 0.0f;
    apply_collision();
    queue_redraw();
}

bool AltarDoor::hero_in_doorway() const {
    const LevelHero* hero = player.get();
    return hero && hero->box().intersects(door_rect());
}

void AltarDoor::tick(float dt) {
    if (locked_open) {
        apply_collision();
        return;
    }
    timer += dt;
    if (is_warning() && !services->reduce_motion()) gear_angle += GEAR_SPEED * dt;
    switch (state) {
        case State::OPEN:
            if (timer >= OPEN_TIME) {
                timer = 0.0f;
                state = State::WARN_CLOSE;
            }
            break;
        case State::WARN_CLOSE:
            if (timer >= warning_time) {
                if (hero_in_doorway()) {
                    timer = warning_time;
                } else {
                    timer = 0.0f;
                    state = State::CLOSED;
                    services->sfx("hit_enemy");
                }
            }
            break;
        case State::CLOSED:
            if (timer >= CLOSED_TIME) {
                timer = 0.0f;
                state = State::WARN_OPEN;
            }
            break;
        case State::WARN_OPEN:
            if (timer >= warning_time) {
                timer = 0.0f;
                state = State::OPEN;
            }
            break;
    }
    apply_collision();
    queue_redraw();
}

void AltarDoor::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state));
    tape.put(locked_open);
    tape.put(timer);
    tape.put(gear_angle);
}

void AltarDoor::load_state(RewindTape::Reader& in) {
    state = static_cast<State>(in.integer());
    locked_open = in.flag();
    timer = in.real();
    gear_angle = in.real();
    apply_collision();
}

int64_t AltarDoor::search_key() const {
    // Its state and eight-step buckets of that state's clock: the hero can hold the cycle back, so
    // the frame count alone does not tell where the door stands. Far from the hero its beat is left
    // out, as the search does for every timed prop: once there, the hero can still wait for the
    // beat it wants, and a nave of many doors does not make every frame a state of its own.
    if (locked_open) return 0;
    if (const LevelHero* hero = player.get(); hero && std::fabs(hero->global_position().x - global_position().x) > SEARCH_NEAR_X)
        return 0;
    return static_cast<int64_t>(state) * 64 + 1 + static_cast<int64_t>(timer * 60.0f) / 8;
}

void AltarDoor::apply_collision() {
    const bool solid = is_solid();
    set_collision_layer(solid ? layers::SOLID_WORLD : layers::NONE);
    if (shape_count() > 0) set_shape_enabled(0, solid);
}

void AltarDoor::draw(Canvas& canvas) {
    const float hw = door_width * 0.5f, hh = door_height * 0.5f;
    const bool calm = services->reduce_motion();
    const float p = std::clamp(timer / std::max(warning_time, 0.01f), 0.0f, 1.0f);
    const Color gold = ink(GOLD);
    const Color warn = ink(WARN);

    if (state == State::CLOSED || state == State::WARN_OPEN) {
        const float shake = state == State::WARN_OPEN && !calm ? std::sin(timer * 48.0f) * 1.2f : 0.0f;
        const Rect2 leaf{Vec2{-hw + shake, -hh}, Vec2{door_width, door_height}};
        // An ink frame under the pale outline: the two together stand out from a dusky wall and a
        // bright one alike.
        canvas.draw_rect(leaf.grow(LEAF_INK), ink(INK));
        canvas.draw_rect(leaf, ink(LAPIS));
        canvas.draw_rect_outline(Rect2{leaf.position + Vec2{2.0f, 2.0f}, leaf.size - Vec2{4.0f, 4.0f}}, gold, 1.8f);
        canvas.draw_rect_outline(leaf, ink(INK), 1.4f);
        canvas.draw_line(Vec2{shake, -hh + 3.0f}, Vec2{shake, hh - 3.0f}, ink(INK), 1.4f);
        if (state == State::WARN_OPEN) {
            // A light glaze that grows, not a wash: the lapis stays dark enough to stand out from
            // the gold walls while the door warns.
            canvas.draw_rect(leaf, ink(WARN, 0.06f + 0.1f * p));
            const std::array<Vec2, 3> up{Vec2{-4.0f + shake, -4.0f}, Vec2{shake, -10.0f}, Vec2{4.0f + shake, -4.0f}};
            canvas.draw_polyline(up, ink(INK), 3.4f);
            canvas.draw_polyline(up, warn, 1.8f);
        }
    } else if (state == State::WARN_CLOSE) {
        const float grow = std::max(4.0f, 0.45f * hh * p);
        canvas.draw_rect(Rect2{Vec2{-hw, -hh}, Vec2{door_width, grow}}, ink(GOLD, 0.88f));
        canvas.draw_rect(Rect2{Vec2{-hw, hh - grow}, Vec2{door_width, grow}}, ink(GOLD, 0.88f));
        canvas.draw_dashed_line(Vec2{0.0f, -hh + grow}, Vec2{0.0f, hh - grow}, warn, 1.6f, 4.0f, 4.0f);
        const std::array<Vec2, 3> down{Vec2{-4.0f, -8.0f}, Vec2{0.0f, -2.0f}, Vec2{4.0f, -8.0f}};
        const std::array<Vec2, 3> up{Vec2{-4.0f, 8.0f}, Vec2{0.0f, 2.0f}, Vec2{4.0f, 8.0f}};
        canvas.draw_polyline(down, warn, 1.8f);
        canvas.draw_polyline(up, warn, 1.8f);
    } else {
        // The open doorway's seam: ink dashes in a pale gold rim. The altarpiece's walls behind an
        // open door are a dusky gold that swallows a dark edge, so the pale is what meets them.
        const Vec2 from{-hw + 1.0f, -hh + 2.0f}, to{-hw + 1.0f, hh - 2.0f};
        canvas.draw_line(from, to, ink(WARN, 0.95f), SEAM_INK);
        canvas.draw_dashed_line(from, to, ink(INK), SEAM_INK - 2.0f * SEAM_RIM, 4.0f, 4.0f);
    }

    // Caps and gears at both ends, drawn over the leaf: gold with an ink line through it, in a pale
    // rim, so they read against the dusky walls and the dark stone alike.
    for (const float y : {-hh - 4.0f, hh - 1.0f}) {
        const Rect2 cap{Vec2{-hw - 2.0f, y}, Vec2{door_width + 4.0f, 5.0f}};
        canvas.draw_rect(cap.grow(CAP_INK), ink(WARN));
        canvas.draw_rect(cap, ink(WARN));
        canvas.draw_rect(Rect2{cap.position + Vec2{0.0f, 2.0f}, Vec2{cap.size.x, 1.2f}}, gold);
    }
    const Color gear = is_warning() ? warn : gold;
    for (const Vec2 hub : {Vec2{0.0f, -hh - 2.0f}, Vec2{0.0f, hh + 2.0f}}) {
        // Each gear twice: in ink a little wider, then in its metal.
        for (const bool rim : {true, false}) {
            const Color c = rim ? ink(WARN) : gear;
            const float out = rim ? GEAR_INK : 0.0f;
            canvas.draw_circle(hub, 3.25f + out, c, 16);
            for (int k = 0; k < 6; ++k) {
                const float a = gear_angle + static_cast<float>(k) * HALF_TURN / 3.0f;
                const Vec2 d{std::cos(a), std::sin(a)};
                canvas.draw_line(hub + d * 2.5f, hub + d * (6.5f + out), c, 1.4f + 2.0f * out);
            }
        }
        canvas.draw_circle(hub, 1.6f, ink(INK), 12);
    }
    if (locked_open) canvas.draw_circle(Vec2{0.0f, -hh - 2.0f}, 3.0f, ink(0xfff4b0), 16);
}

}  // namespace kelvo
