#pragma once
// What the feedback effects read of the things they decorate, each a small interface the game's
// classes implement: whoever holds a pigment, a camera that shakes, a body that casts a shadow, and
// the hero and its drawing as the hero's feedback sees them. Nothing here is written back except
// the drawing's hit flash.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Node;
class Node2D;
class Sprite2D;

// Someone holding a pigment: the hero, or whatever struck a hit on the hero's behalf.
class PigmentHolder {
public:
    virtual ~PigmentHolder() = default;
    // The pigment id held now; empty when none.
    virtual std::string_view held_pigment() const = 0;
};

// Something that knows the hero (an enemy, a boss).
class HeroWatcher {
public:
    virtual ~HeroWatcher() = default;
    // The hero, or null when gone or never known.
    virtual Node* watched_hero() const = 0;
};

// A camera that takes shake requests.
class ShakeCamera {
public:
    virtual ~ShakeCamera() = default;
    virtual void shake(float strength, float duration) = 0;
};

// A body a ground shadow sits under.
class ShadowBody {
public:
    virtual ~ShadowBody() = default;
    // Whether the body knows its floor contact; only then is shadow_on_floor() asked.
    virtual bool knows_floor() const { return false; }
    virtual bool shadow_on_floor() const { return false; }
    // The body's own solid probe, or an empty one.
    virtual SolidProbe shadow_probe() const { return {}; }
    // The body's box size; zero when it has none.
    virtual Vec2 shadow_size() const { return Vec2{}; }
};

// The hero as its feedback reads it.
class HeroView : public PigmentHolder {
public:
    enum class Motion { GROUND, AIR, WALL_SLIDE, DASH, HURT };
    virtual Node2D& hero_node() = 0;
    virtual Motion hero_motion() const = 0;
    virtual Vec2 hero_velocity() const = 0;
    virtual int hero_facing() const = 0;
    // -1 left, 1 right, 0 before any wall.
    virtual int hero_wall_side() const = 0;
    virtual bool hero_on_floor() const = 0;
    virtual bool hero_swinging() const = 0;
    virtual bool hero_charging() const = 0;
    virtual float hero_charge_time() const = 0;
    // The charge time that makes a full shot.
    virtual float hero_full_charge_time() const = 0;
    virtual int hero_charge_level() const = 0;
    virtual Signal<int>& shot_signal() = 0;
    virtual Signal<>& dash_signal() = 0;
    virtual Signal<int>& hurt_signal() = 0;
    virtual Signal<>& respawn_signal() = 0;
    // The hero's death, announced before it respawns; null for a hero that cannot die.
    virtual Signal<>* death_signal() { return nullptr; }
};

// The hero's drawing as its feedback reads it.
class HeroVisualView {
public:
    virtual ~HeroVisualView() = default;
    virtual Sprite2D* shown_sprite() const = 0;
    // The sprite key shown now.
    virtual std::string_view shown_key() const = 0;
    // Sets the shader's white flash, 0..1; false when the drawing has no shader to flash.
    virtual bool set_hit_flash(float amount) = 0;
};

}  // namespace kelvo
