#include "game/cuadros/fauvo/boss/fauvo_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const FauvoData> FauvoData::make_default() {
    auto d = std::make_shared<FauvoData>();
    d->display_name = "El Fauvo";
    d->boss_id = "fauvo";
    d->reward_pigment = "llama_salvaje";
    d->max_health = 44;
    d->contact_damage = 3;
    d->size = Vec2{36.0f, 58.0f};
    d->phases = {BossPhase{1.0f, {"embestida_fuego", "salto_feroz", "rugido_color"}},
                 BossPhase{0.6f, {"embestida_fuego", "salto_feroz", "rugido_color", "cadena_salvaje"}},
                 BossPhase{0.3f, {"cadena_salvaje", "rugido_color", "cadena_salvaje", "salto_feroz"}}};
    d->weakness = {{"esquirla_vitral", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void FauvoData::read_own(RecordReader& r) {
    r.real("dash_warning", dash_warning);
    r.real("dash_speed", dash_speed);
    r.real("dash_recover", dash_recover);
    r.real("trail_interval", trail_interval);
    r.real("trail_ember", trail_ember);
    r.real("trail_burn", trail_burn);
    r.real("pounce_warning", pounce_warning);
    r.real("pounce_air_time", pounce_air_time);
    r.real("pounce_height", pounce_height);
    r.real("pounce_impact_half", pounce_impact_half);
    r.real("pounce_recover", pounce_recover);
    r.real("roar_warning", roar_warning);
    r.integer("roar_rings", roar_rings);
    r.real("roar_ring_gap", roar_ring_gap);
    r.real("roar_ring_speed", roar_ring_speed);
    r.integer("roar_ring_damage", roar_ring_damage);
    r.real("roar_recover", roar_recover);
    r.real("rage_speed", rage_speed);
    r.real("chain_warning", chain_warning);
    r.real("chain_gap", chain_gap);
}

std::shared_ptr<const FauvoData> FauvoData::load(const std::string& path) { return load_boss_record<FauvoData>(path); }

}  // namespace kelvo
