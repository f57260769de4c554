/*
 * Runs a boss encounter as a mode machine on top of EnemyBase. Setup settles a record and checks
 * its phases, and the rest relies on that having happened. begin_fight starts the presentation,
 * tick moves the modes on, and fight_step alternates patterns with pauses. take_hit comes from
 * outside that loop: it can change the phase, stun or kill, and each of these drops the running
 * pattern through abort_pattern, even in the middle of that pattern's own tick.
 */
#include "game/bosses/boss_base.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "engine/text/font.h"
#include "game/core/collision_layers.h"
#include "game/core/game_data.h"
#include "game/enemies/splash.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

namespace {

constexpr std::array<Vec2, 3> DEATH_SPLASHES{Vec2{-14.0f, 0.0f}, Vec2{0.0f, -6.0f}, Vec2{14.0f, -12.0f}};

bool knows(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

BossBase::BossBase(std::string name) : EnemyBase(std::move(name)) {}

BossBase::~BossBase() = default;

std::shared_ptr<const BossData> BossBase::default_data() const { return std::make_shared<const BossData>(); }

// The base makes no pattern and lists no ids, so a kind overrides this together with pattern_ids:
// an id found only here is dropped from records, and one found only there never starts.
std::unique_ptr<Pattern> BossBase::make_pattern(const std::string& /*id*/) { return nullptr; }

bool BossBase::can_make_pattern(const std::string& id) { return make_pattern(id) != nullptr; }

std::vector<std::string> BossBase::known_pattern_ids() const { return pattern_ids(); }

std::string BossBase::record_name() const {
    if (boss_data && !boss_data->source.empty()) return boss_data->source;
    return "el registro propio de " + name();
}

void BossBase::placed(LevelRoom& room, const Placement& p) {
    EnemyBase::placed(room, p);
    pattern_rng.set_seed(p.seed);
    // A painting's boss whose packaged record could not be read still restores its painting.
    if (const CuadroDef* def = room.cuadro_def.get(); def && !def->is_intro) {
        painting_boss_id_ = def->effective_boss_id();
        painting_reward_ = def->pigment_id;
    }
}

void BossBase::setup_arena(LevelRoom& /*room*/, float /*left*/, float /*right*/, float /*floor_y*/, float /*ceiling_y*/) {
    home = position();
}

bool BossBase::record_lost() const { return boss_data && boss_data->unread; }

std::string BossBase::boss_id() const {
    if (boss_data && !boss_data->boss_id.empty()) return boss_data->boss_id;
    return record_lost() ? painting_boss_id_ : std::string{};
}

std::string BossBase::reward_pigment() const {
    if (boss_data && !boss_data->reward_pigment.empty()) return boss_data->reward_pigment;
    return record_lost() ? painting_reward_ : std::string{};
}

void BossBase::setup() {
    if (!boss_data) boss_data = default_data();
    // default_data may be overridden to return null; the plain defaults then make sure that
    // boss_data can be read without a check from here on.
    if (!boss_data) boss_data = std::make_shared<const BossData>();
    auto enemy = std::make_shared<EnemyData>();
    enemy->display_name = boss_data->display_name;
    enemy->health = boss_data->max_health;
    enemy->contact_damage = boss_data->contact_damage;
    // Without its file the boss keeps the body its kind was made with.
    enemy->size = record_lost() ? size : boss_data->size;
    data = enemy;
    weakness = boss_data->weakness;
    take_record();
    EnemyBase::setup();
    home = position();
    add_to_group(GROUP);
    add_to_group(TELEGRAPHED_GROUP);
    health_changed.emit(health, max_health);
}

// Works on the boss's own copy of the phases in four steps: find some phases, report a wrong
// order, drop unknown ids, fill the phases left empty. Dropping must come before filling, since it
// can empty a phase.
void BossBase::take_record() {
    const std::string where = record_name();
    const std::vector<std::string> known = pattern_ids();
    phases = boss_data->phases;
    if (phases.empty()) {
        std::shared_ptr<const BossData> own = default_data();
        if (own && own != boss_data) phases = own->phases;
        // Without a phase anywhere the boss still fights, with every attack it knows.
        if (phases.empty()) phases = {BossPhase{1.0f, known}};
        // A file that could not be read has said so already.
        if (!record_lost())
            log_error("%s: el jefe no tiene fases; lucha con las de su registro empaquetado o con todos sus patrones",
                      where.c_str());
    }
    // Equal neighbours pass. The order is reported, not corrected: with 1.0, 0.3, 0.6 the middle
    // phase never comes up, because any health below 0.3 is also below 0.6 and phase_for_health
    // keeps the last match.
    for (size_t i = 1; i < phases.size(); ++i)
        if (phases[i].hp_fraction > phases[i - 1].hp_fraction) {
            log_error("%s: las fases no van de mayor a menor hp_fraction; alguna se saltará", where.c_str());
            break;
        }
    std::vector<std::string> unknown;
    for (BossPhase& phase : phases) {
        std::erase_if(phase.patterns, [&](const std::string& id) {
            if (knows(known, id)) return false;
            if (!knows(unknown, id)) unknown.push_back(id);
            return true;
        });
    }
    if (!unknown.empty()) {
        std::string list;
        for (const std::string& id : unknown) list += (list.empty() ? "\"" : ", \"") + id + "\"";
        const std::string line = where + ": patrones que el jefe no conoce: " + list + "; se descartan";
        // A boss made again for each rebuild of its room tells it once.
        if (GameData* game = GameData::of(this))
            game->log_once(line);
        else
            log_error("%s", line.c_str());
    }
    // A phase left empty fights with the phase before it, the first with the kind's own record.
    std::vector<std::string> before;
    // Seeds the fallback from the first phase of the kind's record that has a known id. If there
    // is none, leading empty phases stay empty and fight_step reports it.
    std::shared_ptr<const BossData> own = default_data();
    if (own)
        for (const BossPhase& p : own->phases) {
            for (const std::string& id : p.patterns)
                if (knows(known, id)) before.push_back(id);
            if (!before.empty()) break;
        }
    // Carries the last non-empty list forward: a, empty, b, empty becomes a, a, b, b.
    for (BossPhase& phase : phases) {
        if (phase.patterns.empty())
            phase.patterns = before;
        else
            before = phase.patterns;
    }
}

// With 24 health and thresholds 1.0 and 0.5, 12 left is exactly 0.5 and stays in phase 0, while 11
// left gives phase 1. Full health is not strictly below 1.0 and falls back to index 0.
int BossBase::phase_for_health(int hp) const {
    if (max_health <= 0) return 0;
    const double fraction = static_cast<double>(hp) / static_cast<double>(max_health);
    int found = 0;
    for (size_t i = 0; i < phases.size(); ++i)
        if (static_cast<double>(phases[i].hp_fraction) > fraction) found = static_cast<int>(i);
    return found;
}

void BossBase::begin_fight() {
    if (mode != Mode::WAITING || !alive()) return;
    mode = Mode::PRESENTING;
    mode_t_ = 0.0f;
    told_no_pattern_ = false;
    services->sfx("boss_intro");
    presentation_started.emit();
}

void BossBase::tick(float dt) {
    // These three run down in every mode, so a phase change or a stun does not hold them up.
    weak_marker_t = std::max(0.0f, weak_marker_t - dt);
    body_grace_ = std::max(0.0f, body_grace_ - dt);
    stun_cd_ = std::max(0.0f, stun_cd_ - dt);
    switch (mode) {
        case Mode::PRESENTING:
            mode_t_ += dt;
            if (mode_t_ >= boss_data->presentation_time) {
                mode = Mode::FIGHTING;
                recover_t_ = FIRST_PATTERN_DELAY;
                fight_started.emit();
            }
            break;
        case Mode::FIGHTING:
            fight_step(dt);
            break;
        case Mode::PHASE_CHANGE:
            mode_t_ += dt;
            if (mode_t_ >= boss_data->phase_change_time) {
                mode = Mode::FIGHTING;
                recover_t_ = AFTER_PHASE_DELAY;
            }
            break;
        case Mode::WAITING:
        case Mode::DEFEATED:
            break;
    }
}

// One of three things happens per step, in this order of priority: a stun runs out, the current
// pattern ticks, or the recovery counts down to the next pattern.
void BossBase::fight_step(float dt) {
    if (stun_t > 0.0f) {
        stun_t = std::max(0.0f, stun_t - dt);
        if (stun_t <= 0.0f) recover_t_ = boss_data->recover_time;
        return;
    }
    if (pattern) {
        // The tick may end the fight (a blow that kills the hero resets the boss): a pattern dropped
        // meanwhile lives on until its tick has returned.
        ticking_ = true;
        pattern->tick(*this, dt);
        ticking_ = false;
        retired_.reset();
        // The pattern's tick may have ended the fight (a kind's death, a reset from a signal).
        if (!pattern || mode != Mode::FIGHTING) return;
        if (pattern->is_done()) {
            // Taken out of the member before exit, so an abort_pattern reached from there finds
            // nothing and exit runs once.
            std::unique_ptr<Pattern> done = std::move(pattern);
            done->exit(*this);
            recover_t_ = boss_data->recover_time;
        }
        return;
    }
    recover_t_ -= dt;
    if (recover_t_ <= 0.0f) {
        // When no pattern comes of this, recover_t_ stays at or below zero and the next step tries
        // again; told_no_pattern_ keeps the log to one line.
        start_pattern(choose_pattern_id());
        if (!pattern && !told_no_pattern_) {
            told_no_pattern_ = true;
            log_error("%s: el jefe no encuentra ningún patrón que lanzar en la fase %d", record_name().c_str(), phase_index + 1);
        }
    }
}

std::string BossBase::choose_pattern_id() {
    if (phase_index < 0 || phase_index >= static_cast<int>(phases.size())) return {};
    std::vector<std::string> ids = phases[static_cast<size_t>(phase_index)].patterns;
    if (ids.empty()) return {};
    // After two runs of the same id, one entry of it leaves the copied list: with a and b listed
    // once each, a, a is followed by b. A phase with a single entry goes on repeating it.
    if (repeat_count >= 2 && ids.size() > 1) {
        auto it = std::find(ids.begin(), ids.end(), last_pattern_id);
        if (it != ids.end()) ids.erase(it);
    }
    // Drawn even when a single id is left, so each choice that gets this far uses one number of
    // the generator; a draw of 7 with three ids picks index 1.
    const uint32_t draw = pattern_rng.next_u32();
    std::string id = ids[draw % ids.size()];
    if (id == last_pattern_id) {
        ++repeat_count;
    } else {
        last_pattern_id = id;
        repeat_count = 1;
    }
    return id;
}

void BossBase::start_pattern(const std::string& id) {
    if (id.empty()) return;
    pattern = make_pattern(id);
    if (!pattern) return;
    pattern->enter(*this);
    if (id == "borrado")
        services->sfx("erase_tell");
    else if (id == "virutas")
        services->sfx("shavings");
    else
        services->sfx("warning_bubble");
}

void BossBase::abort_pattern() {
    if (!pattern) return;
    // Emptied before exit for the same reason as in fight_step. Outside a tick the pattern is
    // destroyed on return; during one, retired_ holds it, because its tick is still on the stack.
    std::unique_ptr<Pattern> gone = std::move(pattern);
    gone->exit(*this);
    if (ticking_) retired_ = std::move(gone);
}

bool BossBase::contact_active() const { return mode == Mode::FIGHTING && stun_t <= 0.0f && pattern && pattern->hurts; }

void BossBase::check_contact() {
    LevelHero* h = hero();
    if (!h) return;
    if (!h->box(CONTACT_INSET).intersects(rect())) {
        body_grace_ = 0.0f;
        return;
    }
    if (body_grace_ > 0.0f || contact_damage <= 0 || !contact_active()) return;
    const float hx = h->global_position().x;
    const float bx = global_position().x;
    // The hero's own rule: pushed away from the attacker's x, rightward from the same x.
    const int away = bx > hx ? -1 : 1;
    // Pressed against a wall (or to the brink of a drop) the blow would hold the hero under the
    // body for the next one: it goes the other way, past the boss, from a point on the wall's side.
    const float from_x = pressed_against(*h, away) ? hx + static_cast<float>(away) : bx;
    // The grace starts only for a blow that take_damage accepts; after a refused one the body can
    // try again at the next check.
    if (h->take_damage(contact_damage, from_x)) body_grace_ = BODY_GRACE_MAX;
}

bool BossBase::pressed_against(const LevelHero& h, int side) const {
    const PhysicsWorld* world = PhysicsWorld::of(*this);
    if (!world) return false;
    constexpr float STEP = 4.0f;
    const Rect2 box = h.box();
    const float edge = side > 0 ? box.right() : box.left();
    const bool standing = h.on_floor();
    const float reach = PIN_REACH + size.x;
    for (float d = STEP; d <= reach; d += STEP) {
        const float x = edge + static_cast<float>(side) * d;
        // Two heights, so a low step that only reaches the feet blocks as well as a full wall.
        if (world->is_solid_point(Vec2{x, box.center().y}, layers::SOLID_WORLD) ||
            world->is_solid_point(Vec2{x, box.bottom() - STEP}, layers::SOLID_WORLD))
            return true;
        // Asked only while standing: in the air the floor may be far below, and a jump would look
        // like a brink.
        if (standing && !world->is_solid_point(Vec2{x, box.bottom() + STEP}, layers::SOLID_WORLD)) return true;
    }
    return false;
}

float BossBase::multiplier_for(const std::string& pigment) const {
    auto it = weakness.find(pigment);
    return it == weakness.end() ? 1.0f : it->second;
}

// Worked in double and rounded half away from zero: 3 damage at 1.5 is 4.5 and costs 5. With the
// floor of 1, even a multiplier of 0 lets a hit cost something.
int BossBase::damage_for(const HitInfo& hit) const {
    const double raw = static_cast<double>(hit.damage) * static_cast<double>(multiplier_for(hit.pigment));
    return std::max(1, static_cast<int>(std::lround(raw)));
}

bool BossBase::take_hit(const HitInfo& hit) {
    if (!alive() || !can_be_hurt()) return false;
    const bool weak = multiplier_for(hit.pigment) > 1.0f;
    health -= damage_for(hit);
    EnemyBase::start_flash();
    damaged.emit(hit);
    feedback->hit(*this, hit, true);
    services->sfx("hit_enemy");
    // health itself can be below zero here until die clamps it; listeners get 0.
    health_changed.emit(std::max(0, health), max_health);
    if (weak) {
        weak_marker_t = WEAK_MARKER_TIME;
        weakness_hit.emit(hit);
    }
    if (health <= 0) {
        die();
        return true;
    }
    const int next = phase_for_health(health);
    // Strictly greater, so a hit never brings an earlier phase back. With thresholds 1.0, 0.6 and
    // 0.3, one hit from 24 down to 6 of 24 goes straight to index 2 and announces only that one.
    if (next > phase_index) {
        phase_index = next;
        abort_pattern();
        mode = Mode::PHASE_CHANGE;
        mode_t_ = 0.0f;
        services->sfx("boss_phase");
        phase_changed.emit(phase_index);
        shake_requested.emit(PHASE_SHAKE);
    } else if (weak) {
        try_stun();
    }
    return true;
}

void BossBase::try_stun() {
    if (boss_data->weakness_stun <= 0.0f || stun_cd_ > 0.0f || mode != Mode::FIGHTING) return;
    stun_t = boss_data->weakness_stun;
    // Counted from the start of the stun: a 1 s stun with a 3 s cooldown leaves 2 s after waking.
    stun_cd_ = boss_data->weakness_stun_cooldown;
    abort_pattern();
    on_stunned();
}

void BossBase::die() {
    if (!alive()) return;
    abort_pattern();
    mode = Mode::DEFEATED;
    EnemyBase::mark_dead();
    health = std::max(0, health);
    services->sfx("boss_die");
    died.emit(this);
    defeated.emit(this);
    // The splashes hang from the parent, since children of the boss would go with it when it is
    // freed.
    if (Node* host = parent()) {
        for (Vec2 offset : DEATH_SPLASHES) {
            auto splash = std::make_unique<Splash>();
            splash->color = DEATH_COLOR;
            splash->life = DEATH_SPLASH_LIFE;
            splash->services = services;
            splash->set_position(position() + offset);
            host->add_child(std::move(splash));
        }
    }
    feedback->died(*this, DEATH_COLOR, solid_probe, true);
    queue_free();
}

void BossBase::reset() {
    // Comes first, so that health, timers or a position changed by the pattern's exit are
    // overwritten below.
    abort_pattern();
    health = max_health;
    mode = Mode::WAITING;
    phase_index = 0;
    last_pattern_id.clear();
    repeat_count = 0;
    EnemyBase::stop_flash();
    stun_t = 0.0f;
    stun_cd_ = 0.0f;
    weak_marker_t = 0.0f;
    body_grace_ = 0.0f;
    mode_t_ = 0.0f;
    recover_t_ = 0.0f;
    told_no_pattern_ = false;
    set_position(home);
    after_reset();
    health_changed.emit(health, max_health);
}

void BossBase::draw_stun_stars(Canvas& canvas, float top, float radius, float dot, Color color) const {
    // At 0.006 radians per ms a full turn takes about 1.05 s.
    const float turn = motion_reduced() ? 0.0f : static_cast<float>(uptime_ms() * 0.006);
    for (int k = 0; k < 3; ++k) {
        const float a = turn + static_cast<float>(k) * TAU / 3.0f;
        canvas.draw_circle(Vec2{std::cos(a) * radius, top - 7.0f + std::sin(a) * 3.0f}, dot, color, 8);
    }
}

void BossBase::draw_weakness_marker(Canvas& canvas, Vec2 point) const {
    if (weak_marker_t <= 0.0f) return;
    constexpr int POINTS = 16;
    std::array<Vec2, POINTS> star{};
    for (int i = 0; i < POINTS; ++i) {
        const float a = TAU * static_cast<float>(i) / static_cast<float>(POINTS);
        // The radii alternate, which gives eight tips at 15 px and eight notches at 8 px.
        const float r = i % 2 == 0 ? 15.0f : 8.0f;
        star[static_cast<size_t>(i)] = point + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    canvas.draw_polygon(star, MARKER_FILL);
    canvas.draw_polyline(star, MARKER_INK, 1.6f, true);
    TextStyle style;
    style.size = 13.0f;
    style.color = MARKER_INK;
    style.align = TextAlign::Center;
    style.max_width = 18.0f;
    // The baseline starts 9 px left of and 5 px below the point; the layout puts it at the ascent.
    const std::shared_ptr<Font> font = Font::default_font();
    const float ascent = font ? font->ascent() * style.size / Font::BASE_SIZE : 0.0f;
    canvas.draw_text(point + Vec2{-9.0f, 5.0f - ascent}, MARKER_TEXT, style);
}

}  // namespace kelvo
