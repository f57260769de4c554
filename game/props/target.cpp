/*
 * Runs a practice block from hit to removal. take_hit records the hit, decides whether it counts,
 * starts the flash and spends health; process runs the flash down and draw picks the colour from
 * it. Once health is spent, alive_ closes the block to further hits while it waits to be freed.
 */
#include "game/props/target.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"

namespace kelvo {

namespace {
constexpr Color PLAIN = Color::from_rgba8(0x8a, 0x8f, 0x98);
constexpr Color DUMMY = Color::from_rgba8(0xa8, 0x95, 0x72);
constexpr Color ARMOUR = Color::from_rgba8(0x5a, 0x62, 0x70);
constexpr Color FLASH = Color::from_rgba8(0xff, 0xe9, 0xa0);
constexpr Color INK = Color::from_rgba8(0x2a, 0x2a, 0x30);
}  // namespace

Target::Target() : StaticBody2D("Target") {
    add_box(size_);
    set_collision_layer(layers::SHOOTABLE);
    set_collision_mask(0);
    add_to_group(GROUP);
}

void Target::set_size(Vec2 s) {
    size_ = s;
    // Shape 0 is the box added in the constructor, so the collision box and the drawn one stay
    // equal.
    set_shape_size(0, s);
    queue_redraw();
}

bool Target::take_hit(const HitInfo& hit) {
    if (!alive_) return false;
    hits.push_back(hit);
    // Armour looks at the kind alone, whatever the damage: another kind is still recorded and
    // announced, but returns false and leaves health as it was.
    const bool effect = !armored || hit.kind == "shot2" || hit.kind == "melee";
    if (effect) {
        flash_ = FLASH_TIME;
        queue_redraw();
        if (!dummy) health -= hit.damage;
        if (health <= 0) {
            // Cleared before the signals go out, so a listener that strikes again gets false. With
            // health 3 and two hits of 2, health goes to 1, then -1, and the second hit ends here.
            alive_ = false;
            destroyed.emit(this);
            hit_taken.emit(hit);
            queue_free();
            return true;
        }
    }
    hit_taken.emit(hit);
    return effect;
}

int Target::hits_of_kind(std::string_view kind) const {
    return static_cast<int>(std::count_if(hits.begin(), hits.end(), [&](const HitInfo& h) { return h.kind == kind; }));
}

void Target::process(double dt) {
    if (flash_ <= 0.0f) return;
    // Stopping at exactly zero gives one last redraw in the plain colour, after which the early
    // return ends the redraws.
    flash_ = std::max(0.0f, flash_ - static_cast<float>(dt));
    queue_redraw();
}

void Target::draw(Canvas& canvas) {
    const Rect2 r{-size_ * 0.5f, size_};
    // Armour wins the colour when both flags are set, though the cross and the head are then both
    // drawn.
    Color body = armored ? ARMOUR : dummy ? DUMMY : PLAIN;
    if (flash_ > 0.0f) body = FLASH;
    canvas.draw_rect(r, body);
    canvas.draw_rect_outline(r, INK, 2.0f);
    if (armored) {
        canvas.draw_line(r.position, r.end(), INK, 2.0f);
        canvas.draw_line(Vec2{r.right(), r.top()}, Vec2{r.left(), r.bottom()}, INK, 2.0f);
    }
    if (dummy) {
        const Vec2 head{0.0f, -size_.y / 2.0f - 6.0f};
        canvas.draw_circle(head, 7.0f, body);
        canvas.draw_circle_outline(head, 7.0f, INK, 2.0f);
    }
}

}  // namespace kelvo
