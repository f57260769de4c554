#pragma once
// BarnizBrumaProtectora: the ghost ship's varnish "bruma_protectora": a quarter of a second more invulnerability
// after a respawn (not after a pit rescue).

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizBrumaProtectora : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_bruma_protectora";
    static constexpr const char* BARNIZ = "bruma_protectora";
    // Seconds added to the invulnerability of a respawn.
    static constexpr float RESPAWN_IFRAMES_BONUS = 0.25f;

    BarnizBrumaProtectora() : BarnizNode("BarnizBrumaProtectora", BARNIZ) {}

    float respawn_iframes_bonus() const override { return RESPAWN_IFRAMES_BONUS; }
};

}  // namespace kelvo
