#pragma once
// BarnizNode: the base of every varnish whose effect lives in a node of its own under the hero (the
// catalogue names its class for each such varnish). The hero makes one when such a varnish is
// equipped, and a painting's room builder or sketch may attach one too; either way there is at most
// one per varnish, named after its class. The node acts only while the hero has its varnish
// equipped. Effects that change the hero's numbers answer the three bonus queries below, which the
// hero sums; effects that act on their own (regaining paint, say) do it in their fixed step.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Player;

class BarnizNode : public Node {
public:
    BarnizNode(std::string node_name, std::string barniz_id);

    // The varnish this node carries.
    const std::string& barniz_id() const { return barniz_id_; }
    // The hero it serves; with none set, its parent when it enters the tree.
    WeakRef<Player> player;
    Player* hero() const { return player.get(); }
    // The hero has the varnish equipped: the node's effect applies.
    bool active() const;

    // Added to the paint gun's charge rate while the hero charges.
    virtual float charge_rate_bonus() const { return 0.0f; }
    // Seconds added to the invulnerability of a hit the hero survives.
    virtual float hit_iframes_bonus() const { return 0.0f; }
    // Added to the hero's maximum health.
    virtual int max_health_bonus() const { return 0; }

    // The hero's node of class T, made (as its direct child) when missing.
    template <class T>
    static T* attach_to(Player& hero);

    void enter_tree() override;
    void exit_tree() override;

private:
    std::string barniz_id_;
};

}  // namespace kelvo

#include "game/player/player.h"

namespace kelvo {

template <class T>
T* BarnizNode::attach_to(Player& hero) {
    auto made = std::make_unique<T>();
    if (auto* mine = dynamic_cast<T*>(hero.find_child(made->name(), false))) return mine;
    made->player = WeakRef<Player>(&hero);
    return hero.add_child(std::move(made));
}

}  // namespace kelvo
