#pragma once
// EnemyBase: the contract every enemy and boss fulfils. It owns health, contact damage, the reaction
// to a hit, the death with its splash and loot, and the enemy's sprite. A kind extends it by
// overriding the operations below, above all tick, which the fixed step calls while the enemy lives.
//
// A static body on the shootable layer with an empty mask: physics never pushes it and it never
// blocks the hero; each kind moves it by setting its position. The room hands it the hero, the solid
// probe, its random seed, the line its feet stand on and the level services before it enters the
// tree (placed); the set-up runs once, on first entering the tree. A kind that extends the set-up
// sets what the set-up reads (frames, sprite_scale, a record made in code) and then calls the base
// set-up; after it, data, health, max_health, contact_damage and size hold their values and the
// body's box exists with the size `size` had then. A kind that extends update_visual,
// check_contact, take_hit or die calls the base unless it replaces that behaviour whole.

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/rng.h"
#include "engine/core/signal.h"
#include "engine/physics/static_body_2d.h"
#include "game/core/hit_info.h"
#include "game/enemies/enemy_feedback.h"
#include "game/enemies/enemy_reach.h"
#include "game/levels/juice_views.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"
#include "game/levels/telegraph_clock.h"
#include "game/levels/telegraphed.h"
#include "game/records/enemy_data.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class EnemyDrop;
class ShaderMaterial;
class SpriteLib;
class Sprite2D;

class EnemyBase : public StaticBody2D,
                  public Shootable,
                  public RoomPlaced,
                  public ShadowBody,
                  public HeroWatcher,
                  public Telegraphed {
public:
    static constexpr const char* GROUP = "enemies";
    // Shootable things the seeking weapons look through.
    static constexpr const char* TARGETS_GROUP = "targets";
    static constexpr float FLASH_TIME = 0.1f;
    // One parameter, "flash": 1.0 shows the sprite in its flash colour, 0.0 in its own.
    static constexpr const char* FLASH_SHADER = "game/fx/shaders/sprite_flash.frag";
    static constexpr Color DEFAULT_SPLASH = Color::from_rgba8(0x5a, 0x4a, 0x8a);
    static constexpr Color FLASH_COLOR = Color::from_rgba8(0xff, 0xf6, 0xd0);
    // The hero's box shrinks by this on every side before contact is tested (24x40 becomes 20x36).
    static constexpr float CONTACT_INSET = 2.0f;
    // Loot: where a paint drop lands (the hero's varnishes raise the chances, LevelHero::*_drop_luck).
    static constexpr float PAINT_DROP_OFFSET_X = 8.0f;
    static constexpr const char* LOOT_LARGE = "large";
    static constexpr const char* LOOT_SMALL = "small";
    static constexpr const char* LOOT_NONE = "none";

    explicit EnemyBase(std::string name = "Enemy");
    ~EnemyBase() override;

    // --- what the room gives before the enemy enters the tree ---
    // The tuning record; when none is given the set-up loads the kind's own, else the defaults.
    std::shared_ptr<const EnemyData> data;
    WeakRef<LevelHero> player;
    // Whether a level point lies in solid tiles; may be empty.
    SolidProbe solid_probe;
    // Loot rolls draw from it, and so may a kind; the room seeds it from the room and the enemy's place.
    Rng rng;
    // Level y of the line the feet stand on; NaN when not given.
    float stand_on_y = std::numeric_limits<float>::quiet_NaN();
    // The game as the enemy reaches it: sounds, reduced motion, the hero's saved varnishes.
    LevelServicesPtr services = LevelServices::none();
    // Where the hit and death feedback goes.
    EnemyFeedbackPtr feedback = EnemyFeedback::juice();

    // --- state ---
    // Current health; may fall below 0.
    int health = 3;
    int max_health = 3;
    int contact_damage = 2;
    Vec2 size{20.0f, 16.0f};
    // The sprite child, made on first use by the sprite operations; null before.
    Sprite2D* sprite = nullptr;
    std::string sprite_key;
    // Scale on top of the manifest's; a kind sets it before its first sprite is made.
    float sprite_scale = 1.0f;
    // Opacity given to the sprite each step (bosses fade with it).
    float sprite_alpha = 1.0f;

    // The warning before an attack of a kind that telegraphs: the record's warning time (at least the
    // kind's least), taken at set-up.
    float warning_time = 0.5f;

    // At death, before any effect.
    Signal<EnemyBase*> died;
    // On each hit that counted.
    Signal<const HitInfo&> damaged;

    // --- the hit interface ---
    // False from the first step of die on.
    bool alive() const override { return alive_; }
    bool can_be_hurt() const override { return true; }
    // The hit reaction; true when the hit counted.
    bool take_hit(const HitInfo& hit) override;
    // What a hit takes off health.
    virtual int damage_for(const HitInfo& hit) const { return hit.damage; }
    // The body box in level coordinates.
    virtual Rect2 rect() const;
    // Contact damage is dealt only while this answers true.
    virtual bool contact_active() const { return true; }
    bool is_flashing() const { return flash_ > 0.0f; }
    // Whether the hurt flash shows: not under reduced motion, which switches flashes off.
    bool shows_flash() const { return is_flashing() && !reduce_motion(); }
    // The death: splash, loot, feedback, then the enemy frees itself at the end of the frame. Once.
    virtual void die();
    // The telegraph contract: a warning runs while the kind's telegraph clock does; the enemy sounds
    // its own onsets, so the watcher leaves it be.
    bool is_warning() const override { return telegraph_.running(); }
    const char* warning_sound() const override { return nullptr; }
    // How far through its warning the enemy is, 0 to 1, 0 outside it.
    float warning_progress() const;
    // Seconds into the attack cycle of a kind that runs one.
    float cycle_clock() const { return cycle_clock_; }
    virtual Color splash_color() const { return DEFAULT_SPLASH; }
    // Where it can hurt the hero from the place it was put, from its record and the room's cells
    // (set up, before its first step): its body where it stands unless the kind says more.
    virtual EnemyReach reach() const;
    // Once set up where its room put it: why it could never do its work there, or "" when it can. A
    // kind that stands needs ground under its feet; kinds with other needs add theirs.
    virtual std::string placement_fault() const;
    // The health-drop roll: LOOT_LARGE, LOOT_SMALL or LOOT_NONE, one draw from rng.
    virtual std::string roll_loot();

    void placed(LevelRoom& room, const Placement& placement) override;
    void enter_tree() override;
    void physics_process(double dt) override;

protected:
    // The packaged path of the kind's record ("game/enemies/data/gotero.json"); empty for none.
    virtual std::string data_path() const { return {}; }
    // Health, contact damage and size from the record.
    virtual void apply_data();
    // The set-up, run once on first entering the tree.
    virtual void setup();
    // One fixed step of the kind, while alive.
    virtual void tick(float /*dt*/) {}
    // True only when the solid probe is set and answers true.
    virtual bool solid(Vec2 level_point) const;

    // Makes the sprite child "Sprite" with the flash material, then shows `key`. Without a pivot the
    // sprite follows the key's manifest pivot kind; with one it sits there for good.
    virtual void setup_sprite(const std::string& key, std::optional<Vec2> pivot = std::nullopt);
    // Switches the sprite to another key, keeping its mirroring.
    virtual void set_sprite(const std::string& key);
    // Where the sprite sits for a key's "pivot_kind": feet, top, else the centre.
    virtual Vec2 pivot_position(const std::string& key) const;
    // Enemy art faces left: facing right mirrors it.
    virtual void face_sprite(bool face_right);
    // Shows a pose (making the sprite on first use); a key the manifest lacks shows nothing.
    virtual void show_pose(const std::string& key, bool face_right = false);
    // Flash and opacity, after tick and the contact check.
    virtual void update_visual();
    // Contact damage to the hero while the boxes overlap.
    virtual void check_contact();
    // Spawns the loot into `parent`.
    virtual void drop_loot(Node& parent);
    // The kind's shot moving at `velocity`: a drop of the record's shot damage that hurts the hero
    // and stops on the room's solids. The kind gives it its look, then sends it with `launch`.
    std::unique_ptr<EnemyDrop> make_drop(Vec2 velocity) const;
    // Adds `drop` beside the enemy under its parent, `offset` from its position; lost without one.
    void launch(std::unique_ptr<EnemyDrop> drop, Vec2 offset = {});
    // For kinds that attack once per cooldown while the hero is in range: the cycle's clock runs in
    // range and starts afresh out of it, and its last `warning_time` seconds are the warning. True on
    // the step the cycle ends, when the kind attacks.
    bool run_cycle(float dt, bool in_range);
    // How far a hovering kind is, `age` seconds in, from its anchor on its figure of eight (the
    // record's sway period and amplitude).
    Vec2 figure_eight(float age) const;
    // --- the warning before an attack, for kinds that telegraph ---
    // In the kind's set-up: joins "telegraphed" and takes the record's warning time, at least `least`.
    void telegraphs(float least = 0.0f);
    // Begins a warning: its clock at 0, and its sound once when the hero can hear it.
    void begin_warning();
    // Runs the warning; true on the step it has lasted `warning_time`, and it is then over.
    bool warning_ran(float dt) { return telegraph_.run(dt, warning_time); }
    // Calls a warning off.
    void end_warning() { telegraph_.end(); }
    // For a warning that the kind's own cycle decides: begins, runs and ends it with `now`.
    void follow_warning(bool now, float dt);
    // Seconds into the current (or last) warning.
    float warning_elapsed() const { return telegraph_.elapsed(); }
    // The flash colour while the flash runs, else `color` (for parts a kind draws itself).
    virtual Color flash_color(Color color) const { return shows_flash() ? FLASH_COLOR : color; }

    // The sprite library of the enemy's game (an empty one outside a game).
    const SpriteLib& sprites() const;
    bool reduce_motion() const { return services->reduce_motion(); }
    // The hero when it still exists.
    LevelHero* hero() const { return player.get(); }

    // What the feedback effects read: the box under the shadow, the room's probe, the hero.
    Vec2 shadow_size() const override { return size; }
    SolidProbe shadow_probe() const override { return solid_probe; }
    Node* watched_hero() const override { return player.get(); }
    // The material the sprite flashes with; null before the sprite exists.
    ShaderMaterial* flash_material() const { return flash_material_.get(); }
    // For kinds that replace take_hit, die or a reset whole: the hurt flash and the end of life.
    void start_flash() { flash_ = FLASH_TIME; }
    void stop_flash() { flash_ = 0.0f; }
    void mark_dead() { alive_ = false; }

private:
    bool warning_heard() const;

    bool alive_ = true;
    bool set_up_ = false;
    float flash_ = 0.0f;
    bool auto_pivot_ = true;
    std::shared_ptr<ShaderMaterial> flash_material_;
    TelegraphClock telegraph_;
    // The attack cycle, for kinds that run one.
    bool cycling_ = false;
    float cycle_clock_ = 0.0f;
};

}  // namespace kelvo
