#pragma once
// BarnizMorteroRecio: the cathedral's varnish "mortero_recio": the hero reels a fifth less after a hit.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizMorteroRecio : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_mortero_recio";
    static constexpr const char* BARNIZ = "mortero_recio";
    // Factor on the time the hero spends hurt.
    static constexpr float HURT_TIME_SCALE = 0.8f;

    BarnizMorteroRecio() : BarnizNode("BarnizMorteroRecio", BARNIZ) {}

    float hurt_time_scale() const override { return HURT_TIME_SCALE; }
};

}  // namespace kelvo
