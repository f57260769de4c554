#include "game/cuadros/puntillista/boss/madame_puntillista_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const MadamePuntillistaData> MadamePuntillistaData::make_default() {
    auto d = std::make_shared<MadamePuntillistaData>();
    d->display_name = "Madame Puntillista";
    d->boss_id = "puntillista";
    d->reward_pigment = "lluvia_puntos";
    d->max_health = 34;
    d->contact_damage = 3;
    d->size = Vec2{36.0f, 78.0f};
    d->phases = {BossPhase{1.0f, {"puntos_guia", "parasol", "disolver"}},
                 BossPhase{0.5f, {"puntos_guia", "parasol", "disolver", "columnas_cielo"}}};
    d->weakness = {{"hoja_oro", 3.0f}};
    d->weakness_stun = 0.9f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void MadamePuntillistaData::read_own(RecordReader& r) {
    r.integer("homing_count", homing_count);
    r.real("homing_warning", homing_warning);
    r.real("homing_stagger", homing_stagger);
    r.real("homing_speed", homing_speed);
    r.real("homing_turn_rate", homing_turn_rate);
    r.real("homing_duration", homing_duration);
    r.integer("homing_damage", homing_damage);
    r.real("homing_settle", homing_settle);
    r.real("parasol_warning", parasol_warning);
    r.integer("parasol_count_p1", parasol_count_p1);
    r.integer("parasol_count_p2", parasol_count_p2);
    r.real("parasol_speed", parasol_speed);
    r.integer("parasol_damage", parasol_damage);
    r.real("parasol_settle", parasol_settle);
    r.real("dissolve_fade", dissolve_fade);
    r.real("dissolve_warning", dissolve_warning);
    r.real("dissolve_burst_time", dissolve_burst_time);
    r.real("dissolve_burst_radius", dissolve_burst_radius);
    r.real("dissolve_settle", dissolve_settle);
    r.integer("dissolve_damage", dissolve_damage);
    r.integer("sky_count", sky_count);
    r.real("sky_warning", sky_warning);
    r.real("sky_fall_speed", sky_fall_speed);
    r.integer("sky_damage", sky_damage);
    r.integer("sky_safe_gap_tiles", sky_safe_gap_tiles);
}

std::shared_ptr<const MadamePuntillistaData> MadamePuntillistaData::load(const std::string& path) {
    return load_boss_record<MadamePuntillistaData>(path);
}

}  // namespace kelvo
