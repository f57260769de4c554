#pragma once
// Player: the hero. A kinematic body with a 24x40 box centred on its position that runs, jumps
// (coyote time, jump buffer, jump cut), slides down and kicks off walls, dashes, gets nudged past
// ceiling corners and over ledge lips, takes damage, dies and respawns at its checkpoint, and carries
// its loadout of pigments, paint, capa pieces and varnishes. Every number comes from its tuning
// record unless it is a constant below.
//
// The class is split by concern: player.cpp (creation and the order of the fixed step),
// player_movement.cpp, player_health.cpp, player_loadout.cpp and player_attacks.cpp.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "game/core/player_input.h"
#include "game/levels/juice_views.h"
#include "game/levels/level_hero.h"
#include "game/levels/rewindable.h"
#include "game/records/player_tuning.h"
#include "game/weapons/shootable.h"

namespace kelvo {

class BarnizNode;
class GameState;
struct HitInfo;
class Node2D;
struct PigmentData;

class Player : public LevelHero, public Rewindable, public HeroView, public ShadowBody {
public:
    static constexpr uint32_t LAYER_PLAYER = layers::HERO;
    static constexpr uint32_t MASK_WORLD = layers::SOLID_WORLD;
    // Shootable bodies the melee swing searches.
    static constexpr uint32_t MASK_TARGETS = layers::SHOOTABLE;
    static constexpr uint32_t MASK_HAZARDS = layers::SPIKES;
    static constexpr uint32_t MASK_CHECKPOINTS = layers::CHECKPOINTS;
    // The most paint held per pigment.
    static constexpr int PAINT_MAX = 28;
    // Air dashes restored at least on every floor or wall contact.
    static constexpr int AIR_DASHES = 1;
    // "veladura_cuerpo": dodge invulnerability given at a dash start, and the least time between two.
    static constexpr float VELADURA_DODGE_TIME = 0.18f;
    static constexpr float VELADURA_DODGE_CD = 0.75f;
    // "veladura_brazos": slower wall slide, longer wall coyote time.
    static constexpr float VELADURA_WALL_SLIDE_SCALE = 0.55f;
    static constexpr float VELADURA_WALL_COYOTE_BONUS = 0.05f;
    // How far below its body a standing hero looks for floor to stay on.
    static constexpr float FLOOR_SNAP = 6.0f;
    // The world poll's box: SIZE less 4 px each way, so grazing an area's edge does not count.
    static constexpr Vec2 POLL_SIZE{20.0f, 36.0f};
    static constexpr const char* BASE_PIGMENT = "base";

    enum class State { GROUND, AIR, WALL_SLIDE, DASH, HURT };

    Player();
    ~Player() override;

    // --- movement ---
    // Floor contact after the last move.
    bool on_floor() const { return floor_; }
    // The wall coyote timer is running (not the raw contact).
    bool touching_wall() const { return wall_t_ > 0.0f; }
    // Side of the last touched wall: -1 left, 1 right, 0 before any.
    int wall_side() const { return wall_dir_; }
    bool is_wall_sliding() const { return state == State::WALL_SLIDE; }
    // 2 with legs and head, 1 with either, else 0 (legs: the field, the tuning flag or the piece).
    int max_air_dashes() const;
    bool can_air_dash() const { return max_air_dashes() > 0; }

    // --- health ---
    // Every harm goes through here. False when refused (invulnerable or frozen).
    bool take_damage(int amount, float from_x) override;
    // A hit record turned into take_damage, from the source's x when it is a 2D node.
    bool take_hit(const HitInfo& info);
    // Raises health up to the maximum; returns the rise.
    int heal(int amount) override;
    // Back to the checkpoint, standing still, briefly invulnerable, with no input window left open.
    void respawn();
    // The pit rescue's point becomes `level_point` (a room's entry when the hero enters the room).
    void restart_rescue_at(Vec2 level_point) override;
    void raise_invulnerability(float seconds) override { iframes = std::max(iframes, seconds); }
    bool in_hurt_state() const override { return state == State::HURT; }
    float run_speed() const override { return tuning ? tuning->run_speed : PlayerTuning{}.run_speed; }
    bool is_invulnerable() const { return iframes > 0.0f || dodge_iframes_ > 0.0f; }
    bool is_dodge_phasing() const { return dodge_iframes_ > 0.0f; }
    int max_health() const { return tuning ? tuning->max_health : PlayerTuning{}.max_health; }
    // Below the maximum, so a life drop would heal.
    bool is_hurt() const override { return health < max_health(); }
    // The maximum without varnishes.
    int base_max_health() const { return base_max_health_; }

    // --- loadout: pigments and paint ---
    bool has_pigment(std::string_view id) const;
    int paint_of(std::string_view id) const;
    // Stores the amount kept within 0..PAINT_MAX, owned or not, and announces it.
    void set_paint(const std::string& id, int amount);
    // Paint to the current pigment (to the emptiest one while "base" is current); returns what was added.
    int add_paint(int amount) override;
    // Some owned pigment other than "base" is below PAINT_MAX.
    bool needs_paint() const override;
    void set_pigment(const std::string& id);
    // Steps through the owned pigments, wrapping at both ends.
    void cycle_pigment(int step);
    // Adds a pigment (or refills an owned one); does not select it.
    void grant_pigment(const std::string& id) override;
    // Stores the water's factors in move_scale and gravity_scale.
    void set_water_scales(float move, float gravity) override {
        move_scale = move;
        gravity_scale = gravity;
    }
    void set_move_scale(float move) override { move_scale = move; }

    // --- loadout: capa pieces and varnishes ---
    bool has_capa_piece(std::string_view id) const;
    void grant_capa_piece(const std::string& id) override;
    bool has_barniz(std::string_view id) const override;
    // At most three; a fourth or a repeat is ignored.
    void equip_barniz(const std::string& id) override;
    void unequip_barniz(const std::string& id);
    // The equipped varnishes from the saved progress (the pause menu calls it after each change).
    void sync_barnices_from_state(const GameState& gs);
    // Pigments, pieces and varnishes from the saved progress; called before the hero enters the tree.
    void load_progress(const GameState& gs);
    // The tuning record, made private to this hero first if it is shared; for the maximum-health bonus.
    PlayerTuning& writable_tuning();
    // Makes the maximum health the base plus the bonuses of the active varnish effects; health rises
    // by a rise and stays within a lower maximum.
    void bring_max_health_in_line();

    // --- varnish effects (BarnizNode children) ---
    // An effect node entering and leaving the hero.
    void loadout_node_entered(Node& node) override;
    void loadout_node_exited(Node& node) override;
    // The effect node carrying the varnish, or null.
    BarnizNode* effect_of(std::string_view barniz_id) const;
    // A query of the active effects, summed (bonuses) or multiplied (factors); 0 and 1 with none.
    float effects_sum(float (BarnizNode::*query)() const) const;
    int effects_sum(int (BarnizNode::*query)() const) const;
    float effects_product(float (BarnizNode::*query)() const) const;
    float life_drop_luck() const override;
    float paint_drop_luck() const override;
    bool pulls_drops() const override;

    // --- attacks ---
    // 0 while not charging; 1 from charge_t1, 2 from charge_t2.
    int charge_level() const;
    // Paint-gun shots of level 0 still in the level (the ones max_active_shots limits).
    int active_drops() const;
    // A swing runs and its hit box is live (both ends of the active time included).
    bool swing_hitbox_active() const;
    // Seconds into the running swing over its duration, within 0..1.
    float swing_progress() const;
    // The running swing (air swing, or ground swing `swing_index`) hit box size, offset and length.
    Vec2 swing_hitbox_size() const;
    Vec2 swing_hitbox_offset() const;
    float swing_duration() const;
    // The heavy swings (third ground swing, air swing) of a hero wearing "impasto_piernas".
    bool swing_is_heavy() const;
    // The record of `id`, or of the current pigment for an empty id; null when unknown.
    std::shared_ptr<const PigmentData> pigment_data(std::string_view id = {}) const;
    // The paint one shot of the record costs: 0 when free, one less with "impasto_cabeza", at least 1.
    int effective_paint_cost(const PigmentData* data) const;

    // --- timers read by effect nodes and tests ---
    float dash_cooldown_left() const { return dash_cd_; }
    void set_dash_cooldown_left(float s) { dash_cd_ = s < 0.0f ? 0.0f : s; }
    float dodge_cooldown_left() const { return dodge_cd_; }
    void set_dodge_cooldown_left(float s) { dodge_cd_ = s < 0.0f ? 0.0f : s; }
    float coyote_left() const { return coyote_; }
    float jump_buffer_left() const { return jump_buf_; }
    float wall_lock_left() const { return wall_lock_; }
    float hurt_left() const { return hurt_t_; }
    bool safe_known() const { return safe_known_; }

    // --- rewinding (player_rewind.cpp) ---
    // Movement, timers, health and the swing and charge in progress; the loadout and shots already
    // in flight are not part of it.
    void save_state(RewindTape& tape) const override;
    void load_state(RewindTape::Reader& in) override;

    void enter_tree() override;
    void ready() override;
    void physics_process(double dt) override;

    // --- what the feedback effects read ---
    std::string_view held_pigment() const override { return current_pigment; }
    bool keeps_paint() const override { return true; }
    int paint_for(std::string_view id) const override { return paint_of(id); }
    void set_paint_for(const std::string& id, int amount) override { set_paint(id, amount); }
    std::string_view pigment_in_hand() const override { return current_pigment; }
    bool action_just_pressed(const std::string& action) const override { return input && input->just_pressed(action); }
    Node2D& hero_node() override { return *this; }
    Motion hero_motion() const override { return static_cast<Motion>(state); }
    Vec2 hero_velocity() const override { return velocity(); }
    int hero_facing() const override { return facing; }
    int hero_wall_side() const override { return wall_side(); }
    bool hero_on_floor() const override { return on_floor(); }
    bool hero_swinging() const override { return swing_active; }
    bool hero_charging() const override { return charging; }
    float hero_charge_time() const override { return charge_t; }
    float hero_full_charge_time() const override { return tuning ? tuning->charge_t2 : PlayerTuning{}.charge_t2; }
    int hero_charge_level() const override { return charge_level(); }
    Signal<int>& shot_signal() override { return shot_fired; }
    Signal<>& dash_signal() override { return dashed; }
    Signal<int>& hurt_signal() override { return hurt_taken; }
    Signal<>& respawn_signal() override { return respawned; }
    Signal<>* death_signal() override { return &died; }
    bool knows_floor() const override { return true; }
    bool shadow_on_floor() const override { return on_floor(); }
    // --- what the painting mechanics set (springs, pools, vines, stomps) ---
    void enter_air() override { state = State::AIR; }
    int air_dashes() const override { return air_dashes_left; }
    void set_air_dashes(int count) override { air_dashes_left = count; }
    void set_dash_momentum(bool kept) override { dash_momentum = kept; }
    float run_scale() const override { return move_scale; }

    // --- fields (written by the level, zones and props as the class comment says) ---
    // Shared record; may be set before the hero enters the tree, else the packaged one is used.
    std::shared_ptr<const PlayerTuning> tuning;
    // Where every button is read; the live source when none was set before entering the tree.
    std::unique_ptr<PlayerInput> input;
    State state = State::AIR;
    // Factor on the running target speed, and on gravity (water and other slowing zones).
    float move_scale = 1.0f;
    float gravity_scale = 1.0f;
    int air_dashes_left = AIR_DASHES;
    // Dash speed kept after jumping out of a dash.
    bool dash_momentum = false;
    // The drawing node; made as the child "Visual" when none was set.
    WeakRef<Node2D> visual;
    // The ink of his outline: the painting's play ink, set by the level before he enters it, so that
    // he parts from a dark painting (the gallery's violets) as the others part from a light one.
    Color outline_ink = DEFAULT_OUTLINE_INK;
    static constexpr Color DEFAULT_OUTLINE_INK = Color::from_rgba8(0x0d, 0x0a, 0x29);
    // The look his body takes on in the invulnerable blink: the painting's, set by the level like his
    // ink; a pale cream unless a pale painting asks for a dark one.
    Color blink_color = DEFAULT_BLINK_COLOR;
    static constexpr Color DEFAULT_BLINK_COLOR{1.0f, 0.96f, 0.86f};

    // Attacks: the shooting and melee steps read and write these.
    bool charging = false;
    float charge_t = 0.0f;
    bool swing_active = false;
    int swing_index = 0;
    float swing_t = 0.0f;
    bool swing_air = false;
    int64_t swing_id = 0;

    int health = 0;
    float iframes = 0.0f;
    // The pit rescue of this life is spent.
    bool rescue_used = false;
    // The hero's position on the last firm floor.
    Vec2 last_safe_pos;

    std::vector<std::string> pigments{BASE_PIGMENT};
    std::string current_pigment = BASE_PIGMENT;
    std::map<std::string, int, std::less<>> paint;
    std::vector<std::string> capa_pieces;
    // The air dash is granted; counts as holding "veladura_piernas".
    bool air_dash_enabled = false;
    std::vector<std::string> barnices;

    // --- signals ---
    Signal<int, int> health_changed;
    Signal<int> hurt_taken;
    Signal<int> shot_fired;
    Signal<int, bool> swing_started;
    Signal<> jumped;
    Signal<> wall_jumped;
    Signal<> dashed;
    Signal<const std::string&> pigment_changed;
    Signal<const std::string&, int, int> paint_changed;
    Signal<const std::string&> empty_shot;
    Signal<> pit_rescued;

private:
    const PlayerTuning& t() const { return *tuning; }

    // player_movement.cpp
    void timers(float dt);
    void control_step(float dt);
    void run_and_brake(Vec2& v, float dir, float dt) const;
    void floor_jump(Vec2& v);
    void wall_jump(Vec2& v);
    void start_dash(Vec2& v, float dir);
    void assists(float dt);
    void hurt_step(float dt);
    void after_move();

    // player_attacks.cpp
    void weapons_step(float dt);
    void shooting_step(float dt);
    void melee_step(float dt);
    void fire_shot(int level);
    void fire_pigment_weapon();
    void start_swing(int index, bool air);
    void swing_hit_check();

    // player_health.cpp
    int mitigate(int amount) const;
    void cancel_actions();
    // Clears the jump buffer, the coyote times, the wall memory and the other input windows.
    void forget_inputs();
    void die();
    void world_poll();
    bool try_pit_rescue();
    bool firm_floor() const;

    // player_loadout.cpp
    // Makes the effect node of an equipped varnish (through the game's class registry).
    void ensure_effect_node(const std::string& barniz_id);
    void add_effect(BarnizNode* effect);
    void remove_effect(BarnizNode* effect);

    bool floor_ = false;
    bool wall_ = false;
    float dir_ = 0.0f;
    float coyote_ = 0.0f;
    float jump_buf_ = 0.0f;
    float wall_t_ = 0.0f;
    int wall_dir_ = 0;
    float wall_lock_ = 0.0f;
    float dash_t_ = 0.0f;
    float dash_cd_ = 0.0f;
    int dash_dir_ = 1;
    int momentum_dir_ = 1;

    bool swing_queued_ = false;
    float combo_t_ = 0.0f;
    int combo_next_ = 0;
    bool swing_shockwave_emitted_ = false;
    StruckSet swing_hits_;
    std::vector<WeakRef<Node>> shots_;

    float dodge_iframes_ = 0.0f;
    float dodge_cd_ = 0.0f;
    float hurt_t_ = 0.0f;
    bool safe_known_ = false;

    int base_max_health_ = PlayerTuning{}.max_health;
    std::shared_ptr<PlayerTuning> own_tuning_;
    std::vector<WeakRef<BarnizNode>> effects_;
};

}  // namespace kelvo
