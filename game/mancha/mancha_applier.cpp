/*
 * Sorts a room's direct children purely by group name: apply destroys the pieces above a level,
 * and active_nodes lists those still present. Both build the names with the same two helpers, so
 * they agree on what counts as a piece.
 */
#include "game/mancha/mancha_applier.h"

namespace kelvo {

std::string ManchaApplier::obstacle_group(int n) { return "mancha_obstaculo_" + std::to_string(n); }

std::string ManchaApplier::enemy_group(int n) { return "mancha_enemigo_" + std::to_string(n); }

int ManchaApplier::apply(Node& room, int level, const std::function<void(Node&)>& on_removed) {
    int removed = 0;
    for (int n = level + 1; n <= MAX_LEVEL; ++n) {
        // A level of -1 starts at n = 0, which is skipped, so it removes the same pieces as level
        // 0.
        if (n < 1) continue;
        for (const std::string& group : {obstacle_group(n), enemy_group(n)}) {
            // Collect first: freeing a child changes the list being walked.
            std::vector<Node*> doomed;
            for (const auto& child : room.children()) {
                if (child->is_in_group(group)) doomed.push_back(child.get());
            }
            for (Node* piece : doomed) {
                // The callback must not free another piece of `doomed`, whose pointer would then
                // dangle.
                if (on_removed) on_removed(*piece);
                piece->free_now();
                ++removed;
            }
        }
    }
    return removed;
}

std::vector<Node*> ManchaApplier::active_nodes(const Node& room) {
    std::vector<std::string> groups;
    for (int n = 1; n <= MAX_LEVEL; ++n) {
        groups.push_back(obstacle_group(n));
        groups.push_back(enemy_group(n));
    }
    std::vector<Node*> out;
    for (const auto& child : room.children()) {
        for (const std::string& g : groups) {
            if (child->is_in_group(g)) {
                out.push_back(child.get());
                // A piece in two groups is listed once.
                break;
            }
        }
    }
    return out;
}

}  // namespace kelvo
