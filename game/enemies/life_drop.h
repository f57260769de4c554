#pragma once
// LifeDrop: the health pickup. Small heals 1, big heals 3. A dying enemy leaves one that hops up,
// falls to the floor and waits eight seconds (blinking in the last two); the room places lasting
// ones that stand on the floor and never expire. The hero takes it by touching it while hurt; with
// "iman_gotas" a drop within reach is drawn to the hero.

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Sprite2D;

class LifeDrop : public Node2D, public RoomPlaced {
public:
    static constexpr const char* GROUP = "life_drops";
    static constexpr int SMALL_HEAL = 1;
    static constexpr int LARGE_HEAL = 3;
    // Life of a drop that is not persistent; it blinks during the last BLINK_TIME of it.
    static constexpr float LIFETIME = 8.0f;
    static constexpr float BLINK_TIME = 2.0f;
    static constexpr float GRAVITY = 600.0f;
    // A dropped drop first hops upward.
    static constexpr float HOP_SPEED = -90.0f;
    static constexpr float MAGNET_RADIUS = 64.0f;
    static constexpr float MAGNET_SPEED = 150.0f;
    static constexpr const char* BIG_SPRITE = "enemigos/frasco";
    static constexpr const char* SMALL_SPRITE = "enemigos/gota";

    LifeDrop();

    bool big = false;
    // Placed by the room: starts on the ground, never expires, never blinks.
    bool persistent = false;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;
    // Sounds and reduced motion.
    LevelServicesPtr services = LevelServices::none();

    int heal_amount() const { return big ? LARGE_HEAL : SMALL_HEAL; }
    float radius() const { return big ? 8.0f : 5.0f; }
    float vertical_speed() const { return vy_; }
    float age() const { return age_; }
    bool on_ground() const { return on_ground_; }
    // The picture, made on entering the tree (null when the manifest lacks it).
    Sprite2D* sprite() const { return sprite_; }
    // Whether the picture shows now: it blinks three times a second in the last two seconds.
    bool shown() const;

    // When the hero takes it.
    Signal<LifeDrop*> collected;

    // One fixed step: magnet, fall, pick-up, expiry.
    void tick(float dt);

    void placed(LevelRoom& room, const Placement& placement) override;
    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }

private:
    void update_visual();

    Sprite2D* sprite_ = nullptr;
    float vy_ = HOP_SPEED;
    float age_ = 0.0f;
    bool on_ground_ = false;
    bool done_ = false;
    bool set_up_ = false;
};

}  // namespace kelvo
