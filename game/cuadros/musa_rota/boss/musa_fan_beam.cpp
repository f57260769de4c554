/*
 * Carries out two attacks that warn first and strike afterwards. For the fan, start hangs shards
 * beside the boss under her parent node, finished launches them when the warning ends, and from
 * then on each shard moves, hits and removes itself. For the beam, start fixes both end points,
 * step tests the hero against them during FIRE, and draw shows the guide or the beam by stage. The
 * fan keeps only weak references, since a shard can be gone before the pattern stops.
 */
#include "game/cuadros/musa_rota/boss/musa_fan_beam.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {

constexpr Color SHARD_GLASS[3] = {Color::from_rgba8(0x3a, 0x86, 0xff), Color::from_rgba8(0xe8, 0x3e, 0x68),
                                  Color::from_rgba8(0xf5, 0xbf, 0x42)};
constexpr Color INK = Color::from_rgba8(0x18, 0x14, 0x22);
constexpr Color AIM = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfa, 0xf0);
constexpr Color GUIDE = Color::from_rgba8(0xff, 0xf2, 0xb8);
constexpr Color COOL = Color::from_rgba8(0x8f, 0xd4, 0xff);
constexpr Color ROSE = Color::from_rgba8(0xff, 0x78, 0x98);
constexpr Color EMBER = Color::from_rgba8(0xff, 0xf8, 0xdc);

// A band from `o` to `t` of half width 0.55 b at `o` and b at `t`, measured across the beam.
std::array<Vec2, 4> band(Vec2 o, Vec2 t, float b) {
    // Ends that nearly coincide have no usable direction, so the band then points straight down.
    const Vec2 along = (t - o).length_squared() > 0.001f ? (t - o).normalized() : Vec2{0.0f, 1.0f};
    const Vec2 side{-along.y, along.x};
    // The corners run around the outline, so 0 to 1 and 3 to 2 are the two long sides, which the
    // beam's edge lines rely on.
    return {o + side * (0.55f * b), t + side * b, t - side * b, o - side * (0.55f * b)};
}

}  // namespace

// --- the shard ---

MusaShardProj::MusaShardProj() : Node2D("MusaShardProj") {
    set_z_index(draw_order::world::SHOTS);
    add_to_group(GROUP);
    add_to_group(TELEGRAPHED_GROUP);
}

// In C++ the remainder keeps the sign of the dividend, so -1 % 3 is -1; adding 3 and reducing
// again gives 2, a valid index for negative variants too.
Color MusaShardProj::glass() const { return SHARD_GLASS[((color_variant % 3) + 3) % 3]; }

void MusaShardProj::launch() {
    // A second launch is ignored; otherwise it would reset the timer and lengthen the flight.
    if (state != State::ALIGN) return;
    state = State::FLY;
    // The same timer measures growth while aligning and flight time afterwards, so it restarts
    // here. At the default speed, FLIGHT_LIFE then allows about 270 × 2.6 = 702 units.
    timer_ = 0.0f;
}

void MusaShardProj::vanish() {
    dead_ = true;
    queue_free();
}

void MusaShardProj::tick(float dt) {
    if (dead_) return;
    timer_ += dt;
    if (state == State::FLY) {
        const Vec2 p = global_position() + dir * speed * dt;
        set_global_position(p);
        const Rect2 square{p - Vec2{HIT_SIZE, HIT_SIZE} * 0.5f, Vec2{HIT_SIZE, HIT_SIZE}};
        LevelHero* hero = player.get();
        // The wall is tested first, so a shard that reaches a wall and the hero in the same step
        // breaks without hurting him. With no probe set, nothing counts as solid.
        if (solid_probe && solid_probe(p)) {
            vanish();
        } else if (hero && hero->box(2.0f).intersects(square)) {
            hero->take_damage(damage, p.x);
            vanish();
        } else if (timer_ >= FLIGHT_LIFE) {
            vanish();
        }
    }
    queue_redraw();
}

void MusaShardProj::draw(Canvas& canvas) {
    if (dead_) return;
    const Vec2 f = dir.length_squared() > 0.0f ? dir.normalized() : Vec2{-1.0f, 0.0f};
    float k = 1.0f;
    if (state == State::ALIGN) {
        // Grows from 0.45 to full size: with a warning of 0.5, a timer of 0.25 gives 0.725. The
        // floor of 0.01 prevents division by zero.
        k = std::clamp(0.45f + 0.55f * timer_ / std::max(warning_time, 0.01f), 0.45f, 1.0f);
        // The aim and the hanging shard are read against the whole nave: the aim in a pale stroke
        // on a rail of ink, the shard's glass lit toward its shine while it aims.
        canvas.draw_dashed_line(f * 8.0f, f * 72.0f, INK, Pattern::WARNING_LINE + 2.0f, 5.0f, 5.0f);
        canvas.draw_dashed_line(f * 8.0f, f * 72.0f, AIM, Pattern::WARNING_LINE, 5.0f, 5.0f);
    }
    const auto kite = paint_kit::kite(Vec2{}, f, 11.0f * k, 4.5f * k, 8.0f * k);
    const Color body = state == State::ALIGN ? glass().lerp(SHINE, 0.45f) : glass();
    paint_kit::fill_outlined(canvas, kite, body, INK, 2.0f);
    canvas.draw_line(f * (-4.0f * k), f * (7.5f * k), SHINE.with_alpha(0.85f), 1.6f);
}

// --- the fan ---

void MusaShardsPattern::start(MusaRotaBoss& b) {
    warning_time = b.md->shards_warning;
    timed(S::FLY, FLY_TIME);
    shards.clear();
    const Vec2 p = b.global_position();
    const LevelHero* hero = b.player.get();
    // With no hero to aim at, the fan goes to a point 120 units toward negative x.
    aim_point = hero ? hero->global_position() : p + Vec2{-120.0f, 0.0f};
    b.face_toward(aim_point.x);
    b.set_pose(POSE);
    const int n = std::max(1, b.md->shards_count);
    const float facing = static_cast<float>(b.facing);
    // The hand reaches out by 0.4 of the horizontal distance, at most 26, so it does not pass a
    // close hero: 50 units away gives 20, and from 65 on it stays at 26. The facing it is combined
    // with must be read after face_toward.
    const float h = std::min(26.0f, std::max(0.0f, 0.4f * std::fabs(aim_point.x - p.x)));
    const Vec2 hand = p + Vec2{facing * h, -14.0f};
    const Vec2 to_aim = aim_point - hand;
    // If the aim point lies on the hand itself, the fan opens straight ahead.
    const Vec2 base = to_aim.length_squared() < 0.001f ? Vec2{facing, 0.0f} : to_aim.normalized();
    const float reach = std::min(16.0f, 0.35f * to_aim.length());
    Node* host = b.parent();
    for (int i = 0; i < n; ++i) {
        // Centres the fan on the aim line: five shards get -2, -1, 0, 1, 2 and four get -1.5,
        // -0.5, 0.5, 1.5. The same k sets both the angle and the 5-unit vertical spacing.
        const float k = static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f;
        const Vec2 d = base.rotated(deg_to_rad(k * b.md->shards_fan_degrees));
        if (!host) continue;
        auto shard = std::make_unique<MusaShardProj>();
        shard->dir = d;
        shard->speed = b.md->shards_speed;
        shard->damage = b.md->shards_damage;
        shard->warning_time = warning_time;
        shard->color_variant = i;
        shard->player = b.player;
        shard->solid_probe = b.solid_probe;
        MusaShardProj* added = host->add_child(std::move(shard));
        // Set after add_child because a global position depends on the parent. The parent owns the
        // shard from that call on.
        added->set_global_position(hand + d * reach + Vec2{0.0f, 5.0f * k});
        shards.emplace_back(added);
    }
}

MusaShardsPattern::S MusaShardsPattern::finished(MusaRotaBoss& b, S stage) {
    if (stage == S::WARN) {
        b.services->sfx("shot_charged_1");
        for (WeakRef<MusaShardProj>& s : shards)
            if (MusaShardProj* shard = s.get()) shard->launch();
    }
    return StagedPattern::finished(b, stage);
}

void MusaShardsPattern::stop(MusaRotaBoss& b) {
    // Only hanging shards are removed, as nothing would launch them once the list is cleared.
    // Those in flight carry on alone, since FLIGHT_LIFE is far longer than FLY_TIME.
    for (WeakRef<MusaShardProj>& s : shards)
        if (MusaShardProj* shard = s.get(); shard && !shard->is_flying()) shard->queue_free();
    shards.clear();
    b.set_pose(MusaRotaBoss::IDLE);
}

// --- the beam ---

bool MusaBeamPattern::hits(Vec2 p, Vec2 origin, Vec2 floor, float w) {
    const Vec2 seg = floor - origin;
    // The fraction along the beam of the point nearest to p, held between its ends. From (0, 0) to
    // (100, 100), p = (60, 40) gives 0.5, so the nearest point is (50, 50), about 14.1 away: a hit
    // for w = 10, whose reach is 20. The minimum of 1 covers a beam of no length.
    const float c = std::clamp((p - origin).dot(seg) / std::max(seg.length_squared(), 1.0f), 0.0f, 1.0f);
    const Vec2 nearest = origin + seg * c;
    const bool in_beam = (p - nearest).length() <= w + BEAM_REACH;
    // The 20 shifts the test from the hero's centre toward his feet. With w = 10 and the floor
    // point at (100, 100), centres with x from 76 to 124 and y from 44 to 116 are struck.
    const bool in_splash = std::fabs(p.x - floor.x) <= w + SPLASH_REACH && std::fabs(p.y + 20.0f - floor.y) <= SPLASH_FEET;
    return in_beam || in_splash;
}

void MusaBeamPattern::start(MusaRotaBoss& b) {
    warning_time = b.md->beam_warning;
    // Taken once, so the beam does not follow the hero and he can walk out of it during the
    // warning. The clamp needs an arena at least 32 units wide.
    const float tx = std::clamp(b.player_x(), b.arena_left + WALL_INSET, b.arena_right - WALL_INSET);
    b.face_toward(tx);
    b.set_pose(POSE);
    // Comes after face_toward, because facing decides on which side of the boss the beam begins.
    beam_origin = b.global_position() + Vec2{static_cast<float>(b.facing) * 18.0f, -0.34f * b.size.y};
    target_floor = Vec2{tx, b.floor_top};
    timed(S::FIRE, b.md->beam_duration);
    timed(S::RECOVER, RECOVER_TIME);
}

void MusaBeamPattern::step(MusaRotaBoss& b, float /*dt*/) {
    if (state != S::FIRE) return;
    // No earlier hit is remembered here: take_damage is called again on each step the hero spends
    // in the beam.
    if (LevelHero* hero = b.player.get(); hero && hits(hero->global_position(), beam_origin, target_floor, b.md->beam_half_width))
        hero->take_damage(b.md->beam_damage, beam_origin.x);
}

MusaBeamPattern::S MusaBeamPattern::finished(MusaRotaBoss& b, S stage) {
    if (stage == S::WARN) {
        b.services->sfx("shot_charged_2");
        b.shake_requested.emit(2.0f);
    }
    return StagedPattern::finished(b, stage);
}

void MusaBeamPattern::stop(MusaRotaBoss& b) { b.set_pose(MusaRotaBoss::IDLE); }

void MusaBeamPattern::draw(MusaRotaBoss& b, Canvas& canvas) {
    // The end points are kept in world coordinates and converted on each draw, so the beam stays
    // where it is tested even if the boss moves.
    const Vec2 o = b.to_local_point(beam_origin);
    const Vec2 t = b.to_local_point(target_floor);
    const float w = b.md->beam_half_width;
    if (state == S::WARN) {
        const float p = progress(warning_time, 0.01f);
        canvas.draw_dashed_line(o, t, GUIDE.with_alpha(0.92f), Pattern::WARNING_LINE, 6.0f, 6.0f);
        canvas.draw_line(o, t, COOL.with_alpha(0.45f + 0.45f * p), Pattern::WARNING_LINE);
        // The floor bracket closes in from a half width of 26 to 12 as the warning runs out.
        const float r = 12.0f + 14.0f * (1.0f - p);
        canvas.draw_line(t + Vec2{-r, -2.0f}, t + Vec2{r, -2.0f}, GUIDE.with_alpha(0.95f), 2.4f);
        const std::array<Vec2, 4> bracket{t + Vec2{-r, -12.0f}, t + Vec2{-r, 0.0f}, t + Vec2{r, 0.0f}, t + Vec2{r, -12.0f}};
        canvas.draw_polyline(bracket, ROSE.with_alpha(0.9f), Pattern::WARNING_LINE);
        canvas.draw_circle(o, 4.0f + 4.0f * p, EMBER.with_alpha(0.9f), 16);
    } else if (state == S::FIRE) {
        const std::array<Color, 3> colors{Color{0.22f, 0.56f, 1.0f, 0.65f}, Color{0.94f, 0.28f, 0.48f, 0.78f},
                                          Color{1.0f, 0.92f, 0.66f, 0.95f}};
        // Drawn widest first, so the narrower, brighter bands lie on top; w = 10 gives 10, 6.8 and
        // 3.6.
        const std::array<float, 3> widths{w, 0.68f * w, 0.36f * w};
        for (size_t i = 0; i < 3; ++i) canvas.draw_polygon(band(o, t, widths[i]), colors[i]);
        const auto edge = band(o, t, w);
        canvas.draw_line(edge[0], edge[1], SHINE.with_alpha(0.9f), 1.4f);
        canvas.draw_line(edge[3], edge[2], SHINE.with_alpha(0.9f), 1.4f);
        const std::array<Vec2, 5> splash{t + Vec2{-1.4f * w, 0.0f}, t + Vec2{-0.6f * w, -20.0f}, t + Vec2{0.0f, -28.0f},
                                         t + Vec2{0.6f * w, -20.0f}, t + Vec2{1.4f * w, 0.0f}};
        canvas.draw_polygon(splash, Color{1.0f, 0.88f, 0.52f, 0.85f});
        canvas.draw_polyline(splash, SHINE, 1.6f, true);
    }
}

}  // namespace kelvo
