#include "game/cuadros/galeria/boss/borron_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const BorronData> BorronData::make_default() {
    auto d = std::make_shared<BorronData>();
    d->display_name = "Difuso";
    d->boss_id = "borron";
    d->max_health = 48;
    d->contact_damage = 2;
    d->size = Vec2{44.0f, 92.0f};
    d->presentation_time = 1.5f;
    d->phase_change_time = 1.2f;
    d->recover_time = 0.8f;
    d->weakness_stun = 0.8f;
    d->weakness_stun_cooldown = 4.0f;
    d->phases = {BossPhase{1.0f, {"barrido", "columnas", "charco_teletransporte"}},
                 BossPhase{0.66f, {"zarpazo", "ola_tinta", "goteo_muros"}},
                 BossPhase{0.33f, {"anillos_pulso", "chispa_expuesta"}}};
    return d;
}

void BorronData::read_own(RecordReader& r) {
    r.vec2("form1_size", form1_size);
    r.vec2("form2_size", form2_size);
    r.vec2("form3_size", form3_size);
    r.real("sweep_warning", sweep_warning);
    r.real("sweep_speed", sweep_speed);
    r.real("columns_warning", columns_warning);
    r.integer("columns_count", columns_count);
    r.integer("columns_safe_gap", columns_safe_gap);
    r.integer("columns_damage", columns_damage);
    r.real("melt_warning", melt_warning);
    r.real("lunge_warning", lunge_warning);
    r.real("wave_warning", wave_warning);
    r.real("wave_speed", wave_speed);
    r.integer("wave_damage", wave_damage);
    r.real("wall_drip_warning", wall_drip_warning);
    r.integer("wall_drip_damage", wall_drip_damage);
    r.real("pulse_warning", pulse_warning);
    r.integer("pulse_damage", pulse_damage);
    r.real("spark_warning", spark_warning);
    r.integer("spark_damage", spark_damage);
    r.real("weakness_multiplier", weakness_multiplier);
    r.integer("weakness_rotate_patterns", weakness_rotate_patterns);
}

std::shared_ptr<const BorronData> BorronData::load(const std::string& path) { return load_boss_record<BorronData>(path); }

}  // namespace kelvo
