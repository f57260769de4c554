/*
 * Turns an enemy's JSON record into a shared, read-only EnemyData. Reading a file and reading text
 * in memory differ only in how the JSON is obtained and its record type checked; both then go
 * through read_record, which lays the written fields over the member defaults. A null result means
 * there was no usable record, while a bad single field does not cost the rest.
 */
#include "game/records/enemy_data.h"

#include "engine/io/files.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

// The object starts with the defaults and each call names a JSON key, the member it fills and the
// range allowed for it. A new tuning field needs a line here as well as its member, or records
// cannot set it.
std::shared_ptr<const EnemyData> read_record(const RecordReader::Json& j, const std::string& where) {
    auto d = std::make_shared<EnemyData>();
    RecordReader r(j, where);
    r.text("display_name", d->display_name);
    r.integer("health", d->health, range::HEALTH);
    r.integer("contact_damage", d->contact_damage, range::DAMAGE);
    r.vec2("size", d->size, range::SIZE);
    r.real("speed", d->speed, range::PACE);
    r.real("warning_time", d->warning_time, range::WARNING);
    r.real("cooldown", d->cooldown, range::TIME);
    r.real("trigger_radius_tiles", d->trigger_radius_tiles, range::TILES);
    r.real("trigger_range_y_tiles", d->trigger_range_y_tiles, range::TILES);
    r.integer("shot_damage", d->shot_damage, range::DAMAGE);
    r.real("shot_speed", d->shot_speed, range::SPEED);
    r.vec2("sway_amplitude", d->sway_amplitude, range::LENGTH);
    r.real("sway_period", d->sway_period, range::TIME);
    r.real("shoot_range", d->shoot_range, range::LENGTH);
    r.real("drop_small_chance", d->drop_small_chance, range::FRACTION);
    r.real("drop_large_chance", d->drop_large_chance, range::FRACTION);
    r.real("paint_drop_chance", d->paint_drop_chance, range::FRACTION);
    r.real("jump_time", d->jump_time, range::TIME);
    r.real("jump_gravity", d->jump_gravity, range::GRAVITY);
    r.integer("fan_count", d->fan_count, range::SOME);
    r.real("fan_degrees", d->fan_degrees, range::DEGREES);
    r.real("dive_time", d->dive_time, range::TIME);
    r.real("return_time", d->return_time, range::TIME);
    r.real("look_range_tiles", d->look_range_tiles, range::TILES);
    // Comes last, once each known key has been asked for.
    r.report_unknown();
    return d;
}

}  // namespace

std::shared_ptr<const EnemyData> EnemyData::load(const std::string& path) {
    // A kind without a record of its own runs on the defaults, which is not worth a line.
    if (!files::exists(path)) return nullptr;
    auto j = RecordReader::read_typed(path, RECORD_TYPE);
    // The path doubles as the name shown in log lines about single fields.
    return j ? read_record(*j, path) : nullptr;
}

std::shared_ptr<const EnemyData> EnemyData::parse(const std::string& text, const std::string& where) {
    // The list of accepted types holds just this one, so text is held to the same record type as a
    // file.
    auto j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    return j ? read_record(*j, where) : nullptr;
}

}  // namespace kelvo
