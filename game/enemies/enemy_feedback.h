#pragma once
// EnemyFeedback: what an enemy's arrival, hits and death show beyond the enemy itself (its ground
// shadow, splatters, sparks, the stain it leaves, shake and hit stop). The game's is the feedback
// effects facade; a test hands a recorder to count the calls.

#include <memory>

#include "engine/core/color.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Node;
struct HitInfo;

class EnemyFeedback {
public:
    virtual ~EnemyFeedback() = default;
    // The enemy finished its set-up in the tree.
    virtual void attached(Node& enemy);
    // A hit that counted; a boss gets the heavier set.
    virtual void hit(Node& enemy, const HitInfo& hit, bool is_boss);
    // The death, while the enemy is still in the tree; `color` is its splash colour.
    virtual void died(Node& enemy, Color color, const SolidProbe& solid_probe, bool is_boss);

    // The game's feedback effects; stateless and shared.
    static const std::shared_ptr<EnemyFeedback>& juice();
};

using EnemyFeedbackPtr = std::shared_ptr<EnemyFeedback>;

}  // namespace kelvo
