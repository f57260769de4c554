#pragma once
// BarnizMareaSerena: the watercolour's varnish "marea_serena": a fifth less knock-back from a hit.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizMareaSerena : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_marea_serena";
    static constexpr const char* BARNIZ = "marea_serena";
    // Factor on the knock-back of a hit.
    static constexpr float KNOCKBACK_SCALE = 0.8f;

    BarnizMareaSerena() : BarnizNode("BarnizMareaSerena", BARNIZ) {}

    float knockback_scale() const override { return KNOCKBACK_SCALE; }
};

}  // namespace kelvo
