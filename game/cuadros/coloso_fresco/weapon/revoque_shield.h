#pragma once
// RevoqueShield: the weapon of the pigment "revoque". Firing raises a slab of plaster before the
// hero: held, it follows the hero for a while, destroys up to three enemy projectiles that touch it
// and strikes the enemies it touches; a second press of "shoot" hurls it ahead as a spinning disc
// that strikes everything on its way. The throw costs nothing: a new shot that finds a held shield
// gives its paint back and throws the held one instead.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/units.h"
#include "game/fx/motion_setting.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class LevelHero;

class RevoqueShield : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/weapon/revoque_shield";
    static constexpr const char* GROUP = "escudos_revoque";
    static constexpr const char* PIGMENT = "revoque";
    static constexpr float TILE = units::TILE_F;
    static constexpr Vec2 SIZE{16.0f, 28.0f};
    static constexpr Vec2 HOLD_OFFSET{18.0f, -2.0f};
    static constexpr float MAX_HOLD_TIME = 2.5f;
    static constexpr int MAX_BLOCKS = 3;
    static constexpr float THROW_SPEED = 280.0f;
    static constexpr float THROW_RANGE = 8.0f * TILE;
    static constexpr int HELD_DAMAGE = 2;
    static constexpr int THROW_DAMAGE = 3;
    // The paint a new shot gives back when it hands over to a held shield.
    static constexpr int COST = 3;
    // The blocking box is the shield's grown by this on every side.
    static constexpr float BLOCK_GROW = 4.0f;
    // A projectile without a box of its own counts as this box around its position.
    static constexpr Vec2 LOOSE_BOX{16.0f, 16.0f};
    // The box that stops a thrown shield against the world.
    static constexpr Vec2 WORLD_BOX{12.0f, 16.0f};
    static constexpr int MAX_TARGETS = 16;
    // Turn of the thrown disc's spokes per px travelled.
    static constexpr float SPIN_PER_PX = 0.18f;

    enum class State { HELD, THROWN, GONE };

    RevoqueShield();

    State state = State::HELD;
    float hold_time = 0.0f;
    float travelled = 0.0f;
    int blocked_count = 0;
    int64_t attack_id = 0;

    bool is_held() const { return state == State::HELD; }
    bool is_thrown() const { return state == State::THROWN; }
    bool handed_over() const { return handed_over_; }
    Rect2 rect() const;
    // Hurls a held shield; 0 takes the shooter's facing.
    void throw_forward(int direction = 0);
    void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    LevelHero* hero() const;
    void follow_shooter();
    void block_projectiles();
    void strike(Vec2 from, Vec2 to, int damage);
    bool world_in_way(Vec2 at) const;
    void vanish();

    StruckSet struck_;
    bool first_step_ = true;
    bool handed_over_ = false;
    MotionSetting motion_;
};

}  // namespace kelvo
