#include "game/cuadros/coloso_fresco/boss/coloso_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const ColosoData> ColosoData::make_default() {
    auto d = std::make_shared<ColosoData>();
    d->display_name = "Coloso Fresco";
    d->boss_id = "coloso_fresco";
    d->reward_pigment = "revoque";
    d->max_health = 40;
    d->contact_damage = 3;
    d->size = Vec2{48.0f, 72.0f};
    d->phases = {BossPhase{1.0f, {"escudo", "pisoton", "desprendimiento", "muro"}},
                 BossPhase{0.5f, {"escudo", "pisoton", "muro", "desprendimiento", "escudo"}}};
    d->weakness = {{"llama_salvaje", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    d->recover_time = 0.8f;
    return d;
}

void ColosoData::read_own(RecordReader& r) {
    r.real("escudo_warning", escudo_warning);
    r.real("escudo_speed", escudo_speed);
    r.integer("escudo_damage", escudo_damage);
    r.real("pisoton_warning", pisoton_warning);
    r.real("pisoton_wave_speed", pisoton_wave_speed);
    r.real("pisoton_wave_height", pisoton_wave_height);
    r.integer("pisoton_damage", pisoton_damage);
    r.real("muro_warning", muro_warning);
    r.real("muro_speed", muro_speed);
    r.vec2("muro_size", muro_size);
    r.integer("muro_damage", muro_damage);
    r.real("desprendimiento_warning", desprendimiento_warning);
    r.real("desprendimiento_gravity", desprendimiento_gravity);
    r.integer("desprendimiento_damage", desprendimiento_damage);
    r.integer("desprendimiento_blocks", desprendimiento_blocks);
    r.integer("desprendimiento_block_tiles", desprendimiento_block_tiles);
    r.integer("desprendimiento_hole_tiles", desprendimiento_hole_tiles);
}

std::shared_ptr<const ColosoData> ColosoData::load(const std::string& path) { return load_boss_record<ColosoData>(path); }

}  // namespace kelvo
