/*
 * Runs the boss's lunge, stroke fan and teleport, and the strokes that the fan throws. In the
 * patterns, start() sets up the geometry and stage times, finished() makes the change that belongs
 * to the end of a stage, and stop() undoes what the pattern did to the boss. The lunge and the
 * teleport draw their warnings from the same numbers that the move then uses, so mark and move
 * agree. Strokes are separate nodes with their own tick, and the fan keeps only weak references to
 * them, so it must expect some to be gone.
 */
#include "game/cuadros/carboncillo/boss/baron_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/cuadros/carboncillo/boss/baron.h"
#include "game/fx/juice/juice_fx.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {

constexpr Color INK = Color::from_rgba8(0x1a, 0x16, 0x14);
constexpr Color SMUDGE = Color::from_rgba8(0x6a, 0x62, 0x5a);
constexpr Color GUIDE = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color GLOW = Color::from_rgba8(0xf0, 0xc8, 0x78);
constexpr Color SCRIBBLE = Color::from_rgba8(0x2a, 0x26, 0x22);
constexpr Color FLOOR_MARK = Color::from_rgba8(0xff, 0x8a, 0x4a);
// How far the charcoal reaches beyond the teleport's ring and floor mark, in px.
constexpr float MARK_RIM = 1.0f;
// While he scribbles himself away, his picture is drawn under his own drawing (a child's z below
// its parent's).
constexpr int UNDER_SCRIBBLE = -1;
// The knot's strokes: a bold charcoal line, which the painted filter's blur leaves dark, and which
// reads over the pale echo of him in the gallery.
constexpr float KNOT_STROKE = 4.0f;

template <size_t N>
void arc(Canvas& canvas, Vec2 c, float r, float a0, float a1, Color color, float width) {
    // Both ends of the arc are sampled, so N must be at least 2 for the division by N - 1. N = 8
    // gives 7 straight segments.
    std::array<Vec2, N> pts{};
    for (size_t i = 0; i < N; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(N - 1);
        pts[i] = c + Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    canvas.draw_polyline(pts, color, width, false);
}

float hero_x_or(const Baron& b, float otherwise) {
    if (const LevelHero* h = b.player.get()) return h->global_position().x;
    return otherwise;
}

}  // namespace

// --- the stroke ---

TrazoLine::TrazoLine() : Node2D("TrazoLine") { set_z_index(draw_order::world::SHOTS); }

void TrazoLine::enter_tree() {
    add_to_group(GROUP);
    // Its pale guide on the charcoal's pale paper needs the room's ink around it.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

void TrazoLine::tick(float dt) {
    if (state == State::FORMING) {
        t_ += dt;
    } else if (state == State::FLYING) {
        age_ += dt;
        const Vec2 p = global_position() + dir * speed * dt;
        set_global_position(p);
        // The probe looks at the tip, 30 px ahead of the node, so the stroke ends when its point
        // meets solid ground and not when its tail does. Returning here keeps an ended stroke from
        // hurting the hero in the same step.
        if (age_ >= lifespan || (solid_probe && solid_probe(p + dir * LENGTH))) {
            state = State::DONE;
            queue_free();
            return;
        }
        if (LevelHero* h = player.get()) {
            const Rect2 box = h->box(HERO_INSET);
            // Points 0, 10, 20 and 30 px along the stroke stand in for the whole line. The break
            // limits it to one damage call per step; a hit does not end the flight.
            for (float f : {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f})
                if (box.has_point(p + dir * LENGTH * f)) {
                    h->take_damage(damage, p.x);
                    break;
                }
        }
    }
    queue_redraw();
}

void TrazoLine::draw(Canvas& canvas) {
    // Halfway through a grow_time of 0.6 s the stroke is 15 px long. The lower bound of 0.05 shows
    // a stub from the first frame, and the 0.001 avoids dividing by a zero grow_time.
    const float grown = state == State::FLYING ? 1.0f : std::clamp(t_ / std::max(grow_time, 0.001f), 0.05f, 1.0f);
    const Vec2 tip = dir * LENGTH * grown;
    // The shot's glow once it flies: while it forms, a pale haze would only blur the stroke and its
    // guide into the paper.
    if (state == State::FLYING) JuiceFx::draw_boss_shot_glow(canvas, tip * 0.5f, 8.0f, GLOW);
    canvas.draw_line(Vec2{}, tip, SMUDGE, 4.5f);
    canvas.draw_line(Vec2{}, tip, INK, 2.2f);
    if (state == State::FORMING) {
        canvas.draw_dashed_line(tip, tip + dir * 70.0f, GUIDE.with_alpha(0.9f), Pattern::WARNING_LINE, 4.0f, 4.0f);
        // A quarter turn of dir, which gives the arrowhead its width at whatever angle the stroke
        // lies.
        const Vec2 side{-dir.y, dir.x};
        const std::array<Vec2, 3> head{tip + dir * 8.0f, tip + side * 4.0f, tip - side * 4.0f};
        canvas.draw_polygon(head, GUIDE);
    } else if (state == State::FLYING) {
        canvas.draw_line(Vec2{}, dir * -9.0f, INK.with_alpha(0.5f), 3.0f);
    }
}

// --- the lunge ---

void BaronStab::start(Baron& b) {
    warning_time = b.bd->stab_warning;
    const float x = b.global_position().x;
    // Without a hero the fallback is the boss's own x, and the >= then picks a lunge to the right.
    dir = hero_x_or(b, x) >= x ? 1 : -1;
    b.facing = dir;
    b.set_pose("carboncillo/idle");
    retreat_x_ = std::clamp(x - static_cast<float>(dir) * b.bd->stab_retreat, b.min_x(), b.max_x());
    // The speed that covers the real retreat in the warning time: 26 px in 0.5 s is 52 px/s. With
    // his back already at the limit it is zero and he stays put.
    retreat_speed_ = std::fabs(retreat_x_ - x) / std::max(warning_time, 0.01f);
    const float wall = dir > 0 ? b.max_x() : b.min_x();
    // Measured from the end of the retreat, since the lunge begins there. Backing from x = 200 to
    // 174 in an arena 400 wide with its right limit at 380, a fraction of 0.5 gives min(200, 206)
    // = 200, so target_x is 374.
    length = std::min(b.arena_width() * b.bd->stab_fraction, std::fabs(wall - retreat_x_));
    from_x = retreat_x_;
    target_x = from_x + static_cast<float>(dir) * length;
    // STAB gets no time here, because step() ends it when he arrives at target_x.
    timed(S::RECOVER, b.bd->stab_recover);
}

void BaronStab::step(Baron& b, float dt) {
    const Vec2 p = b.global_position();
    if (state == S::WARN) {
        b.shake_amount = 1.0f;
        const float reach = retreat_speed_ * dt;
        const float dx = retreat_x_ - p.x;
        // A step that would pass retreat_x_ lands on it, so he does not swing back and forth
        // across the point.
        b.set_global_position(Vec2{std::fabs(dx) <= reach ? retreat_x_ : p.x + std::copysign(reach, dx), p.y});
        return;
    }
    if (state != S::STAB) return;
    const float nx = p.x + static_cast<float>(dir) * b.bd->stab_speed * dt;
    // The comparison depends on the direction, and the last step is cut to target_x, so a long
    // frame cannot carry him beyond the marked end.
    const bool reached = dir > 0 ? nx >= target_x : nx <= target_x;
    b.set_global_position(Vec2{reached ? target_x : nx, p.y});
    if (!reached) return;
    go(S::RECOVER);
    // The lunge stops hurting on arrival, while lance_out stays set through the recovery until
    // stop() clears it.
    hurts = false;
    b.shake_requested.emit(2.0f);
}

BaronStab::S BaronStab::finished(Baron& b, S stage) {
    // The end of the warning is where the move turns dangerous: the damage flag, the longer
    // contact box and the lunge pose all start together.
    if (stage == S::WARN) {
        hurts = true;
        b.shake_amount = 0.0f;
        b.lance_out = true;
        b.set_pose("carboncillo/lunge");
    }
    return StagedPattern::finished(b, stage);
}

void BaronStab::stop(Baron& b) {
    b.lance_out = false;
    b.shake_amount = 0.0f;
    b.set_pose("carboncillo/idle");
    // Takes out the sideways offset left by the trembling or the lunge pose, and keeps the
    // sprite's height.
    if (b.sprite) b.sprite->set_position(Vec2{0.0f, b.sprite->position().y});
}

void BaronStab::draw_dash(Canvas& canvas, Vec2 from, Vec2 to, Color color) {
    canvas.draw_dashed_line(from, to, color, 2.0f, 6.0f, 6.0f);
}

void BaronStab::draw(Baron& b, Canvas& canvas) {
    if (state != S::WARN) return;
    const Color c = GUIDE.with_alpha(0.95f);
    // World points are converted on each draw, so the marks stay still on the floor while the boss
    // backs away.
    const Vec2 from = b.to_local_point(Vec2{from_x, b.floor_top - 3.0f});
    const Vec2 to = b.to_local_point(Vec2{target_x, b.floor_top - 3.0f});
    draw_dash(canvas, from, to, c);
    // About one chevron per 40 px and at least two: a 200 px lunge gets five, centred 20, 60, 100,
    // 140 and 180 px along it.
    const int n = std::max(2, static_cast<int>(std::fabs(to.x - from.x) / 40.0f));
    const float d = static_cast<float>(dir);
    for (int i = 0; i < n; ++i) {
        const float cx = from.x + (to.x - from.x) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const std::array<Vec2, 3> head{Vec2{cx - 6.0f * d, from.y - 7.0f}, Vec2{cx, from.y}, Vec2{cx - 6.0f * d, from.y + 7.0f}};
        canvas.draw_polyline(head, c, 2.0f, false);
    }
}

// --- the strokes ---

std::vector<Vec2> BaronTrazos::fan_dirs(const std::vector<Vec2>& origins, Vec2 aim, float degrees) {
    std::vector<Vec2> dirs;
    const float n = static_cast<float>(origins.size());
    for (size_t i = 0; i < origins.size(); ++i) {
        // k counts from the middle of the fan: three strokes get -1, 0 and 1, which at 14 degrees
        // turns them by -14, 0 and 14; two get -7 and 7. The turn is added to a direction already
        // aimed from that stroke's own origin.
        const float k = static_cast<float>(i) - (n - 1.0f) / 2.0f;
        dirs.push_back((aim - origins[i]).normalized().rotated(deg_to_rad(k * degrees)));
    }
    return dirs;
}

bool BaronTrazos::hero_on_platform(const Baron& b) {
    const LevelHero* h = b.player.get();
    if (!h || !b.solid_probe) return false;
    const Vec2 p = h->global_position();
    // Height alone would also count a hero in mid-jump, so there must be solid ground 24 px below
    // as well. With the floor at 300, y = 250 passes the height test and y = 262 does not.
    return p.y < b.floor_top - PLATFORM_RISE && b.solid_probe(p + Vec2{0.0f, FEET_PROBE});
}

TrazoLine* BaronTrazos::add_line(Baron& b, Vec2 at, Vec2 d, float lifetime) {
    Node* host = b.parent();
    if (!host) return nullptr;
    auto line = std::make_unique<TrazoLine>();
    line->dir = d;
    line->speed = b.bd->trazos_speed;
    line->damage = b.bd->trazos_damage;
    // Growing over the warning time brings the stroke to full length as DRAW ends, so start() must
    // set warning_time before adding lines.
    line->grow_time = warning_time;
    line->lifespan = lifetime;
    line->player = b.player;
    line->solid_probe = b.solid_probe;
    // The boss's parent owns the stroke from here, so it neither moves with the boss nor ends with
    // the pattern.
    TrazoLine* added = host->add_child(std::move(line));
    added->set_global_position(at);
    lines.push_back(WeakRef<TrazoLine>(added));
    return added;
}

void BaronTrazos::start(Baron& b) {
    warning_time = b.bd->trazos_draw_time;
    timed(S::DRAW, warning_time);
    // Shorter than the strokes' own flying time, so they can still be in the air after this stage
    // is over.
    timed(S::FLY, FLY_TIME);
    lines.clear();
    const Vec2 p = b.global_position();
    const LevelHero* h = b.player.get();
    aim_point = h ? h->global_position() : p + Vec2{-100.0f, 0.0f};
    b.face_toward(aim_point.x);
    b.set_pose("carboncillo/cast");
    const int n = std::max(1, b.bd->trazos_count);
    // Read after face_toward(), so that the origins lie on the side he has turned to.
    const float f = static_cast<float>(b.facing);
    std::vector<Vec2> origins;
    // Origins are stacked 16 px apart in front of him. With a body 76 px tall they sit 44, 28 and
    // 12 px above his middle.
    for (int i = 0; i < n; ++i) origins.push_back(p + Vec2{f * 20.0f, -b.size.y / 2.0f - 6.0f + 16.0f * static_cast<float>(i)});
    const std::vector<Vec2> dirs = fan_dirs(origins, aim_point, b.bd->trazos_fan_degrees);
    for (size_t i = 0; i < origins.size(); ++i) add_line(b, origins[i], dirs[i], 2.6f);
    if (!hero_on_platform(b)) return;
    for (int i = 0; i < std::max(0, b.bd->trazos_sweep_count); ++i) {
        // These fly straight ahead instead of at the aim point. Odd ones rise slightly, as y grows
        // downward; two of them start 6 px above and 6 px below the hero's height.
        const Vec2 d = Vec2{f, i % 2 == 1 ? -0.1f : 0.0f}.normalized();
        add_line(b, Vec2{p.x + f * 20.0f, aim_point.y - 6.0f + 12.0f * static_cast<float>(i)}, d, SWEEP_LIFETIME);
    }
}

BaronTrazos::S BaronTrazos::finished(Baron& b, S stage) {
    if (stage == S::DRAW)
        for (WeakRef<TrazoLine>& l : lines)
            if (TrazoLine* t = l.get()) t->launch();
    return StagedPattern::finished(b, stage);
}

void BaronTrazos::stop(Baron& b) {
    for (WeakRef<TrazoLine>& l : lines)
        if (TrazoLine* t = l.get(); t && !t->is_flying()) t->queue_free();
    lines.clear();
    b.set_pose("carboncillo/idle");
}

// --- the teleport ---

float BaronTeleport::choose_destination(Baron& b) {
    const float d = b.bd->teleport_distance_tiles * ArenaBoss::COLUMN;
    const float hx = b.player_x();
    std::vector<float> options;
    for (float x : {hx - d, hx + d})
        if (x >= b.min_x() && x <= b.max_x()) options.push_back(x);
    // When neither side fits, the right-hand spot is pulled to the limit, which can bring him
    // closer to the hero than d.
    if (options.empty()) return std::clamp(hx + d, b.min_x(), b.max_x());
    return options[b.pattern_rng.next_u32() % options.size()];
}

void BaronTeleport::start(Baron& b) {
    warning_time = b.bd->teleport_warning;
    b.face_toward(b.player_x());
    b.set_pose("carboncillo/teleport");
    timed(S::SCRIBBLE, b.bd->teleport_scribble);
    timed(S::APPEAR, b.bd->teleport_settle);
    fades(S::SCRIBBLE);
    // The scribble that takes him away is drawn over his fading figure, not veiled by it.
    if (b.sprite) b.sprite->set_z_index(UNDER_SCRIBBLE);
}

BaronTeleport::S BaronTeleport::finished(Baron& b, S stage) {
    if (stage == S::SCRIBBLE) {
        b.vanish();
        // Chosen once he is gone, so it follows where the hero is by then, and kept fixed through
        // the warning so the knot marks the real place.
        dest_x = choose_destination(b);
    } else if (stage == S::WARN) {
        b.reappear_at(dest_x, "carboncillo/idle");
    }
    return StagedPattern::finished(b, stage);
}

void BaronTeleport::stop(Baron& b) {
    if (b.sprite) b.sprite->set_z_index(0);
    // A teleport cut short while he is away never gets to reappear_at(), so he is made visible
    // here too.
    b.stand_visible("carboncillo/idle");
}

void BaronTeleport::draw(Baron& b, Canvas& canvas) {
    // Wall-clock time turns the scribbles; under reduced motion they hold still.
    const float t = b.motion_reduced() ? 0.0f : static_cast<float>(b.uptime_ms() / 1000.0);
    if (state == S::SCRIBBLE) {
        for (int k = 0; k < 6; ++k) {
            const float a = 1.1f * static_cast<float>(k) + 7.0f * t;
            // The 1.3 below keeps the sideways and vertical swings out of step, so the arcs roam
            // over his body and do not simply circle it.
            const Vec2 c{std::cos(a) * 14.0f, -10.0f + std::sin(1.3f * a) * 24.0f};
            arc<8>(canvas, c, 5.0f + static_cast<float>(k % 3), a, a + 4.2f, SCRIBBLE, KNOT_STROKE);
        }
        return;
    }
    if (state != S::WARN) return;
    const float p = progress(warning_time);
    const Vec2 c = b.to_local_point(Vec2{dest_x, b.floor_top - b.size.y / 2.0f});
    for (int k = 0; k < 5; ++k) {
        const float a = 6.0f * t + 1.3f * static_cast<float>(k);
        // The knot tightens as p goes from 0 to 1: the outermost arc shrinks from a radius of 26
        // px to 18, while its sweep widens from 3.4 to 5.4 radians.
        arc<14>(canvas, c, 10.0f + 4.0f * static_cast<float>(k) * (1.0f - p / 2.0f), a, a + 3.4f + 2.0f * p, SCRIBBLE,
                KNOT_STROKE);
    }
    // The closing ring and the floor mark lie on charcoal: pale and orange alone fade into the paper.
    canvas.draw_circle_outline(c, 34.0f * p + 6.0f, SCRIBBLE, 1.6f + 2.0f * MARK_RIM, 20);
    canvas.draw_circle_outline(c, 34.0f * p + 6.0f, GUIDE, 1.6f, 20);
    const Vec2 f = b.to_local_point(Vec2{dest_x, b.floor_top - 3.0f});
    const std::array<Vec2, 3> tri{f + Vec2{-8.0f, 0.0f}, f + Vec2{8.0f, 0.0f}, f + Vec2{0.0f, -11.0f}};
    canvas.draw_polygon(tri, FLOOR_MARK);
    canvas.draw_polyline(tri, SCRIBBLE, 2.0f * MARK_RIM, true);
}

}  // namespace kelvo
