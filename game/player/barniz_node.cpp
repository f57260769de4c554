/*
 * Ties an effect node to its parent hero while entering the tree and tells that hero when it
 * leaves.
 */
#include "game/player/barniz_node.h"

#include "game/player/player.h"

namespace kelvo {

BarnizNode::BarnizNode(std::string node_name, std::string barniz_id)
    : Node(std::move(node_name)), barniz_id_(std::move(barniz_id)) {}

bool BarnizNode::active() const {
    const LevelHero* h = hero_.get();
    return h && h->has_barniz(barniz_id_);
}

void BarnizNode::adopted_by(Player* player) { player_ = WeakRef<Player>(player); }

void BarnizNode::enter_tree() {
    // Under a parent that is no LevelHero the cast gives null, so active() is false and nobody is
    // told.
    hero_ = WeakRef<LevelHero>(dynamic_cast<LevelHero*>(parent()));
    if (LevelHero* h = hero_.get()) h->loadout_node_entered(*this);
}

void BarnizNode::exit_tree() {
    if (LevelHero* h = hero_.get()) h->loadout_node_exited(*this);
}

}  // namespace kelvo
