// Feeds arbitrary bytes, as JSON text, to the packaged record readers: painting definitions,
// pigments, stain rules, the hero's tuning, the enemies' tuning and the boss records of every kind.
// Beyond "never crash", what a reader accepts keeps the promises the game relies on: finite numbers,
// the stain rules' clamps, a named pigment, a hero and bosses who have health, and no span of time
// or speed that a movement divides by or waits on at 0.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/cuadros/acuarela/boss/acuarela_data.h"
#include "game/cuadros/carboncillo/boss/baron_data.h"
#include "game/cuadros/coloso_fresco/boss/coloso_data.h"
#include "game/cuadros/dorada/boss/dorada_data.h"
#include "game/cuadros/fauvo/boss/fauvo_data.h"
#include "game/cuadros/galeria/boss/borron_data.h"
#include "game/cuadros/grisalla/boss/capitan_data.h"
#include "game/cuadros/musa_rota/boss/musa_rota_data.h"
#include "game/cuadros/puntillista/boss/madame_puntillista_data.h"
#include "game/cuadros/taller/boss/goma_data.h"
#include "game/records/boss_data.h"
#include "game/records/cuadro_def.h"
#include "game/records/enemy_data.h"
#include "game/records/mancha_rules.h"
#include "game/records/pigment_data.h"
#include "game/records/player_tuning.h"

using namespace kelvo;

namespace {

void finite(float v) {
    if (!std::isfinite(v)) std::abort();
}
void finite(Vec2 v) {
    finite(v.x);
    finite(v.y);
}
void finite(const Color& c) { finite(c.r), finite(c.g), finite(c.b), finite(c.a); }

void check_rule(const ManchaRule& r) {
    if (r.level < 0 || r.level > 3) std::abort();
    finite(r.tint);
    finite(r.tint_amount);
    finite(r.brightness);
    if (r.tint_amount < 0.0f || r.tint_amount > 1.0f || r.brightness < 0.3f || r.brightness > 1.5f) std::abort();
}

void check_tuning(const PlayerTuning& t) {
    if (t.max_health < 1) std::abort();
    for (float v : {t.run_speed,
                    t.ground_accel,
                    t.ground_friction,
                    t.air_accel,
                    t.air_friction,
                    t.gravity,
                    t.fall_gravity_multiplier,
                    t.max_fall_speed,
                    t.jump_velocity,
                    t.jump_cut_multiplier,
                    t.coyote_time,
                    t.jump_buffer,
                    t.wall_slide_speed,
                    t.wall_coyote,
                    t.wall_kick_lock,
                    t.dash_speed,
                    t.dash_time,
                    t.dash_cooldown,
                    t.corner_correction,
                    t.ledge_assist,
                    t.shot_speed,
                    t.shot_lifetime,
                    t.charge_t1,
                    t.charge_t2,
                    t.combo_window,
                    t.air_melee_duration,
                    t.air_melee_active_from,
                    t.air_melee_active_to,
                    t.hurt_time,
                    t.iframes_time,
                    t.blink_hz,
                    t.respawn_iframes,
                    t.pit_depth})
        finite(v);
    finite(t.wall_jump_velocity);
    finite(t.hurt_knockback);
    finite(t.air_melee_hitbox_size);
    finite(t.air_melee_hitbox_offset);
    for (size_t i = 0; i < PlayerTuning::COMBO_SWINGS; ++i) {
        finite(t.melee_duration[i]);
        finite(t.melee_active_from[i]);
        finite(t.melee_active_to[i]);
        finite(t.melee_hitbox_size[i]);
        finite(t.melee_hitbox_offset[i]);
        finite(t.melee_lunge[i]);
    }
}

void positive(float v) {
    finite(v);
    if (v <= 0.0f) std::abort();
}
void share(float v) {
    finite(v);
    if (v < 0.0f || v > 1.0f) std::abort();
}

void check_enemy(const EnemyData& e) {
    if (e.health < 1 || e.fan_count < 0) std::abort();
    // The sway, the jump, the dive and the cycles divide by their spans; a body of no size is never hit.
    for (float v : {e.warning_time, e.cooldown, e.sway_period, e.jump_time, e.jump_gravity, e.dive_time, e.return_time,
                    e.shot_speed, e.size.x, e.size.y})
        positive(v);
    for (float v : {e.speed, e.trigger_radius_tiles, e.trigger_range_y_tiles, e.shoot_range, e.fan_degrees, e.look_range_tiles,
                    e.sway_amplitude.x, e.sway_amplitude.y})
        finite(v);
    for (float v : {e.drop_small_chance, e.drop_large_chance, e.paint_drop_chance}) share(v);
}

void check_boss(const BossData& b) {
    if (b.max_health < 1 || b.contact_damage < 0) std::abort();
    positive(b.size.x);
    positive(b.size.y);
    for (float v : {b.presentation_time, b.phase_change_time, b.recover_time, b.weakness_stun, b.weakness_stun_cooldown}) {
        finite(v);
        if (v < 0.0f) std::abort();
    }
    for (const BossPhase& p : b.phases) share(p.hp_fraction);
    for (const auto& [pigment, factor] : b.weakness) {
        finite(factor);
        if (factor < 0.0f) std::abort();
    }
}

// Every kind reads the boss fields first and then its own; each is fed the same text.
template <class D>
void parse_boss(const std::string& text) {
    check_boss(*parse_boss_record<D>(text, "jefe.json"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The readers' Spanish warnings are their normal answer to bad data; printing them all would
    // only slow the search down.
    static const LogSink quiet = set_log_sink([](LogLevel, const std::string&) {});
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (std::optional<CuadroDef> def = CuadroDef::parse(text, "cuadro.json")) {
        for (const ManchaRule& r : def->mancha_profile) check_rule(r);
        for (const Color& c : def->terrain_tuft_colors) finite(c);
        finite(def->terrain_band_color);
    }
    if (std::shared_ptr<PigmentData> p = PigmentData::parse(text, "pigmento.json")) {
        if (p->id.empty()) std::abort();
        finite(p->tint);
    }
    if (std::unique_ptr<ManchaRules> rules = ManchaRules::parse(text, "mancha_rules.json")) {
        for (const ManchaRule& r : rules->rules) check_rule(r);
        (void)rules->resolve("taller", {"acuarela", "carboncillo"});
    }
    check_tuning(PlayerTuning::parse(text, "player_tuning.json"));
    if (std::shared_ptr<const EnemyData> e = EnemyData::parse(text, "enemigo.json")) check_enemy(*e);
    parse_boss<BossData>(text);
    parse_boss<GomaData>(text);
    parse_boss<AcuarelaData>(text);
    parse_boss<BaronData>(text);
    parse_boss<MusaRotaData>(text);
    parse_boss<ColosoData>(text);
    parse_boss<FauvoData>(text);
    parse_boss<CapitanData>(text);
    parse_boss<MadamePuntillistaData>(text);
    parse_boss<DoradaData>(text);
    parse_boss<BorronData>(text);
    // The jungle's roar rings grow by their speed until they leave the arena: at 0 they never would.
    if (auto f = parse_boss_record<FauvoData>(text, "fauvo.json"); !f->unread) positive(f->roar_ring_speed);
    return 0;
}
