// Feeds arbitrary bytes, as JSON text, to the four packaged record readers: painting definitions,
// pigments, stain rules and the hero's tuning. Beyond "never crash", what a reader accepts keeps
// the promises the game relies on: finite numbers, the stain rules' clamps, a named pigment and a
// hero who has health.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "game/records/cuadro_def.h"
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
    return 0;
}
