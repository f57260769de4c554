#pragma once
// PickupAura: the soft pulsing glow with three twinkling sparkles behind a pickup. As a checkpoint's
// aura it glows pale blue until the checkpoint is reached, then gold and larger, with a sparkle
// burst at the moment of reaching.

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"

namespace kelvo {

class PickupAura : public Node2D {
public:
    static constexpr const char* NAME = "PickupAura";

    PickupAura();

    Color color = Color::from_rgba8(0xff, 0xe0, 0x88);
    float base_radius = 10.0f;
    bool is_checkpoint = false;

    float age() const { return age_; }
    bool was_reached() const { return was_reached_; }
    // Half-size of sparkle `i`'s cross now.
    float sparkle_half_size(int i) const;

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool parent_reached() const;
    void burst();

    float age_ = 0.0f;
    bool was_reached_ = false;
    bool calm_ = false;
    Connection settings_link_;
};

}  // namespace kelvo
