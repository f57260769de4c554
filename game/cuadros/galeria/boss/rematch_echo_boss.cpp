/*
 * Turns a painting's definition into a boss and runs its two attacks. record_for fills the
 * BossData whose single phase names both patterns, and make_pattern turns those ids into objects.
 * Each pattern moves through its stages on StagedPattern: start picks the aim, draw shows it
 * during the warning, and finished acts when a stage ends. The aim is not updated after start, so
 * the player can move away from it.
 */
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/enemies/enemy_drop.h"
#include "game/records/cuadro_def.h"
#include "game/records/id_words.h"
#include "game/records/pigments.h"

namespace kelvo {

namespace {

constexpr Color GOLD = Color::from_rgba8(0xff, 0xe8, 0x9a);
constexpr Color BODY_INK = Color::from_rgba8(0x1c, 0x12, 0x30);
constexpr Color EDGE = Color::from_rgba8(0xff, 0xf2, 0xc0);
// The weak pigment's factor and the echo's fixed tuning.
constexpr float WEAK_FACTOR = 3.0f;

// Limits v to the range from lo to hi. If the range is inverted, lo wins: hold(5, 10, 4) gives 10.
float hold(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

RematchEchoBoss::RematchEchoBoss() : ArenaBoss("RematchEchoBoss") { size = BODY; }

// Also has to work for a blank CuadroDef, which default_data passes in. The weakness entry is
// added only for a named pigment, so a painting without one gets no weakness at all.
std::shared_ptr<const BossData> RematchEchoBoss::record_for(const CuadroDef& def) {
    auto d = std::make_shared<BossData>();
    d->display_name = def.boss_name.empty() ? words_from_id(def.id) : def.boss_name;
    d->boss_id = def.effective_boss_id();
    d->max_health = 24;
    d->contact_damage = 2;
    d->size = BODY;
    d->presentation_time = 0.8f;
    d->recover_time = 0.85f;
    d->weakness_stun = 1.0f;
    d->weakness_stun_cooldown = 3.0f;
    if (!def.weakness_pigment.empty()) d->weakness[def.weakness_pigment] = WEAK_FACTOR;
    d->phases = {BossPhase{1.0f, {EchoDashPattern::ID, EchoBarragePattern::ID}}};
    return d;
}

// The accent colour keeps its earlier value when the painting has no pigment, pigments is null or
// the record is not found.
void RematchEchoBoss::configure_from_def(const CuadroDef& def, const Pigments* pigments) {
    boss_data = record_for(def);
    size = BODY;
    if (!def.pigment_id.empty() && pigments)
        if (auto record = pigments->get_data(def.pigment_id)) accent_color = record->tint;
}

std::shared_ptr<const BossData> RematchEchoBoss::default_data() const { return record_for(CuadroDef{}); }

std::unique_ptr<Pattern> RematchEchoBoss::make_pattern(const std::string& id) {
    if (id == EchoDashPattern::ID) return std::make_unique<EchoDashPattern>();
    if (id == EchoBarragePattern::ID) return std::make_unique<EchoBarragePattern>();
    return nullptr;
}

// The drops are children of the boss's parent, so they do not go away with the boss and need their
// group named here.
std::vector<std::string> RematchEchoBoss::cleanup_groups() const { return {EnemyDrop::GROUP}; }

void RematchEchoBoss::draw(Canvas& canvas) {
    ArenaBoss::draw(canvas);
    if (!alive() || vanished) return;
    const Rect2 body{size * -0.5f, size};
    canvas.draw_rect(body, BODY_INK);
    canvas.draw_rect(Rect2{body.position + Vec2{4.0f, 4.0f}, body.size - Vec2{8.0f, 8.0f}}, accent_color.darkened(0.25f));
    canvas.draw_rect_outline(body, EDGE, 2.0f);
    // The eye sits 8 px toward the facing side and, for the 68 px tall body, 17 px above the
    // centre.
    canvas.draw_circle(Vec2{static_cast<float>(facing) * 8.0f, -size.y / 4.0f}, 5.0f, EDGE, 16);
}

// --- "eco_embestida" ---

void RematchEchoBoss::EchoDashPattern::start(RematchEchoBoss& b) {
    // A player at exactly the same x counts as being on the left.
    dir = b.player_x() > b.global_position().x ? 1 : -1;
    b.facing = dir;
    timed(Stage::DASH, DASH_TIME);
}

void RematchEchoBoss::EchoDashPattern::step(RematchEchoBoss& b, float dt) {
    if (state != Stage::DASH) return;
    const Vec2 p = b.global_position();
    // A full dash covers 320 * 0.65 = 208 px, and less when the arena's limit comes first.
    const float x = hold(p.x + static_cast<float>(dir) * DASH_SPEED * dt, b.min_x(), b.max_x());
    b.set_global_position(Vec2{x, p.y});
    const float bound = dir > 0 ? b.max_x() : b.min_x();
    // Within 2 px of the limit the dash ends early, and contact damage is switched off here
    // because this path sets DONE itself.
    if (std::fabs(bound - x) > 2.0f) return;
    hurts = false;
    go(Stage::DONE);
}

RematchEchoBoss::EchoDashPattern::Stage RematchEchoBoss::EchoDashPattern::finished(RematchEchoBoss& b, Stage stage) {
    // The end of the warning turns contact damage on for the dash; the end of any other stage
    // turns it off.
    hurts = stage == Stage::WARN;
    return StagedPattern::finished(b, stage);
}

void RematchEchoBoss::EchoDashPattern::draw(RematchEchoBoss& /*b*/, Canvas& canvas) {
    if (state != Stage::WARN) return;
    const float s = static_cast<float>(dir);
    canvas.draw_line(Vec2{16.0f * s, 0.0f}, Vec2{60.0f * s, 0.0f}, GOLD, 2.5f);
    const std::array<Vec2, 3> head{Vec2{50.0f * s, -8.0f}, Vec2{62.0f * s, 0.0f}, Vec2{50.0f * s, 8.0f}};
    canvas.draw_polyline(head, GOLD, 2.5f);
}

// --- "eco_lluvia" ---

std::vector<float> RematchEchoBoss::EchoBarragePattern::drop_xs(float target, float left, float right) {
    std::vector<float> out;
    // Near a wall the spacing shrinks: with walls at 0 and 400, a target of 24 gives 16, 24 and 72
    // instead of -24, 24 and 72.
    for (float offset : {-SPREAD, 0.0f, SPREAD}) out.push_back(hold(target + offset, left + 16.0f, right - 16.0f));
    return out;
}

void RematchEchoBoss::EchoBarragePattern::start(RematchEchoBoss& b) {
    target = hold(b.player_x(), b.arena_left + 24.0f, b.arena_right - 24.0f);
    timed(Stage::FIRE, FIRE_TIME);
}

RematchEchoBoss::EchoBarragePattern::Stage RematchEchoBoss::EchoBarragePattern::finished(RematchEchoBoss& b, Stage stage) {
    Node* host = b.parent();
    // Drops are made once, as the warning ends, and only if there is a parent to hold them.
    if (stage != Stage::WARN || !host) return StagedPattern::finished(b, stage);
    for (float x : drop_xs(target, b.arena_left, b.arena_right)) {
        auto drop = std::make_unique<EnemyDrop>();
        drop->damage = 2;
        drop->velocity = Vec2{0.0f, FALL_SPEED};
        drop->player = b.player;
        drop->solid_probe = b.solid_probe;
        EnemyDrop* added = host->add_child(std::move(drop));
        // The global position is set after add_child, once the drop has the parent it is measured
        // through.
        added->set_global_position(Vec2{x, b.ceiling_y + 18.0f});
    }
    return Stage::FIRE;
}

void RematchEchoBoss::EchoBarragePattern::draw(RematchEchoBoss& b, Canvas& canvas) {
    if (state != Stage::WARN) return;
    // Drawing is relative to the boss while target is an arena position, so the boss's x is taken
    // off.
    const float x = target - b.global_position().x;
    canvas.draw_line(Vec2{x, -160.0f}, Vec2{x, 20.0f}, GOLD, 2.0f);
}

}  // namespace kelvo
