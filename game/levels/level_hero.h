#pragma once
// What rooms and the level runner need of the hero: a kinematic body with the hero's box on the
// hero's layer, plus the few fields a level reads and writes. The hero class derives from this;
// until it lands, a placeholder box stands in. Positions are level coordinates (the hero lives in
// the world beside the rooms, never inside one).

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/physics/character_body_2d.h"
#include "game/core/collision_layers.h"
#include "game/levels/level_services.h"

namespace kelvo {

class LevelHero : public CharacterBody2D {
public:
    // The hero's box, centred on its position.
    static constexpr Vec2 SIZE{24.0f, 40.0f};
    // The air dashes a spring or a stomp gives back: the base count, not the hero's own maximum.
    static constexpr int BASE_AIR_DASHES = 1;

    explicit LevelHero(std::string name = "Hero") : CharacterBody2D(std::move(name)) {
        add_box(SIZE);
        set_collision_layer(layers::HERO);
        set_collision_mask(layers::SOLID_WORLD);
    }

    // Floors that vanish (erasing tiles, the charcoal stroke's platform) join this group: the pit
    // rescue never records them as a safe place to come back to.
    static constexpr const char* UNSAFE_FLOOR_GROUP = "erasing_tiles";

    // The box in level coordinates, shrunk by `inset` on every side (hazards test a 2-px inset).
    Rect2 box(float inset = 0.0f) const {
        Vec2 half = SIZE * 0.5f - Vec2{inset, inset};
        return Rect2{global_position() - half, half * 2.0f};
    }

    // Puts the hero somewhere at once, drawn there without smoothing from the old place.
    virtual void place_at(Vec2 level_point) { teleport(level_point); }
    // A pigment won from a boss.
    virtual void grant_pigment(const std::string& /*pigment*/) {}
    // Every harm the hero takes: `amount` before its own rules, `attacker_x` the side of the blow.
    // False when refused (invulnerable, frozen, or a body that cannot be hurt).
    virtual bool take_damage(int /*amount*/, float /*attacker_x*/) { return false; }
    // The water's factors on the running speed and on gravity (1.0 on dry land).
    virtual void set_water_scales(float /*move_scale*/, float /*gravity_scale*/) {}
    // A slowing zone's factor on the running speed alone (1.0 gives full speed back).
    virtual void set_move_scale(float /*move_scale*/) {}
    // A varnish a rescued sketch gives: equipped at once when a slot is free.
    virtual void equip_barniz(const std::string& /*barniz_id*/) {}
    // A capa piece taken from an easel.
    virtual void grant_capa_piece(const std::string& /*piece_id*/) {}
    // Whether a varnish is equipped now.
    virtual bool has_barniz(std::string_view /*barniz_id*/) const { return false; }
    // What the hero's equipped varnishes do to the loot of a beaten enemy: added to its chances of a
    // small health drop and of a paint drop; and whether drops within reach fly to the hero.
    virtual float life_drop_luck() const { return 0.0f; }
    virtual float paint_drop_luck() const { return 0.0f; }
    virtual bool pulls_drops() const { return false; }
    // A node carrying part of the hero's loadout (a varnish's effect) entered the tree under the
    // hero, or is leaving it.
    virtual void loadout_node_entered(Node& /*node*/) {}
    virtual void loadout_node_exited(Node& /*node*/) {}
    // Some pigment is below full: paint drops are wanted and enemies may leave one.
    virtual bool needs_paint() const { return false; }
    // Health is below the maximum, so a life drop would heal.
    virtual bool is_hurt() const { return false; }
    // Raises health toward the maximum; returns the rise.
    virtual int heal(int /*amount*/) { return 0; }
    // Paint taken from a paint drop; returns what was added.
    virtual int add_paint(int /*amount*/) { return 0; }
    // The room the hero entered starts its pit rescue point at `level_point` (its entry): a safe
    // floor of a room the level has since freed is no place to come back to.
    virtual void restart_rescue_at(Vec2 /*level_point*/) {}
    // Invulnerability of at least `seconds` from now (a longer one already running is kept).
    virtual void raise_invulnerability(float /*seconds*/) {}
    // The hero is reeling from a blow (its hurt state), not merely below full health.
    virtual bool in_hurt_state() const { return false; }
    // The running speed of the hero's tuning, in px/s.
    virtual float run_speed() const { return 150.0f; }
    // Whether the hero keeps paint per pigment, so a weapon can give some back.
    virtual bool keeps_paint() const { return false; }
    // The paint held for a pigment (0 when none), and setting it within the hero's limits.
    virtual int paint_for(std::string_view /*pigment*/) const { return 0; }
    virtual void set_paint_for(const std::string& /*pigment*/, int /*amount*/) {}
    // The pigment in hand ("base" is the paint gun); empty for a body that holds none.
    virtual std::string_view pigment_in_hand() const { return {}; }
    // An action of the hero's input pressed in this step.
    virtual bool action_just_pressed(const std::string& /*action*/) const { return false; }
    // What springs, slowing pools, vine walls and stomps read and set on the hero.
    // The last move ended on the floor.
    virtual bool on_floor() const { return false; }
    // A wall was touched within the hero's short wall grace time.
    virtual bool touching_wall() const { return false; }
    // Thrown into the air: the hero's state becomes its airborne one.
    virtual void enter_air() {}
    virtual int air_dashes() const { return 0; }
    virtual void set_air_dashes(int /*count*/) {}
    // The dash speed kept after jumping out of a dash.
    virtual void set_dash_momentum(bool /*kept*/) {}
    // The factor on the running target speed that set_move_scale sets (1.0: full speed).
    virtual float run_scale() const { return 1.0f; }

    // The level's services: the runner hands its own before the hero plays; silence and motion
    // allowed until then.
    LevelServicesPtr services = LevelServices::none();
    // The services of the hero `node` is (a weapon's shooter, say); the silent ones for anything else.
    static const LevelServicesPtr& services_of(const Node* node) {
        const auto* hero = dynamic_cast<const LevelHero*>(node);
        return hero ? hero->services : LevelServices::none();
    }

    int facing = 1;
    // True during a room transition: the hero neither moves nor can be hurt.
    bool frozen = false;
    Vec2 checkpoint;
    // The pit line: a fall below it counts as a pit.
    float room_bottom = 1.0e9f;
    int deaths = 0;

    // Emitted when health reaches 0; `respawned` follows once the hero stands at its checkpoint
    // (after a pit fall too).
    Signal<> died;
    Signal<> respawned;
};

}  // namespace kelvo
