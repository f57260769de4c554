#pragma once
// One hit: what an attacker fills in and hands to take_hit of what it struck. A fresh record is
// made for every body struck; receivers only read it.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

struct HitInfo {
    std::string kind = "drop";     // "drop", "shot1", "shot2", "melee", "stomp", "lavado", "trazo", ...
    int damage = 1;                // before the receiver's own rules (weakness, armour, assist)
    int combo_index = 0;           // 1..3 for the ground combo, 0 for the air swing and everything else
    int64_t attack_id = 0;         // shared by every body struck by one attack; 0 means none
    WeakRef<Node> source;          // may be gone by the time the hit is read
    std::string pigment = "base";  // the weapon's pigment id
    float direction = 1.0f;        // the sign is the horizontal sense of the attack

    // Hands out attack ids 1, 2, 3... from one counter for the whole run of the game.
    static int64_t next_attack_id();
};

}  // namespace kelvo
