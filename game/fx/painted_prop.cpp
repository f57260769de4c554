/*
 * Shows one sprite chosen by kind and, for an easel, by whether it is full. The factories only set
 * those fields; ready() creates the child sprite, and from then on refresh() compares the wanted
 * key with the last one and remakes the picture only on a difference. process() moves the child,
 * not the prop, so the position a scene gives the prop stays untouched.
 */
#include "game/fx/painted_prop.h"

#include <cmath>

#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/core/sprite_lib.h"

namespace kelvo {

PaintedProp::PaintedProp() : Node2D("PaintedProp") { set_z_index(draw_order::world::PAINTED_PROPS); }

std::unique_ptr<PaintedProp> PaintedProp::easel(bool full) {
    auto p = std::make_unique<PaintedProp>();
    p->kind = Kind::EASEL;
    p->full = full;
    return p;
}

std::unique_ptr<PaintedProp> PaintedProp::cape_boots() {
    auto p = std::make_unique<PaintedProp>();
    p->kind = Kind::CAPE_BOOTS;
    return p;
}

std::unique_ptr<PaintedProp> PaintedProp::sketch() {
    auto p = std::make_unique<PaintedProp>();
    p->kind = Kind::SKETCH;
    return p;
}

std::string PaintedProp::wanted_key() const {
    switch (kind) {
        case Kind::EASEL:
            return full ? EASEL_FULL : EASEL_EMPTY;
        case Kind::CAPE_BOOTS:
            return BOOTS;
        case Kind::SKETCH:
            break;
    }
    return SKETCH_KEY;
}

void PaintedProp::set_full(bool f) {
    full = f;
    refresh();
}

void PaintedProp::ready() {
    motion_.attach(*this, *services);
    if (!sprite_) sprite_ = add<Sprite2D>("Sprite");
    refresh();
}

void PaintedProp::refresh() {
    // Before ready() there is no sprite, so set_full() only stores the flag and ready() draws it.
    if (!sprite_) return;
    const std::string key = wanted_key();
    if (key == sprite_key_) return;
    // A key the manifest lacks shows nothing rather than the missing-texture checker, and says so.
    if (SpriteLib::of(this).require(key))
        SpriteLib::of(this).make(key, sprite_);
    else
        sprite_->set_texture(nullptr);
    // Recorded for a missing key too, so the next refresh() with the same key returns early
    // instead of asking for it again.
    sprite_key_ = key;
    ++makes_;
}

void PaintedProp::process(double dt) {
    // Age advances under reduced motion as well; only the offset is held at 0.
    age_ += dt;
    if (!sprite_) return;
    float bob = 0.0f;
    if (!motion_.reduced()) {
        const float t = static_cast<float>(age_);
        if (kind == Kind::CAPE_BOOTS) bob = BOOTS_BOB * std::sin(BOOTS_SPEED * t);
        if (kind == Kind::SKETCH) bob = SKETCH_BOB * std::sin(SKETCH_SPEED * t);
    }
    sprite_->set_position(Vec2{0.0f, bob});
}

}  // namespace kelvo
