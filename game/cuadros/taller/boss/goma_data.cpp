#include "game/cuadros/taller/boss/goma_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const GomaData> GomaData::make_default() {
    auto d = std::make_shared<GomaData>();
    d->display_name = "La Goma";
    d->max_health = 24;
    d->contact_damage = 3;
    d->size = Vec2{46.0f, 32.0f};
    d->phases = {BossPhase{1.0f, {"embestida", "borrado"}}, BossPhase{0.5f, {"embestida", "borrado", "virutas"}}};
    return d;
}

void GomaData::read_own(RecordReader& r) {
    r.real("charge_warning", charge_warning);
    r.real("charge_retreat", charge_retreat);
    r.real("charge_speed", charge_speed);
    r.real("bump_stun", bump_stun);
    r.real("crouch_time", crouch_time);
    r.real("jump_time", jump_time);
    r.real("jump_height", jump_height);
    r.integer("stripe_count", stripe_count);
    r.integer("stripe_width_tiles", stripe_width_tiles);
    r.real("repaint_after", repaint_after);
    r.real("landing_settle", landing_settle);
    r.integer("shavings_count", shavings_count);
    r.integer("shavings_hole_tiles", shavings_hole_tiles);
    r.real("shavings_warning", shavings_warning);
    r.real("shavings_gravity", shavings_gravity);
    r.integer("shavings_damage", shavings_damage);
}

std::shared_ptr<const GomaData> GomaData::load(const std::string& path) { return load_boss_record<GomaData>(path); }

}  // namespace kelvo
