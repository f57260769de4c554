#pragma once
// PlayerTuning: every number of the hero's movement, attacks and damage, with the values the game
// falls back on when the packaged record "player_tuning.json" is missing or unreadable. Units: px,
// seconds, px/s for speeds, px/s² for accelerations.
//
// Records are shared (std::shared_ptr<const PlayerTuning>): the packaged one is loaded once and
// handed to every hero; a hero that must change its record works on a private copy.

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace kelvo {

struct PlayerTuning {
    // The packaged record, under the packaged root.
    static constexpr const char* RECORD_PATH = "game/player/player_tuning.json";
    static constexpr const char* RECORD_TYPE = "PlayerTuning";
    // Ground swings in the melee combo; each melee list holds one entry per swing.
    static constexpr int COMBO_SWINGS = 3;

    // --- Run ---
    float run_speed = 150.0f;
    float ground_accel = 1500.0f;
    float ground_friction = 1900.0f;
    float air_accel = 1300.0f;
    float air_friction = 500.0f;

    // --- Jump ---
    float gravity = 1100.0f;
    float fall_gravity_multiplier = 1.3f;
    float max_fall_speed = 420.0f;
    float jump_velocity = 360.0f;
    float jump_cut_multiplier = 0.5f;
    float coyote_time = 0.1f;
    float jump_buffer = 0.1f;
    // Largest sideways nudge, in whole px, past a ceiling corner while rising; 0 switches it off.
    float corner_correction = 6.0f;
    // Largest upward nudge, in whole px, over a ledge lip while moving sideways in the air.
    float ledge_assist = 6.0f;

    // --- Wall ---
    float wall_slide_speed = 60.0f;
    float wall_coyote = 0.08f;
    // Horizontal speed away from the wall, upward speed.
    Vec2 wall_jump_velocity{190.0f, 320.0f};
    // Seconds after a wall jump in which horizontal input, turning and the jump cut are ignored.
    float wall_kick_lock = 0.15f;

    // --- Dash ---
    float dash_speed = 270.0f;
    float dash_time = 0.18f;
    // Counted from the end of the dash.
    float dash_cooldown = 0.25f;
    bool air_dash_enabled = false;

    // --- Paint gun ("Pincel-cañón") ---
    float shot_speed = 340.0f;
    float shot_lifetime = 1.2f;
    int max_active_shots = 3;
    float charge_t1 = 0.45f;
    float charge_t2 = 1.1f;
    // Damage by charge level 0, 1, 2.
    std::array<int, 3> shot_damage{1, 2, 4};

    // --- Melee combo ("Espátula de luz"), one entry per ground swing ---
    std::array<float, COMBO_SWINGS> melee_duration{0.3f, 0.3f, 0.45f};
    std::array<float, COMBO_SWINGS> melee_active_from{0.06f, 0.06f, 0.1f};
    std::array<float, COMBO_SWINGS> melee_active_to{0.16f, 0.16f, 0.26f};
    std::array<int, COMBO_SWINGS> melee_damage{1, 1, 2};
    std::array<Vec2, COMBO_SWINGS> melee_hitbox_size{Vec2{30, 28}, Vec2{32, 30}, Vec2{44, 38}};
    // Centre of the hit box from the hero's centre; x is mirrored by the facing.
    std::array<Vec2, COMBO_SWINGS> melee_hitbox_offset{Vec2{24, -2}, Vec2{24, -2}, Vec2{28, -2}};
    std::array<float, COMBO_SWINGS> melee_lunge{50.0f, 50.0f, 90.0f};
    float combo_window = 0.25f;
    float air_melee_duration = 0.4f;
    float air_melee_active_from = 0.05f;
    float air_melee_active_to = 0.3f;
    int air_melee_damage = 1;
    Vec2 air_melee_hitbox_size{48.0f, 44.0f};
    Vec2 air_melee_hitbox_offset{4.0f, -2.0f};

    // --- Damage ---
    int max_health = 8;
    float hurt_time = 0.25f;
    float iframes_time = 1.2f;
    // Horizontal speed away from the attacker, upward speed.
    Vec2 hurt_knockback{110.0f, 170.0f};
    float blink_hz = 3.0f;
    float respawn_iframes = 1.0f;
    // How far below the room's bottom edge a fall counts as a pit.
    float pit_depth = 96.0f;
    int pit_damage = 2;

    // Reads a record file. Missing or unreadable: the defaults, with one Spanish log line naming the
    // file. A member of the wrong kind keeps its default, with a warning naming it.
    static PlayerTuning load(const std::string& path);
    // The same for text in memory; `where` names it in log lines.
    static PlayerTuning parse(const std::string& text, const std::string& where);
};

}  // namespace kelvo
