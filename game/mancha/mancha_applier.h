#pragma once
// ManchaApplier: takes a room's stain pieces above the painting's stain level out of the room while
// the room is being built. A piece of stain level n (1 to 3) sits in the group "mancha_obstaculo_n"
// (drippers) or "mancha_enemigo_n" (blobs); only direct children of the room count.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace kelvo {

class ManchaApplier {
public:
    static constexpr int MAX_LEVEL = 3;

    // "mancha_obstaculo_%d" and "mancha_enemigo_%d" for n from 1 to 3.
    static std::string obstacle_group(int n);
    static std::string enemy_group(int n);

    // Removes and destroys at once (not at the end of the frame) every direct child of `room` in the
    // groups of the levels above `level`: for n = level + 1 .. 3, the obstacle group, then the enemy
    // group. `on_removed` runs for each piece just before it goes, so the room can drop it from its
    // enemy list. Returns the number of pieces removed.
    static int apply(Node& room, int level, const std::function<void(Node&)>& on_removed = {});

    // The room's direct children in any of the six groups, each once, in child order.
    static std::vector<Node*> active_nodes(const Node& room);
};

}  // namespace kelvo
