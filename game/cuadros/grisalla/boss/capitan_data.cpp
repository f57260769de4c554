#include "game/cuadros/grisalla/boss/capitan_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const CapitanData> CapitanData::make_default() {
    auto d = std::make_shared<CapitanData>();
    d->display_name = "Capitán Grisalla";
    d->boss_id = "grisalla";
    d->reward_pigment = "sombra_gris";
    d->max_health = 40;
    d->contact_damage = 3;
    d->size = Vec2{52.0f, 92.0f};
    d->phases = {BossPhase{1.0f, {"tajo", "niebla", "ancla"}}, BossPhase{0.5f, {"tajo", "niebla", "ancla", "relampago"}}};
    d->weakness = {{"lluvia_puntos", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void CapitanData::read_own(RecordReader& r) {
    r.real("tajo_warning", tajo_warning);
    r.real("tajo_range", tajo_range);
    r.integer("tajo_damage", tajo_damage);
    r.real("niebla_warning", niebla_warning);
    r.real("niebla_radius", niebla_radius);
    r.real("niebla_duration", niebla_duration);
    r.real("niebla_slow", niebla_slow);
    r.real("ancla_warning", ancla_warning);
    r.real("ancla_speed", ancla_speed);
    r.integer("ancla_damage", ancla_damage);
    r.real("relampago_warning", relampago_warning);
    r.integer("relampago_damage", relampago_damage);
    r.integer("relampago_blocks", relampago_blocks);
    r.integer("relampago_block_tiles", relampago_block_tiles);
    r.integer("relampago_hole_tiles", relampago_hole_tiles);
}

std::shared_ptr<const CapitanData> CapitanData::load(const std::string& path) { return load_boss_record<CapitanData>(path); }

}  // namespace kelvo
