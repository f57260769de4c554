#pragma once
// TrazoCarbon: the charcoal pigment's weapon, a horizontal bar that slides forward striking what it
// crosses, then hangs in the air as a one-way platform for a moment, blinking before it goes.

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/node2d.h"
#include "game/core/collision_layers.h"
#include "game/core/units.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class StaticBody2D;

class TrazoCarbon : public Node2D, public PigmentWeapon {
public:
    static constexpr const char* CLASS_ID = "game/weapons/trazo_carbon";
    static constexpr const char* GROUP = "trazos";
    static constexpr float TILE = units::TILE_F;
    static constexpr float LENGTH = 4.0f * TILE;
    static constexpr float THICK = 8.0f;
    static constexpr float SPEED = 260.0f;
    static constexpr float TRAVEL = 6.0f * TILE;
    static constexpr int DAMAGE = 2;
    static constexpr const char* PIGMENT = "trazo_carbon";
    static constexpr float HOLD = 1.5f;
    static constexpr float WARNING = 0.4f;
    static constexpr uint32_t WORLD_MASK = layers::SOLID_WORLD;
    static constexpr uint32_t TARGET_MASK = layers::SHOOTABLE;
    static constexpr int MAX_OVERLAPS = 16;
    static constexpr int MAX_WORLD_OVERLAPS = 8;
    static constexpr float ONE_WAY_MARGIN = 2.0f;

    enum class State { ADVANCING, PLATFORM, GONE };

    TrazoCarbon();

    int64_t attack_id = 0;
    State state = State::ADVANCING;
    float travelled = 0.0f;
    float platform_time = 0.0f;
    WeakRef<StaticBody2D> platform_body;

    bool is_platform() const { return state == State::PLATFORM; }
    // Seconds the platform still holds; 0 unless it is one.
    float hold_left() const;
    // The platform's last moments, while it blinks.
    bool is_warning() const { return is_platform() && hold_left() <= WARNING; }

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;
    void tick(float dt);

private:
    bool world_overlaps(Vec2 centre) const;
    void become_platform();
    void end();
    StruckSet struck_;
    bool centred_ = false;
};

}  // namespace kelvo
