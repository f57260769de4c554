#include "game/records/enemy_data.h"

#include <cmath>

#include "engine/io/files.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const EnemyData> EnemyData::load(const std::string& path) {
    // A kind without a record of its own runs on the defaults, which is not worth a line.
    if (!files::exists(path)) return nullptr;
    auto j = RecordReader::read_typed(path, RECORD_TYPE);
    if (!j) return nullptr;
    auto d = std::make_shared<EnemyData>();
    RecordReader r(*j, path);
    r.text("display_name", d->display_name);
    r.integer("health", d->health);
    r.integer("contact_damage", d->contact_damage);
    r.vec2("size", d->size);
    r.real("speed", d->speed);
    r.real("warning_time", d->warning_time);
    r.real("cooldown", d->cooldown);
    r.real("trigger_radius_tiles", d->trigger_radius_tiles);
    r.real("trigger_range_y_tiles", d->trigger_range_y_tiles);
    r.integer("shot_damage", d->shot_damage);
    r.real("shot_speed", d->shot_speed);
    r.vec2("sway_amplitude", d->sway_amplitude);
    r.real("sway_period", d->sway_period);
    r.real("shoot_range", d->shoot_range);
    r.real("drop_small_chance", d->drop_small_chance);
    r.real("drop_large_chance", d->drop_large_chance);
    r.real("paint_drop_chance", d->paint_drop_chance);
    r.real("jump_time", d->jump_time);
    r.real("jump_gravity", d->jump_gravity);
    r.integer("fan_count", d->fan_count);
    r.real("fan_degrees", d->fan_degrees);
    r.real("dive_time", d->dive_time);
    r.real("return_time", d->return_time);
    r.real("look_range_tiles", d->look_range_tiles);
    r.report_unknown();
    return d;
}

}  // namespace kelvo
