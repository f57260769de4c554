#pragma once
// BarnizPuntoFino: the garden's varnish "punto_fino": a jump pressed a little earlier before landing still
// counts.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizPuntoFino : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_punto_fino";
    static constexpr const char* BARNIZ = "punto_fino";
    // Seconds added to the jump buffer.
    static constexpr float JUMP_BUFFER_BONUS = 0.04f;

    BarnizPuntoFino() : BarnizNode("BarnizPuntoFino", BARNIZ) {}

    float jump_buffer_bonus() const override { return JUMP_BUFFER_BONUS; }
};

}  // namespace kelvo
