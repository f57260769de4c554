#include "game/cuadros/carboncillo/boss/baron_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const BaronData> BaronData::make_default() {
    auto d = std::make_shared<BaronData>();
    d->display_name = "Barón Carboncillo";
    d->boss_id = "carboncillo";
    d->reward_pigment = "trazo_carbon";
    d->max_health = 40;
    d->contact_damage = 3;
    d->size = Vec2{31.0f, 76.0f};
    d->phases = {BossPhase{1.0f, {"estocada", "trazos"}}, BossPhase{0.6f, {"estocada", "trazos", "teletransporte"}},
                 BossPhase{0.3f, {"teletransporte", "estocada", "trazos", "trazos"}}};
    d->weakness = {{"lavado", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void BaronData::read_own(RecordReader& r) {
    r.real("stab_warning", stab_warning);
    r.real("stab_retreat", stab_retreat);
    r.real("stab_speed", stab_speed);
    r.real("stab_fraction", stab_fraction);
    r.real("lance_length", lance_length);
    r.real("stab_recover", stab_recover);
    r.real("trazos_draw_time", trazos_draw_time);
    r.integer("trazos_count", trazos_count);
    r.real("trazos_fan_degrees", trazos_fan_degrees);
    r.real("trazos_speed", trazos_speed);
    r.integer("trazos_damage", trazos_damage);
    r.integer("trazos_sweep_count", trazos_sweep_count);
    r.real("teleport_scribble", teleport_scribble);
    r.real("teleport_warning", teleport_warning);
    r.real("teleport_distance_tiles", teleport_distance_tiles);
    r.real("teleport_settle", teleport_settle);
}

std::shared_ptr<const BaronData> BaronData::load(const std::string& path) { return load_boss_record<BaronData>(path); }

}  // namespace kelvo
