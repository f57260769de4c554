#include "game/cuadros/musa_rota/boss/musa_rota_data.h"

#include "game/bosses/boss_record.h"
#include "game/records/record_reader.h"

namespace kelvo {

std::shared_ptr<const MusaRotaData> MusaRotaData::make_default() {
    auto d = std::make_shared<MusaRotaData>();
    d->display_name = "La Musa Rota";
    d->boss_id = "musa_rota";
    d->reward_pigment = "esquirla_vitral";
    d->max_health = 44;
    d->contact_damage = 3;
    d->size = Vec2{36.0f, 76.0f};
    d->phases = {BossPhase{1.0f, {"abanico", "haz"}}, BossPhase{0.66f, {"abanico", "haz", "lluvia_roseton"}},
                 BossPhase{0.33f, {"fragmento", "lluvia_roseton", "abanico", "haz"}}};
    d->weakness = {{"revoque", 3.0f}};
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 4.0f;
    return d;
}

void MusaRotaData::read_own(RecordReader& r) {
    r.integer("shards_count", shards_count);
    r.real("shards_warning", shards_warning);
    r.real("shards_fan_degrees", shards_fan_degrees);
    r.real("shards_speed", shards_speed);
    r.integer("shards_damage", shards_damage);
    r.real("beam_warning", beam_warning);
    r.real("beam_duration", beam_duration);
    r.real("beam_half_width", beam_half_width);
    r.integer("beam_damage", beam_damage);
    r.real("shatter_dissolve", shatter_dissolve);
    r.real("shatter_warning", shatter_warning);
    r.real("shatter_burst_time", shatter_burst_time);
    r.real("shatter_burst_radius", shatter_burst_radius);
    r.real("shatter_settle", shatter_settle);
    r.integer("shatter_damage", shatter_damage);
    r.integer("rain_count", rain_count);
    r.real("rain_warning", rain_warning);
    r.real("rain_gravity", rain_gravity);
    r.integer("rain_damage", rain_damage);
    r.integer("rain_safe_gap_tiles", rain_safe_gap_tiles);
}

std::shared_ptr<const MusaRotaData> MusaRotaData::load(const std::string& path) { return load_boss_record<MusaRotaData>(path); }

}  // namespace kelvo
