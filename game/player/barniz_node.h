#pragma once
// BarnizNode: the base of every varnish's effect. Each varnish the catalogue lists names the class
// of its effect; the hero makes the node when the varnish is equipped, and a painting's room builder
// or sketch may attach one too; either way there is at most one per varnish under the hero, named
// after its class. A node acts only while the hero has its varnish equipped. Effects that change the
// hero's numbers answer the queries below, which the hero sums (or multiplies) over its active
// effects; effects that act on their own (regaining paint, say) do it in their fixed step.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class Player;

class BarnizNode : public Node {
public:
    BarnizNode(std::string node_name, std::string barniz_id);

    // The varnish this node carries.
    const std::string& barniz_id() const { return barniz_id_; }
    // The hero it serves: its parent, once it is in the tree.
    LevelHero* hero() const { return hero_.get(); }
    // The same hero as the real one, once it took the node as one of its effects; null under a
    // stand-in. Effects that act on the hero's own timers and health reach it here.
    Player* player() const { return player_.get(); }
    // The hero has the varnish equipped: the node's effect applies.
    bool active() const;

    // --- what the hero asks of its active effects (each neutral by default) ---
    // Added to the paint gun's charge rate while the hero charges.
    virtual float charge_rate_bonus() const { return 0.0f; }
    // Seconds added to the invulnerability of a hit the hero survives.
    virtual float hit_iframes_bonus() const { return 0.0f; }
    // Added to the hero's maximum health.
    virtual int max_health_bonus() const { return 0; }
    // Factor on the knock-back of a hit.
    virtual float knockback_scale() const { return 1.0f; }
    // Factor on the time the hero spends hurt after a hit.
    virtual float hurt_time_scale() const { return 1.0f; }
    // Seconds added to the coyote time after leaving a platform.
    virtual float coyote_bonus() const { return 0.0f; }
    // Seconds added to the jump buffer before landing.
    virtual float jump_buffer_bonus() const { return 0.0f; }
    // Factor on the lifetime (and so the reach) of a paint-gun shot.
    virtual float shot_lifespan_scale() const { return 1.0f; }
    // Seconds added to the invulnerability of a respawn.
    virtual float respawn_iframes_bonus() const { return 0.0f; }
    // Paint added when a checkpoint is reached for the first time.
    virtual int checkpoint_paint() const { return 0; }
    // Added to a beaten enemy's chances of leaving a small health drop and a paint drop.
    virtual float life_drop_luck() const { return 0.0f; }
    virtual float paint_drop_luck() const { return 0.0f; }
    // Health and paint drops within reach fly to the hero.
    virtual bool pulls_drops() const { return false; }

    // The hero's node of class T, made (as its direct child) when missing.
    template <class T>
    static T* attach_to(LevelHero& hero);

    // Called by the real hero as it takes the node as one of its effects.
    void adopted_by(Player* player);

    void enter_tree() override;
    void exit_tree() override;

private:
    std::string barniz_id_;
    WeakRef<LevelHero> hero_;
    WeakRef<Player> player_;
};

template <class T>
T* BarnizNode::attach_to(LevelHero& hero) {
    auto made = std::make_unique<T>();
    if (auto* mine = dynamic_cast<T*>(hero.find_child(made->name(), false))) return mine;
    return hero.add_child(std::move(made));
}

}  // namespace kelvo
