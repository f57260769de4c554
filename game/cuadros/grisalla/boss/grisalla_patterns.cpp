/*
 * Runs the captain's four attacks as staged patterns. start() copies the tuning and fixes the aim,
 * step() acts during a stage, finished() does the work due when a stage ends and then lets
 * StagedPattern name the next one, and stop() clears away what the attack left behind. The anchor
 * and the fog live as separate nodes beside the captain and can vanish by themselves, so the
 * patterns hold them weakly and treat a missing one as finished. The captain's cd is read without
 * a check and must be set before a pattern starts.
 */
#include "game/cuadros/grisalla/boss/grisalla_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/grisalla/boss/ancla_tiro.h"
#include "game/cuadros/grisalla/boss/capitan.h"
#include "game/cuadros/grisalla/boss/niebla_grisalla.h"
#include "game/cuadros/grisalla/boss/rayo_grisalla.h"

namespace kelvo {

namespace {

constexpr Color CHALK = Color::from_rgba8(0xdf, 0xe4, 0xec);

// A hero exactly level with the captain counts as on the right, so the result is never 0 and works
// as a multiplier.
int side_of_hero(const Capitan& c) { return c.player_x() >= c.global_position().x ? 1 : -1; }

// Frees a spawned node now that its pattern is over: out of its group first, so a sweep of the
// group in this frame no longer finds it.
void drop_node(Node* n, const char* group) {
    // Null is accepted, so callers can pass a weak reference's result straight in.
    if (!n) return;
    n->remove_from_group(group);
    n->queue_free();
}

}  // namespace

// --- the slash ---

bool GrisallaTajoPattern::strikes(Vec2 boss, Vec2 hero, int dir, float half_width, float height, float range) {
    // Hits only on the side faced, with both limits inclusive: a half width of 26 and a range of
    // 78 reach 104 px. A hero at exactly the same x is missed.
    const float dx = hero.x - boss.x;
    if (dx == 0.0f || (dx > 0.0f) != (dir > 0)) return false;
    return std::fabs(dx) <= half_width + range && std::fabs(hero.y - boss.y) <= VERTICAL_REACH * height;
}

void GrisallaTajoPattern::start(Capitan& c) {
    warning_time = c.cd->tajo_warning;
    tested_ = false;
    // The side is fixed for the whole attack, so a hero who gets behind the captain during the
    // warning is not hit.
    dir = side_of_hero(c);
    c.facing = dir;
    c.set_pose("grisalla/tajo");
    timed(S::RECOVER, RECOVER_TIME);
}

void GrisallaTajoPattern::step(Capitan& c, float dt) {
    if (state == S::WARN) {
        c.shake_amount = 1.0f;
        if (const LevelHero* h = c.player.get()) {
            const Vec2 p = c.global_position();
            // Limits the creep to one step's distance and to the gap itself, so he never oversteps
            // the hero. The arena's bounds are applied after that.
            const float dx = std::clamp(h->global_position().x - p.x, -CREEP_SPEED * dt, CREEP_SPEED * dt);
            c.set_global_position(Vec2{std::clamp(p.x + dx, c.min_x(), c.max_x()), p.y});
        }
    } else if (state == S::STRIKE && !tested_) {
        // Set before the test, so each slash checks for a hit once, on the first step of the
        // strike; a hero who walks in later is spared.
        tested_ = true;
        if (LevelHero* h = c.player.get();
            h && strikes(c.global_position(), h->global_position(), dir, c.half_width(), c.size.y, c.cd->tajo_range))
            h->take_damage(c.cd->tajo_damage, c.global_position().x);
    }
}

GrisallaTajoPattern::S GrisallaTajoPattern::finished(Capitan& c, S stage) {
    if (stage == S::WARN) {
        c.shake_amount = 0.0f;
        hurts = true;
        c.services->sfx("melee_2");
        // phase_index counts from 0, so 1 is the second phase.
        if (c.phase_index >= 1) c.spawn_phase2_rays(Capitan::PHASE2_RAYS);
    } else if (stage == S::STRIKE) {
        hurts = false;
        c.set_pose(Capitan::IDLE);
    }
    return StagedPattern::finished(c, stage);
}

void GrisallaTajoPattern::stop(Capitan& c) {
    c.shake_amount = 0.0f;
    c.set_pose(Capitan::IDLE);
}

void GrisallaTajoPattern::draw(Capitan& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float f = static_cast<float>(dir);
    const float x0 = f * (c.half_width() - 2.0f);
    // The same reach that strikes() tests, so the arrow's tip shows how far the slash will hit.
    const float x1 = f * (c.half_width() + c.cd->tajo_range);
    const float y = -20.0f;
    const Color col = CHALK.with_alpha(0.9f);
    const float toward = dir > 0 ? 0.0f : PI;
    canvas.draw_arc(Vec2{x0, y}, 10.0f + 6.0f * p, toward - 1.2f, 2.4f, 12, col, 2.0f);
    for (int i = 1; i <= 4; ++i) {
        const float k = static_cast<float>(i) / 4.0f;
        canvas.draw_circle(Vec2{x0 + (x1 - x0) * k, y + 8.0f * std::sin(PI * k)}, 1.6f + 1.6f * p * k, col, 8);
    }
    const std::array<Vec2, 3> head{Vec2{x1 - 8.0f * f, y - 5.0f}, Vec2{x1, y}, Vec2{x1 - 8.0f * f, y + 5.0f}};
    canvas.draw_polyline(head, col, Pattern::WARNING_LINE, false);
}

// --- the anchor ---

void GrisallaAnclaPattern::start(Capitan& c) {
    warning_time = c.cd->ancla_warning;
    dir = side_of_hero(c);
    c.facing = dir;
    c.set_pose("grisalla/ancla");
    const LevelHero* h = c.player.get();
    // The aim is taken once, at the start, so the mark drawn during the warning is where the
    // anchor will land even if the hero moves on. With no hero it goes a fixed distance ahead.
    const float aim = h ? h->global_position().x : c.global_position().x + NO_HERO_THROW * static_cast<float>(dir);
    target_x = std::clamp(aim, c.arena_left + WALL_MARGIN, c.arena_right - WALL_MARGIN);
    timed(S::STUCK, STUCK_TIME);
}

AnclaTiro* GrisallaAnclaPattern::live_hook() const {
    // Caught anchors are marked dead, so null here means never thrown, destroyed or already hauled
    // in.
    AnclaTiro* a = hook.get();
    return a && !a->is_queued_for_deletion() && !a->dead ? a : nullptr;
}

void GrisallaAnclaPattern::throw_anchor() {
    Capitan& c = boss();
    Node* host = c.parent();
    // With no parent nothing is thrown; step() then finds no anchor in the OUT stage and moves on.
    if (!host) return;
    auto a = std::make_unique<AnclaTiro>();
    a->dir = dir;
    a->speed = c.cd->ancla_speed * (c.phase_index >= 1 ? PHASE2_SPEEDUP : 1.0f);
    a->damage = c.cd->ancla_damage;
    a->target_x = target_x;
    a->player = c.player;
    a->services = c.services;
    a->boss = WeakRef<Capitan>(&c);
    // Ownership passes to the host here, which is why the rest of the method works through the
    // returned pointer.
    AnclaTiro* added = host->add_child(std::move(a));
    added->set_global_position(
        Vec2{c.global_position().x + static_cast<float>(dir) * (c.half_width() + START_AHEAD), c.floor_top - FLIGHT_HEIGHT});
    hook = WeakRef<AnclaTiro>(added);
    if (c.phase_index >= 1) c.spawn_phase2_rays(Capitan::PHASE2_RAYS);
}

// OUT waits for the anchor to stick and BACK for it to be caught, and both also end if it
// disappears. LONGEST_HAUL bounds the wait for an anchor that cannot reach the captain.
void GrisallaAnclaPattern::step(Capitan& c, float /*dt*/) {
    const AnclaTiro* a = live_hook();
    if (state == S::WARN) {
        c.shake_amount = 1.0f;
    } else if (state == S::OUT) {
        if (!a || a->stuck) go(S::STUCK);
    } else if (state == S::BACK && (!a || a->caught || stage_time() > LONGEST_HAUL)) {
        go(S::DONE);
        c.set_pose(Capitan::IDLE);
    }
}

GrisallaAnclaPattern::S GrisallaAnclaPattern::finished(Capitan& c, S stage) {
    if (stage == S::WARN) {
        c.shake_amount = 0.0f;
        throw_anchor();
    } else if (stage == S::STUCK) {
        // Only sets the flag; the anchor's own tick() does the hauling.
        if (AnclaTiro* a = live_hook()) a->returning = true;
    }
    return StagedPattern::finished(c, stage);
}

void GrisallaAnclaPattern::stop(Capitan& c) {
    c.shake_amount = 0.0f;
    // Uses the raw reference and not live_hook(), so an anchor that is dead but still in the tree
    // is taken out of its groups too.
    if (AnclaTiro* a = hook.get()) {
        a->remove_from_group(EnemyWave::GROUP);
        drop_node(a, AnclaTiro::GROUP);
    }
    hook.reset();
    c.set_pose(Capitan::IDLE);
}

void GrisallaAnclaPattern::draw(Capitan& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    // The floor and the target are level coordinates while drawing is relative to the captain,
    // hence the conversions.
    const float y = c.to_local_point(Vec2{0.0f, c.floor_top - 34.0f}).y;
    const float x0 = static_cast<float>(dir) * (c.half_width() + 4.0f);
    const float x1 = c.to_local_point(Vec2{target_x, 0.0f}).x;
    const Color col = CHALK.with_alpha(0.9f);
    for (int i = 1; i <= 8; ++i) {
        // Dividing by 9 for eight rings leaves both ends of the line clear, the far one for the
        // anchor mark.
        const float k = static_cast<float>(i) / 9.0f;
        canvas.draw_circle_outline(Vec2{x0 + (x1 - x0) * k, y}, 3.0f + 2.0f * p, col, Pattern::WARNING_LINE, 10);
    }
    const float s = 4.0f + 7.0f * p;
    canvas.draw_line(Vec2{x1, y - s}, Vec2{x1, y + s}, col, 2.0f);
    canvas.draw_line(Vec2{x1 - 0.7f * s, y - 0.4f * s}, Vec2{x1 + 0.7f * s, y - 0.4f * s}, col, 2.0f);
    canvas.draw_arc(Vec2{x1, y + s}, 0.6f * s, 0.0f, PI, 10, col, Pattern::WARNING_LINE);
}

// --- the fog ---

void GrisallaNieblaPattern::start(Capitan& c) {
    warning_time = c.cd->niebla_warning;
    // A fallback for when there is no hero; step() otherwise overwrites it throughout the warning,
    // so the fog lands where the hero was last seen.
    cast_at = Vec2{c.arena_left, c.floor_top};
    c.face_toward(c.player_x());
    c.set_pose("grisalla/niebla");
}

void GrisallaNieblaPattern::cast() {
    Capitan& c = boss();
    Node* host = c.parent();
    if (!host) return;
    auto fog = std::make_unique<NieblaGrisalla>();
    fog->radius = c.cd->niebla_radius;
    fog->duration = c.cd->niebla_duration;
    fog->slow = c.cd->niebla_slow;
    fog->player = c.player;
    // Copied now because fog is empty once it has been moved into the host.
    const float r = fog->radius;
    NieblaGrisalla* added = host->add_child(std::move(fog));
    const float lo = c.arena_left + r, hi = c.arena_right - r;
    // std::clamp needs its bounds in order. In an arena 100 wide a radius of 60 would put lo 20
    // beyond hi, so the cloud goes to the middle instead.
    const float x = lo <= hi ? std::clamp(cast_at.x, lo, hi) : (c.arena_left + c.arena_right) / 2.0f;
    added->set_global_position(Vec2{x, c.floor_top - r / 2.0f});
    cloud = WeakRef<NieblaGrisalla>(added);
}

void GrisallaNieblaPattern::step(Capitan& c, float /*dt*/) {
    if (state == S::WARN) {
        if (const LevelHero* h = c.player.get()) cast_at = h->global_position();
    } else if (state == S::LINGER) {
        const NieblaGrisalla* fog = cloud.get();
        if (!fog || fog->done || fog->is_queued_for_deletion()) go(S::DONE);
    }
}

GrisallaNieblaPattern::S GrisallaNieblaPattern::finished(Capitan& c, S stage) {
    if (stage == S::WARN) {
        c.set_pose(Capitan::IDLE);
        cast();
    }
    return StagedPattern::finished(c, stage);
}

void GrisallaNieblaPattern::stop(Capitan& c) {
    c.set_pose(Capitan::IDLE);
    if (NieblaGrisalla* fog = cloud.get()) {
        // Leaving the tree gives the hero full speed back; do it now rather than at the frame's end.
        if (fog->applied) {
            // Marks the slowdown as already undone before the speed is restored and the node
            // dropped.
            fog->applied = false;
            if (LevelHero* h = fog->player.get()) h->set_move_scale(1.0f);
        }
        drop_node(fog, NieblaGrisalla::GROUP);
    }
    cloud.reset();
}

void GrisallaNieblaPattern::draw(Capitan& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time, 0.01f);
    const float lo = c.arena_left + 20.0f, hi = c.arena_right - 20.0f;
    const float x = lo <= hi ? std::clamp(cast_at.x, lo, hi) : cast_at.x;
    const Vec2 centre = c.to_local_point(Vec2{x, c.floor_top - 24.0f});
    // The ring grows from 12 to the fog's full radius: halfway through the warning a radius of 60
    // shows as 36.
    const float r = 12.0f + (c.cd->niebla_radius - 12.0f) * p;
    const Color col = CHALK.with_alpha(0.85f);
    // Every second one of 20 equal slices is drawn, which gives ten dashes.
    for (int i = 0; i < 20; i += 2)
        canvas.draw_arc(centre, r, TAU * static_cast<float>(i) / 20.0f, TAU / 20.0f, 4, col, Pattern::WARNING_LINE);
    canvas.draw_circle(centre, 2.5f + 2.0f * p, CHALK.with_alpha(0.9f), 8);
}

// --- the lightning volley ---

void GrisallaRelampagoPattern::start(Capitan& c) {
    warning_time = c.cd->relampago_warning;
    timed(S::STRIKE, STRIKE_TIME);
    c.face_toward(c.player_x());
    // Shares the fog's pose; pose_keys() has none for lightning.
    c.set_pose("grisalla/niebla");
    rays.clear();
    timed(S::STRIKE, STRIKE_TIME);
    // The strikes are created as the warning begins and carry the same warning time themselves, so
    // nothing is left to spawn when it ends. There may be fewer than relampago_blocks if the floor
    // is short.
    for (RayoGrisalla* r : c.spawn_phase2_rays(c.cd->relampago_blocks)) rays.emplace_back(r);
}

void GrisallaRelampagoPattern::stop(Capitan& c) {
    // Strikes that have already gone come back as null, which drop_node() ignores.
    for (const WeakRef<RayoGrisalla>& r : rays) drop_node(r.get(), RayoGrisalla::GROUP);
    rays.clear();
    c.set_pose(Capitan::IDLE);
}

}  // namespace kelvo
