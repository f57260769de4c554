/*
 * Runs the colossus's four attacks as staged patterns: start() fixes the side, the target and the
 * warning time, step() watches for the end, and stop() clears up. The disc, cracks and wall are
 * created in finished() when the warning ends, while the falling fresco creates its chunks at once
 * in start(). Spawned nodes hang under the boss's parent and the patterns here hold them by weak
 * references, so a node may vanish first and must be checked before use. An attack moves on when
 * its nodes are finished or when a time limit runs out. The warning drawings use the same stored
 * values as the launch, so those must not change in between.
 */
#include "game/cuadros/coloso_fresco/boss/coloso_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/coloso_fresco/boss/coloso.h"

namespace kelvo {

namespace {

constexpr Color SHIELD_LIGHT = Color::from_rgba8(0xff, 0xf0, 0xc2, 235);
constexpr Color SHIELD_RETURN = Color::from_rgba8(0xe8, 0x9a, 0x64, 199);
constexpr Color SLAM_LIGHT = Color::from_rgba8(0xff, 0xf0, 0xc0, 235);
constexpr Color SLAM_ACCENT = Color::from_rgba8(0xe0, 0x6a, 0x3b, 224);
constexpr Color WALL_LIGHT = Color::from_rgba8(0xff, 0xf2, 0xcc, 235);
constexpr Color WALL_DUST = Color::from_rgba8(0xf4, 0xec, 0xe0, 199);

// A chevron at `at` pointing along `dir` (x sense), `depth` deep and `tall` high.
void chevron(Canvas& canvas, Vec2 at, float dir, float depth, float tall, Color color) {
    // The points run tail, tip, tail. With dir 1, depth 7 and tall 10 they are (-3.5, -5), (3.5,
    // 0) and (-3.5, 5), so the tip leads and dir -1 mirrors it.
    const std::array<Vec2, 3> pts{at + Vec2{-dir * depth / 2.0f, -tall / 2.0f}, at + Vec2{dir * depth / 2.0f, 0.0f},
                                  at + Vec2{-dir * depth / 2.0f, tall / 2.0f}};
    canvas.draw_polyline(pts, color, 2.0f, false);
}

// Frees a spawned node at once for the game: out of its groups now, gone at the end of the frame.
void drop_now(Node& n, std::initializer_list<const char*> groups) {
    for (const char* g : groups) n.remove_from_group(g);
    n.queue_free();
}

}  // namespace

// --- the thrown disc ---

void ColosoShieldPattern::heights(float hero_y, float floor_top, float& aim, float& back) {
    // Heights grow downward. With the floor at 400 the aim is held to 324..376, and the return
    // runs low at 374 or high at 336. An aim of 370 is within 18 of the low line, so the disc
    // comes back at 336; an aim of 330 comes back at 374. The two passes therefore always lie more
    // than 18 apart, and the hero can't answer both from the same height.
    aim = std::clamp(hero_y, floor_top - 76.0f, floor_top - 24.0f);
    back = std::fabs(aim - (floor_top - 26.0f)) > 18.0f ? floor_top - 26.0f : floor_top - 64.0f;
}

float ColosoShieldPattern::hand_y(const Coloso& c) const { return c.floor_top - HAND_RISE * c.size.y; }

// The disc's centre turns 20 inside the arena edge, which leaves 4 between its rim (radius 16) and
// that edge.
float ColosoShieldPattern::bound_x(const Coloso& c) const { return dir > 0 ? c.arena_right - 20.0f : c.arena_left + 20.0f; }

void ColosoShieldPattern::start(Coloso& c) {
    warning_time = c.cd->escudo_warning;
    dir = c.player_x() >= c.global_position().x ? 1 : -1;
    c.facing = dir;
    c.set_pose(Coloso::THROW);
    const LevelHero* h = c.player.get();
    // The aim is taken once, here, so moving during the warning does not drag the throw along.
    // With no hero the aim is 26 above the floor, which makes the return 64 above it.
    heights(h ? h->global_position().y : c.floor_top - 26.0f, c.floor_top, aim_y, return_y);
    // Only the recovery gets a length here; the flight has none and is ended by step().
    timed(S::RECOVER, RECOVER_TIME);
}

void ColosoShieldPattern::launch(Coloso& c) {
    Node* host = c.parent();
    // Without a parent nothing is thrown and disc stays null, which step() treats as a finished
    // flight.
    if (!host) return;
    auto d = std::make_unique<ColosoDisc>();
    d->dir = dir;
    // The phase is read at launch, so a disc already in the air keeps its speed if the phase
    // changes.
    d->speed = c.cd->escudo_speed * c.phase_speed();
    d->damage = c.cd->escudo_damage;
    d->origin_x = c.global_position().x + static_cast<float>(dir) * (c.half_width() + 4.0f);
    d->bound_x = bound_x(c);
    d->out_y = aim_y;
    d->return_y = return_y;
    d->player = c.player;
    d->services = c.services;
    d->boss = WeakRef<Coloso>(&c);
    // Copied out before the move below, after which d no longer owns the disc.
    const float x = d->origin_x;
    const float hy = hand_y(c);
    ColosoDisc* raw = host->add_child(std::move(d));
    // The disc appears 65% of the way from the hand to the aimed height and covers the rest in
    // flight. With the hand at 300 and the aim at 360 it starts at 339, and its own tick closes
    // the last 21.
    raw->set_global_position(Vec2{x, hy + (aim_y - hy) * LAUNCH_SHARE});
    disc = WeakRef<ColosoDisc>(raw);
}

void ColosoShieldPattern::step(Coloso& c, float /*dt*/) {
    if (state == S::WARN) {
        c.shake_amount = THROW_SHAKE;
    } else if (state == S::FLIGHT) {
        const ColosoDisc* d = disc.get();
        // A missing, queued or done disc ends the flight, and so does the time limit, so a disc
        // that never gets home can't hold the boss in this stage.
        if (!d || d->is_queued_for_deletion() || d->done || stage_time() > LONGEST_FLIGHT) {
            go(S::RECOVER);
            c.set_pose(Coloso::IDLE);
        }
    }
}

ColosoShieldPattern::S ColosoShieldPattern::finished(Coloso& c, S stage) {
    if (stage == S::WARN) {
        c.shake_amount = 0.0f;
        launch(c);
    }
    return StagedPattern::finished(c, stage);
}

void ColosoShieldPattern::stop(Coloso& c) {
    c.shake_amount = 0.0f;
    if (ColosoDisc* d = disc.get()) {
        // The flag makes the disc's tick return early, so it can't hit again in the time before
        // the queued deletion takes effect.
        d->dead = true;
        drop_now(*d, {EnemyWave::GROUP, ColosoDisc::GROUP});
    }
    disc.reset();
    c.set_pose(Coloso::IDLE);
}

void ColosoShieldPattern::draw(Coloso& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const float f = static_cast<float>(dir);
    const float hand_x = c.global_position().x + f * (c.half_width() + 4.0f);
    const Vec2 hand = c.to_local_point(Vec2{hand_x, hand_y(c)});
    // The ring grows from 11 to 16 as the warning runs, ending at the disc's own radius.
    const float r = 11.0f + 5.0f * p;
    canvas.draw_circle_outline(hand, r, SHIELD_LIGHT, 2.0f, 24);
    canvas.draw_line(hand - Vec2{r, 0.0f}, hand + Vec2{r, 0.0f}, SHIELD_LIGHT, 2.0f);
    // The route is worked out in world space and converted, because the canvas here draws relative
    // to the boss. It is a simplified path: the real disc drifts between heights while it travels
    // instead of turning square corners.
    const Vec2 bend = c.to_local_point(Vec2{hand_x + f * 28.0f, aim_y});
    const Vec2 turn = c.to_local_point(Vec2{bound_x(c), aim_y});
    const Vec2 turn_back = c.to_local_point(Vec2{bound_x(c), return_y});
    const Vec2 home = c.to_local_point(Vec2{hand_x, return_y});
    canvas.draw_dashed_line(hand, bend, SHIELD_LIGHT, 2.0f, 6.0f, 5.0f);
    canvas.draw_dashed_line(bend, turn, SHIELD_LIGHT, 2.0f, 6.0f, 5.0f);
    canvas.draw_line(turn, turn_back, SHIELD_LIGHT, 2.0f);
    canvas.draw_dashed_line(turn_back, home, SHIELD_RETURN, 2.0f, 6.0f, 5.0f);
    for (float share : {0.35f, 0.7f}) {
        chevron(canvas, bend + (turn - bend) * share, f, 7.0f, 10.0f, SHIELD_LIGHT);
        chevron(canvas, turn_back + (home - turn_back) * share, -f, 7.0f, 10.0f, SHIELD_RETURN);
    }
}

// --- the falling fresco ---

void ColosoFallPattern::start(Coloso& c) {
    warning_time = c.cd->desprendimiento_warning;
    chunks.restart();
    const float hx = c.player_x();
    c.face_toward(hx);
    c.set_pose(Coloso::WALL);
    const float x = c.global_position().x;
    // The step is 44 toward the hero, cut short at the boss's own limits. At a speed of 90 it
    // takes about 0.49 s, which fits inside the default 0.6 s warning.
    target_x = std::clamp(x + (hx >= x ? STEP : -STEP), c.min_x(), c.max_x());
    for (TrozoFresco* t : c.spawn_phase2_chunks(c.cd->desprendimiento_blocks)) chunks.watch(t);
}

void ColosoFallPattern::step(Coloso& c, float dt) {
    // The step toward the hero lasts as long as the chunks hang, not into the step they let go.
    if (state == S::WARN && stage_time() < warning_time) {
        const Vec2 p = c.global_position();
        const float reach = STEP_SPEED * dt;
        // min and max stop the step exactly on the target. Going from 136 to 144 with a reach of 9
        // gives 144, not 145, so the boss doesn't jitter around it.
        const float x = p.x < target_x ? std::min(target_x, p.x + reach) : std::max(target_x, p.x - reach);
        c.set_global_position(Vec2{x, p.y});
    }
    // Ticked during the warning as well, because the chunks already exist then; the pattern can
    // thus end from either stage.
    chunks.tick(dt);
    if (chunks.is_done()) go(S::DONE);
}

void ColosoFallPattern::stop(Coloso& c) {
    chunks.free_all();
    c.set_pose(Coloso::IDLE);
}

// --- the stamp ---

void ColosoSlamPattern::start(Coloso& c) {
    warning_time = c.cd->pisoton_warning;
    waves.clear();
    c.face_toward(c.player_x());
    c.set_pose(Coloso::SLAM);
}

void ColosoSlamPattern::make_cracks(Coloso& c) {
    Node* host = c.parent();
    if (!host) return;
    const float x = c.global_position().x;
    for (int side : {-1, 1}) {
        const float wall = side < 0 ? c.arena_left : c.arena_right;
        // With the left wall at 0 and the boss at 20, only the right-hand crack is made. The
        // warning line is still drawn on both sides.
        if (std::fabs(wall - x) < MIN_ROOM) continue;
        auto g = std::make_unique<GrietaFresco>();
        g->dir = side;
        g->speed = c.cd->pisoton_wave_speed * c.phase_speed();
        g->height = c.cd->pisoton_wave_height;
        g->damage = c.cd->pisoton_damage;
        g->bound_x = wall;
        g->player = c.player;
        g->services = c.services;
        const float h = g->height;
        GrietaFresco* raw = host->add_child(std::move(g));
        // A crack's position is its centre, so half its height is taken off to stand its foot on
        // the floor: a height of 24 puts the centre 12 above it.
        raw->set_global_position(Vec2{x + static_cast<float>(side) * (c.half_width() + 4.0f), c.floor_top - h / 2.0f});
        waves.emplace_back(raw);
    }
}

// A crack stops counting as soon as it is dead or queued, without waiting for its deletion. If
// none was made the count is 0 and the waves stage ends on its first step.
int ColosoSlamPattern::alive_waves() const {
    int n = 0;
    for (const auto& ref : waves)
        if (const GrietaFresco* g = ref.get(); g && !g->dead && !g->is_queued_for_deletion()) ++n;
    return n;
}

void ColosoSlamPattern::step(Coloso& c, float /*dt*/) {
    if (state == S::WARN)
        c.shake_amount = 1.0f;
    else if (state == S::WAVES && (alive_waves() == 0 || stage_time() >= LONGEST))
        go(S::DONE);
}

ColosoSlamPattern::S ColosoSlamPattern::finished(Coloso& c, S stage) {
    if (stage == S::WARN) {
        c.shake_amount = 0.0f;
        c.shake_requested.emit(SLAM_SHAKE);
        make_cracks(c);
        const LevelHero* h = c.player.get();
        // The second phase brings chunks down on every stamp. In the first phase the hero's height
        // at this moment decides: with the floor at 400, a hero at 365 triggers them and one at
        // 380 does not. These chunks are not stored, so stop() does not remove them.
        if (c.phase_index >= 1 || (h && h->global_position().y < c.floor_top - JUMP_CHUNKS))
            c.spawn_phase2_chunks(Coloso::PHASE2_CHUNKS);
    }
    return StagedPattern::finished(c, stage);
}

void ColosoSlamPattern::stop(Coloso& c) {
    c.shake_amount = 0.0f;
    for (const auto& ref : waves)
        if (GrietaFresco* g = ref.get()) g->queue_free();
    waves.clear();
    c.set_pose(Coloso::IDLE);
}

void ColosoSlamPattern::draw(Coloso& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const Vec2 ring = Vec2{0.0f, -0.36f * c.size.y};
    const float r = 22.0f + 6.0f * p;
    canvas.draw_arc(ring, r, PI, PI, 16, SLAM_LIGHT, 2.0f);
    const float x = c.global_position().x;
    const float y = c.floor_top - 2.0f;
    for (int side : {-1, 1}) {
        const float f = static_cast<float>(side);
        const float wall = side < 0 ? c.arena_left : c.arena_right;
        const float from_x = x + f * (c.half_width() + 4.0f);
        const Vec2 from = c.to_local_point(Vec2{from_x, y});
        const Vec2 to = c.to_local_point(Vec2{wall, y});
        canvas.draw_dashed_line(from, to, SLAM_LIGHT, 2.0f, 6.0f, 5.0f);
        for (int k = 1; k <= 6; ++k) {
            // Spikes stand every 42 from the boss, up to six a side, and stop at the wall. With
            // the boss at 100 and the left wall at 0 they fall at 58 and 16; the next would be at
            // -26, so the loop breaks.
            const float sx = x + f * 42.0f * static_cast<float>(k);
            if ((side < 0 && sx <= wall) || (side > 0 && sx >= wall)) break;
            const Vec2 base = c.to_local_point(Vec2{sx, y});
            const float tall = 9.0f + 5.0f * p;
            const std::array<Vec2, 3> spike{base + Vec2{-7.0f, 0.0f}, base + Vec2{7.0f, 0.0f}, base + Vec2{2.5f * f, -tall}};
            canvas.draw_polygon(spike, SLAM_ACCENT);
            canvas.draw_polyline(spike, SLAM_LIGHT, 1.2f, true);
        }
    }
}

// --- the pushing wall ---

void ColosoWallPattern::start(Coloso& c) {
    warning_time = c.cd->muro_warning;
    wall_node.reset();
    dir = c.player_x() >= c.global_position().x ? 1 : -1;
    c.facing = dir;
    c.set_pose(Coloso::WALL);
    // Fixed once so that the drawn outline and the real wall share a place. The clamp keeps the
    // wall 26 inside the arena while its bound lies 16 inside, so it has at least 10 to travel
    // even with the boss in a corner. std::clamp needs an arena at least 52 wide.
    spawn_x = std::clamp(c.global_position().x + static_cast<float>(dir) * (c.half_width() + AHEAD), c.arena_left + INSIDE,
                         c.arena_right - INSIDE);
}

void ColosoWallPattern::make_wall(Coloso& c) {
    Node* host = c.parent();
    if (!host) return;
    auto w = std::make_unique<MuroEmpuje>();
    w->dir = dir;
    w->speed = c.cd->muro_speed * c.phase_speed();
    w->box_size = c.cd->muro_size;
    w->height = c.cd->muro_size.y;
    w->damage = c.cd->muro_damage;
    w->bound_x = dir > 0 ? c.arena_right - BOUND_INSIDE : c.arena_left + BOUND_INSIDE;
    w->player = c.player;
    w->services = c.services;
    const float h = w->box_size.y;
    MuroEmpuje* raw = host->add_child(std::move(w));
    raw->set_global_position(Vec2{spawn_x, c.floor_top - h / 2.0f});
    wall_node = WeakRef<MuroEmpuje>(raw);
}

void ColosoWallPattern::step(Coloso& c, float /*dt*/) {
    if (state == S::WARN) {
        c.shake_amount = WALL_SHAKE;
        return;
    }
    const MuroEmpuje* w = wall_node.get();
    // At the default speed of 165 the wall covers 528 within the 3.2 s limit. If no wall could be
    // made, the stage ends on its first step.
    if (state == S::PUSH && (!w || w->is_queued_for_deletion() || w->done || stage_time() >= LONGEST)) go(S::DONE);
}

ColosoWallPattern::S ColosoWallPattern::finished(Coloso& c, S stage) {
    if (stage == S::WARN) {
        c.shake_amount = 0.0f;
        make_wall(c);
        // Unlike the stamp, the hero's height plays no part here.
        if (c.phase_index >= 1) c.spawn_phase2_chunks(Coloso::PHASE2_CHUNKS);
    }
    return StagedPattern::finished(c, stage);
}

void ColosoWallPattern::stop(Coloso& c) {
    c.shake_amount = 0.0f;
    if (MuroEmpuje* w = wall_node.get()) {
        w->dead = true;
        drop_now(*w, {EnemyWave::GROUP, MuroEmpuje::GROUP});
    }
    wall_node.reset();
    c.set_pose(Coloso::IDLE);
}

void ColosoWallPattern::draw(Coloso& c, Canvas& canvas) {
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const Vec2 foot = c.to_local_point(Vec2{spawn_x, c.floor_top});
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        // Five puffs spread evenly around the foot; the outer two move from 7.2 to 14.4 away from
        // it as the warning runs.
        const Vec2 at = foot + Vec2{(fi - 2.0f) * 6.0f * (0.6f + 0.6f * p), -(3.0f + 5.0f * p * std::sin(1.1f * fi))};
        canvas.draw_circle(at, 4.0f + 3.5f * p, WALL_DUST, 12);
    }
    const Vec2 s = c.cd->muro_size;
    // The outline rises from 35% to the full height, 20.3 to 58 with the default size, so at the
    // end it matches the box that make_wall() places.
    const float rise = (0.35f + 0.65f * p) * s.y;
    const Vec2 bl = foot + Vec2{-s.x / 2.0f, 0.0f}, br = foot + Vec2{s.x / 2.0f, 0.0f};
    const Vec2 tl = bl + Vec2{0.0f, -rise}, tr = br + Vec2{0.0f, -rise};
    canvas.draw_dashed_line(bl, tl, WALL_LIGHT, 2.0f, 5.0f, 4.0f);
    canvas.draw_dashed_line(tl, tr, WALL_LIGHT, 2.0f, 5.0f, 4.0f);
    canvas.draw_dashed_line(tr, br, WALL_LIGHT, 2.0f, 5.0f, 4.0f);
    const float f = static_cast<float>(dir);
    chevron(canvas, foot + Vec2{f * (s.x / 2.0f + 14.0f), -s.y / 2.0f}, f, 7.0f, 12.0f, WALL_LIGHT);
}

}  // namespace kelvo
