#pragma once
// Target: a shootable block for practice. Plain (breaks once its health is spent), armoured (only
// a fully charged shot or the spatula hurts it) or a dummy (flashes on every hit, never breaks).
// It records every hit it takes so a scripted run can count them.

#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/static_body_2d.h"
#include "game/core/hit_info.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class Target : public StaticBody2D, public Shootable {
public:
    static constexpr const char* GROUP = "targets";
    static constexpr Vec2 DEFAULT_SIZE{20.0f, 32.0f};
    static constexpr float FLASH_TIME = 0.15f;

    Target();

    // Damage left before it breaks.
    int health = 3;
    // Only kinds "shot2" and "melee" take effect.
    bool armored = false;
    // Takes every hit (it flashes) but never loses health.
    bool dummy = false;
    // Every hit received while alive, in order.
    std::vector<HitInfo> hits;

    // The body's box, centred on the target.
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    // False once broken; a broken target waits for the end of the frame to be freed.
    bool alive() const override { return alive_; }
    bool can_be_hurt() const override { return alive_; }
    // The short light-up that shows a hit took effect.
    bool flashing() const { return flash_ > 0.0f; }

    // Records the hit and says whether it took effect; a broken target takes nothing.
    bool take_hit(const HitInfo& hit) override;
    // How many recorded hits were of `kind`.
    int hits_of_kind(std::string_view kind) const;

    // Every hit received while alive; on the breaking hit it follows `destroyed`.
    Signal<const HitInfo&> hit_taken;
    Signal<Target*> destroyed;

    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    Vec2 size_ = DEFAULT_SIZE;
    bool alive_ = true;
    float flash_ = 0.0f;
};

}  // namespace kelvo
