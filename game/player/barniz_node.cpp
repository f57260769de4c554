#include "game/player/barniz_node.h"

#include "game/player/player.h"

namespace kelvo {

BarnizNode::BarnizNode(std::string node_name, std::string barniz_id)
    : Node(std::move(node_name)), barniz_id_(std::move(barniz_id)) {}

bool BarnizNode::active() const {
    const Player* h = player.get();
    return h && h->has_barniz(barniz_id_);
}

void BarnizNode::enter_tree() {
    if (!player.get()) player = WeakRef<Player>(dynamic_cast<Player*>(parent()));
    if (Player* h = player.get()) h->add_effect(this);
}

void BarnizNode::exit_tree() {
    if (Player* h = player.get()) h->remove_effect(this);
}

}  // namespace kelvo
