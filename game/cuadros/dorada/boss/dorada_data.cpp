#include "game/cuadros/dorada/boss/dorada_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const DoradaData> DoradaData::make_default() {
    auto d = std::make_shared<DoradaData>();
    d->display_name = "La Dorada";
    d->boss_id = "dorada";
    d->reward_pigment = "hoja_oro";
    d->max_health = 44;
    d->contact_damage = 3;
    d->size = Vec2{40.0f, 82.0f};
    d->phases = {BossPhase{1.0f, {"aureola", "escudo_dorado", "rayos"}},
                 BossPhase{0.5f, {"aureola", "escudo_dorado", "rayos", "retablo_doble"}}};
    d->weakness = {{"sombra_gris", 3.0f}};
    d->presentation_time = 1.5f;
    d->phase_change_time = 1.0f;
    d->recover_time = 0.9f;
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void DoradaData::read_own(RecordReader& r) {
    r.real("aureola_warning", aureola_warning);
    r.real("aureola_speed", aureola_speed);
    r.integer("aureola_damage", aureola_damage);
    r.real("escudo_warning", escudo_warning);
    r.real("escudo_hold", escudo_hold);
    r.real("escudo_advance_speed", escudo_advance_speed);
    r.real("escudo_reflect_speed", escudo_reflect_speed);
    r.integer("escudo_damage", escudo_damage);
    r.real("rayos_warning", rayos_warning);
    r.real("rayos_active", rayos_active);
    r.integer("rayos_count", rayos_count);
    r.integer("rayos_safe_gap", rayos_safe_gap);
    r.integer("rayos_damage", rayos_damage);
    r.real("retablo_warning", retablo_warning);
    r.real("retablo_active", retablo_active);
    r.integer("retablo_waves", retablo_waves);
    r.integer("retablo_pairs", retablo_pairs);
    r.integer("retablo_safe_gap", retablo_safe_gap);
    r.integer("retablo_damage", retablo_damage);
}

std::shared_ptr<const DoradaData> DoradaData::load(const std::string& path) { return load_boss_record<DoradaData>(path); }

}  // namespace kelvo
