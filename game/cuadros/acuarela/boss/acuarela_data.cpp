#include "game/cuadros/acuarela/boss/acuarela_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const AcuarelaData> AcuarelaData::make_default() {
    auto d = std::make_shared<AcuarelaData>();
    d->display_name = "Acuarela Ahogada";
    d->boss_id = "acuarela";
    d->reward_pigment = "lavado";
    d->max_health = 36;
    d->contact_damage = 3;
    d->size = Vec2{44.0f, 64.0f};
    d->phases = {BossPhase{1.0f, {"ola", "lluvia"}}, BossPhase{0.6f, {"ola", "lluvia", "zambullida"}},
                 BossPhase{0.3f, {"lluvia", "zambullida", "zambullida", "ola"}}};
    d->weakness = {{"trazo_carbon", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void AcuarelaData::read_own(RecordReader& r) {
    r.real("ola_warning", ola_warning);
    r.real("ola_speed", ola_speed);
    r.real("ola_height", ola_height);
    r.integer("ola_damage", ola_damage);
    r.real("lluvia_warning", lluvia_warning);
    r.integer("lluvia_blocks", lluvia_blocks);
    r.integer("lluvia_block_tiles", lluvia_block_tiles);
    r.integer("lluvia_hole_tiles", lluvia_hole_tiles);
    r.real("lluvia_gravity", lluvia_gravity);
    r.integer("lluvia_damage", lluvia_damage);
    r.real("dive_sink", dive_sink);
    r.real("dive_warning", dive_warning);
    r.real("dive_emerge", dive_emerge);
    r.real("dive_puddle_radius", dive_puddle_radius);
}

std::shared_ptr<const AcuarelaData> AcuarelaData::load(const std::string& path) { return load_boss_record<AcuarelaData>(path); }

}  // namespace kelvo
