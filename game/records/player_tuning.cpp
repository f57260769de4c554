/*
 * Builds the hero's tuning by starting from the default values and laying the fields of a record
 * over them. File and text both end in read_record, which hands each field to the reader by name,
 * accepts or refuses lists as a whole and lastly corrects max_health. When no record object is
 * obtained the plain defaults are returned, so a caller gets a full tuning either way and cannot
 * tell a failed read from the result alone.
 */
#include "game/records/player_tuning.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

using Json = RecordReader::Json;

// A list of exactly N entries; any bad entry or a wrong length keeps the whole default list, so a
// half-read combo never mixes stored and default swings.
template <class T, size_t N>
void list(RecordReader& r, std::string_view key, std::array<T, N>& out) {
    const Json* j = r.member(key);
    if (!j) return;
    // Entries are read into a copy, so out stays untouched until the last entry has passed.
    std::array<T, N> read = out;
    // Anything but an array of exactly N entries fails here; the loop tests ok first and so never
    // indexes it. For N = 3, a list of two or four values is refused.
    bool ok = j->is_array() && j->size() == N;
    for (size_t i = 0; ok && i < N; ++i) {
        const Json& e = (*j)[i];
        // The element type picks the branch at compile time, so only the matching conversion is
        // compiled for a given list. An int list refuses a fraction such as 1.5 and does not round
        // it.
        if constexpr (std::is_same_v<T, Vec2>) {
            auto v = RecordReader::vec2_of(e);
            ok = v.has_value();
            if (ok) read[i] = *v;
        } else if constexpr (std::is_same_v<T, int>) {
            ok = e.is_number_integer() && std::llabs(e.get<int64_t>()) < 2000000000;
            if (ok) read[i] = static_cast<int>(e.get<int64_t>());
        } else {
            auto v = RecordReader::real_of(e);
            ok = v.has_value();
            if (ok) read[i] = static_cast<T>(*v);
        }
    }
    if (ok)
        out = read;
    else
        r.bad_field(key, N == 3 ? "una lista de tres valores" : "una lista del largo debido");
}

PlayerTuning read_record(const Json& object, const std::string& where) {
    PlayerTuning t;
    RecordReader r(object, where);
    r.real("run_speed", t.run_speed);
    r.real("ground_accel", t.ground_accel);
    r.real("ground_friction", t.ground_friction);
    r.real("air_accel", t.air_accel);
    r.real("air_friction", t.air_friction);

    r.real("gravity", t.gravity);
    r.real("fall_gravity_multiplier", t.fall_gravity_multiplier);
    r.real("max_fall_speed", t.max_fall_speed);
    r.real("jump_velocity", t.jump_velocity);
    r.real("jump_cut_multiplier", t.jump_cut_multiplier);
    r.real("coyote_time", t.coyote_time);
    r.real("jump_buffer", t.jump_buffer);
    r.real("corner_correction", t.corner_correction);
    r.real("ledge_assist", t.ledge_assist);

    r.real("wall_slide_speed", t.wall_slide_speed);
    r.real("wall_coyote", t.wall_coyote);
    r.vec2("wall_jump_velocity", t.wall_jump_velocity);
    r.real("wall_kick_lock", t.wall_kick_lock);

    r.real("dash_speed", t.dash_speed);
    r.real("dash_time", t.dash_time);
    r.real("dash_cooldown", t.dash_cooldown);
    r.flag("air_dash_enabled", t.air_dash_enabled);

    r.real("shot_speed", t.shot_speed);
    r.real("shot_lifetime", t.shot_lifetime);
    r.integer("max_active_shots", t.max_active_shots);
    r.real("charge_t1", t.charge_t1);
    r.real("charge_t2", t.charge_t2);
    list(r, "shot_damage", t.shot_damage);

    // Each list is accepted or refused by itself: a bad melee_damage keeps its default while a
    // good melee_duration still comes from the record.
    list(r, "melee_duration", t.melee_duration);
    list(r, "melee_active_from", t.melee_active_from);
    list(r, "melee_active_to", t.melee_active_to);
    list(r, "melee_damage", t.melee_damage);
    list(r, "melee_hitbox_size", t.melee_hitbox_size);
    list(r, "melee_hitbox_offset", t.melee_hitbox_offset);
    list(r, "melee_lunge", t.melee_lunge);
    r.real("combo_window", t.combo_window);
    r.real("air_melee_duration", t.air_melee_duration);
    r.real("air_melee_active_from", t.air_melee_active_from);
    r.real("air_melee_active_to", t.air_melee_active_to);
    r.integer("air_melee_damage", t.air_melee_damage);
    r.vec2("air_melee_hitbox_size", t.air_melee_hitbox_size);
    r.vec2("air_melee_hitbox_offset", t.air_melee_hitbox_offset);

    r.integer("max_health", t.max_health);
    r.real("hurt_time", t.hurt_time);
    r.real("iframes_time", t.iframes_time);
    r.vec2("hurt_knockback", t.hurt_knockback);
    r.real("blink_hz", t.blink_hz);
    r.real("respawn_iframes", t.respawn_iframes);
    r.real("pit_depth", t.pit_depth);
    r.integer("pit_damage", t.pit_damage);
    // Comes after the reads, so a new field needs its read above this line.
    r.report_unknown();

    // A hero with no health would die in a loop; such a record is a data error, not a design.
    if (t.max_health < 1) {
        log_warning("%s: «max_health» debe ser al menos 1; se usa %d.", where.c_str(), PlayerTuning{}.max_health);
        // A stored 0 or -5 is replaced by the default and not raised to 1.
        t.max_health = PlayerTuning{}.max_health;
    }
    return t;
}

}  // namespace

PlayerTuning PlayerTuning::load(const std::string& path) {
    std::optional<Json> j = RecordReader::read_typed(path, RECORD_TYPE);
    if (!j) return PlayerTuning{};
    return read_record(*j, path);
}

PlayerTuning PlayerTuning::parse(const std::string& text, const std::string& where) {
    std::optional<Json> j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    if (!j) return PlayerTuning{};
    return read_record(*j, where);
}

}  // namespace kelvo
