#pragma once
// EnemyData: the tuning of one kind of enemy, with the values an enemy falls back on when its record
// is missing. The common enemies keep theirs in game/enemies/data under the enemy's file name;
// painting modules keep theirs beside their enemies. Lengths in px, times in seconds, fields ending
// in "_tiles" in 16-px tiles. Records are shared read-only; a kind that needs a variant copies one.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace kelvo {

struct EnemyData {
    static constexpr const char* RECORD_TYPE = "EnemyData";

    // Name of the kind; the boss contract fills it from its boss record.
    std::string display_name = "Enemigo";
    // Starting and greatest health.
    int health = 3;
    // Damage for touching the hero; 0 or less switches contact damage off.
    int contact_damage = 2;
    // The body box, centred on the enemy's position.
    Vec2 size{20.0f, 16.0f};
    // Walking speed in px/s; the leaper's greatest horizontal jump speed.
    float speed = 40.0f;
    // The warning before an attack.
    float warning_time = 0.5f;
    // Rest between attacks, or the length of one attack cycle (each kind says which).
    float cooldown = 2.0f;
    // Horizontal distance within which the hero sets off an attack.
    float trigger_radius_tiles = 4.0f;
    // Vertical reach below the ceiling dropper.
    float trigger_range_y_tiles = 12.0f;
    // Damage of each enemy shot.
    int shot_damage = 2;
    // Speed of aimed shots in px/s.
    float shot_speed = 130.0f;
    // Horizontal and vertical half-range of a hovering enemy's sway, and its period.
    Vec2 sway_amplitude{40.0f, 10.0f};
    float sway_period = 3.0f;
    // Straight-line distance to the hero within which a shooter's cycle runs.
    float shoot_range = 288.0f;
    // Chances of a small and of a large health drop at death.
    float drop_small_chance = 0.2f;
    float drop_large_chance = 0.05f;
    // Chance of a paint drop at death, only while the hero needs paint.
    float paint_drop_chance = 0.35f;
    // Flight time and gravity (px/s²) of the leaper's aimed jump.
    float jump_time = 0.7f;
    float jump_gravity = 900.0f;
    // Shots in one fan and the angle between neighbours, in degrees.
    int fan_count = 3;
    float fan_degrees = 22.0f;
    // The diver's swoop and its flight back to the perch.
    float dive_time = 0.7f;
    float return_time = 1.1f;
    // Vertical reach below the diver and the jellyfish.
    float look_range_tiles = 8.0f;

    // The record at `path` (a file path). Null when the file is missing, silently; null after one
    // Spanish line naming the file when it is malformed or a record of another type. A field of the
    // wrong kind, or a number outside what the enemies can run on (a sway period of 0, a jump of no
    // time), keeps its default with one warning naming the file and the field.
    static std::shared_ptr<const EnemyData> load(const std::string& path);
    // The same reading of text in memory; `where` names it in log lines.
    static std::shared_ptr<const EnemyData> parse(const std::string& text, const std::string& where);
};

}  // namespace kelvo
