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
    // The ring's width around the glow, in the ink of the pickup's outline: a soft glow alone melts
    // into a painting of its own tone, and the ring says "take me" on any of them; the painted filter
    // softens it by about a pixel.
    static constexpr float RING_WIDTH = 2.0f;
    static constexpr float RING_ALPHA = 1.0f;
    // The ring's ink; taken from the pickup's outline as the aura enters, none (alpha 0) without one.
    Color ring_ink{0.0f, 0.0f, 0.0f, 0.0f};

    float age() const { return age_; }
    bool was_reached() const { return was_reached_; }
    // Half-size of sparkle `i`'s cross now.
    float sparkle_half_size(int i) const;

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool parent_reached() const;
    void take_ring_ink();
    void burst();

    float age_ = 0.0f;
    bool was_reached_ = false;
    bool calm_ = false;
    Connection settings_link_;
};

}  // namespace kelvo
