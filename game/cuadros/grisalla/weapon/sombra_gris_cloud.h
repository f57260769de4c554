#pragma once
// SombraGrisCloud: the weapon of the pigment "sombra_gris". Each shot leaves a grey cloud in front
// of the hero that drifts slowly forward and fades. Inside it enemy shots move at a third of their
// pace, and the ship's enemies, which ask slow_factor_at, live in slowed time. It deals no damage.
//
// A cloud holds each shot it slows for one step at a time and gives it its own value back on the
// next: a shot already held by one cloud is passed by the others, so overlapping clouds never
// remember an already slowed value.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/slowable_shot.h"
#include "game/levels/level_services.h"
#include "game/weapons/pigment_weapon.h"

namespace kelvo {

class SombraGrisCloud : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/weapon/sombra_gris_cloud";
    static constexpr const char* GROUP = "sombras_grises";
    static constexpr float RADIUS = 46.0f;
    static constexpr float LIFE = 4.0f;
    static constexpr float SLOW = 0.35f;
    static constexpr float DRIFT = 20.0f;

    SombraGrisCloud();
    ~SombraGrisCloud() override;

    float age = 0.0f;
    bool dead = false;
    LevelServicesPtr services = LevelServices::none();

    // SLOW within RADIUS of a live cloud of the tree `asker` is in, else 1; clouds never stack.
    static float slow_factor_at(const Node& asker, Vec2 point);
    // Whether this cloud holds `shot` in the current step.
    bool holds(const Node* shot) const;
    size_t held_count() const { return held_.size(); }

    void enter_tree() override;
    void exit_tree() override;
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    // One shot slowed in this step, and the value it had before.
    struct Held {
        WeakRef<Node> node;
        SlowableShot* shot = nullptr;
        Vec2 motion;
    };
    void give_back();
    void vanish();
    bool held_elsewhere(const Node* shot) const;
    std::vector<Held> held_;
};

}  // namespace kelvo
