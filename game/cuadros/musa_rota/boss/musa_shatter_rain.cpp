/*
 * Runs two of the muse's attacks and the glass that one of them drops. The shatter is staged: the
 * end of each stage switches what she is, and the spot chosen when the dissolve ends is shared by
 * the warning, her return, the burst's hit test and the drawing. The rain does its work on entry,
 * hanging one shard over each chosen column as a child of her parent node. From there each shard
 * warns, falls and hits through its own state, while the pattern ticks the volley and ends when
 * the volley says so.
 */
#include "game/cuadros/musa_rota/boss/musa_shatter_rain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"
#include "game/levels/play_ink.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

namespace {

constexpr Color RAIN_GLASS[3] = {Color::from_rgba8(0x3a, 0x86, 0xff), Color::from_rgba8(0xeb, 0x44, 0x6f),
                                 Color::from_rgba8(0xf5, 0xc0, 0x44)};
constexpr Color SHATTER_GLASS[3] = {Color::from_rgba8(0x4f, 0xa3, 0xff), Color::from_rgba8(0xf0, 0x4e, 0x78),
                                    Color::from_rgba8(0xff, 0xcf, 0x54)};
constexpr Color INK = Color::from_rgba8(0x18, 0x14, 0x22);
constexpr Color SHINE = Color::from_rgba8(0xff, 0xfa, 0xf0);
constexpr Color AIM = Color::from_rgba8(0xff, 0xf0, 0xb8);
constexpr Color HALO = Color::from_rgba8(0xff, 0xf4, 0xc2);
constexpr Color FLOOR_MARK = Color::from_rgba8(0xff, 0x6e, 0x90);
constexpr float TWO_PI = 6.28318530718f;
// The rain's aim: the room's dark ink rings it, and in the nave's indigo only a pale core wider than
// that ink's blur reads, so it is drawn wider than a pattern's usual warning line.
constexpr float RAIN_AIM = 3.5f;
// While it hangs under the rose window, a shard is lit by it: its glass lifts this far toward the
// shine, so it reads against the dark vault before it falls.
constexpr float HANGING_LIGHT = 0.4f;

// Share of the span already run, from 0 to 1. The floor of 0.01 s keeps a span of zero from
// dividing by zero.
float progress(float t, float span) { return std::clamp(t / std::max(span, 0.01f), 0.0f, 1.0f); }

// A diamond of size r: (0, −1.3 r), (0.75 r, 0), (0, 1.3 r), (−0.75 r, 0).
void glass_diamond(Canvas& canvas, Vec2 c, float r, int index) {
    const auto d = paint_kit::diamond(c, 0.75f * r, 1.3f * r);
    // The remainder deals the colours in turn, so eight diamonds take 0 1 2 0 1 2 0 1. The index
    // must not be negative.
    paint_kit::fill_outlined(canvas, d, SHATTER_GLASS[index % 3], SHINE.with_alpha(0.9f), 1.1f);
}

}  // namespace

// --- the falling shard ---

MusaFallingShard::MusaFallingShard() : Node2D("MusaFallingShard") {
    set_z_index(draw_order::world::SHOTS);
    add_to_group(GROUP);
    add_to_group(Telegraphed::GROUP);
}

void MusaFallingShard::enter_tree() {
    // Its aim and shadow in the cathedral's ink: the warning stands out from the coloured panes.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

// The state changes at once, while the node may still be there until its queued removal; DONE
// keeps a later tick from hitting again and draw from painting it.
void MusaFallingShard::finish() {
    state = State::DONE;
    queue_free();
}

void MusaFallingShard::tick(float dt) {
    if (state == State::WARN) {
        timer_ += dt;
        if (timer_ >= warning_time) {
            state = State::FALL;
            // The fall begins with this push and not from rest; the shard first moves on the tick
            // after the warning ends.
            speed_ = START_SPEED;
        }
    } else if (state == State::FALL) {
        // Speed is raised before the move, so at 640 px/s² and a step of 1/60 s the first falling
        // step runs at about 70.7 px/s, not 60.
        speed_ += gravity * dt;
        const Vec2 p = global_position() + Vec2{0.0f, speed_ * dt};
        set_global_position(p);
        LevelHero* hero = player.get();
        // The hero is tested before the floor, so a shard that reaches both in one step still
        // hurts him.
        if (hero && hero->box(2.0f).intersects(Rect2{p - HIT_SIZE * 0.5f, HIT_SIZE})) {
            hero->take_damage(damage, p.x);
            finish();
        } else if (p.y >= floor_y - BREAK_ABOVE) {
            finish();
        }
    }
    queue_redraw();
}

void MusaFallingShard::draw(Canvas& canvas) {
    if (state == State::DONE) return;
    if (state == State::WARN) {
        const float d = floor_y - global_position().y;
        const float p = progress(timer_, warning_time);
        canvas.draw_dashed_line(Vec2{0.0f, 10.0f}, Vec2{0.0f, d - 3.0f}, AIM, RAIN_AIM, 5.0f, 5.0f);
        std::array<Vec2, 14> shadow{};
        // The pool of light grows with the warning, from 8 by 2.5 px radii to 14 by 4, so its size
        // tells how soon the glass drops.
        const Vec2 radii{8.0f + 6.0f * p, 2.5f + 1.5f * p};
        for (size_t i = 0; i < shadow.size(); ++i) {
            const float a = TWO_PI * static_cast<float>(i) / static_cast<float>(shadow.size());
            shadow[i] = Vec2{std::cos(a) * radii.x, d - 2.0f + std::sin(a) * radii.y};
        }
        // Where it will land, the rose window's light falls first: a pale pool, not a shadow, which
        // the nave's dark stone would swallow.
        paint_kit::fill_outlined(canvas, shadow, HALO.with_alpha(0.85f), FLOOR_MARK.with_alpha(0.9f), 1.4f);
    }
    const std::array<Vec2, 4> body{Vec2{0.0f, 13.0f}, Vec2{7.0f, -2.0f}, Vec2{0.0f, -11.0f}, Vec2{-7.0f, -2.0f}};
    // In C++ the remainder keeps the sign, so −1 % 3 is −1; adding 3 and taking it again gives 2,
    // a valid index for a negative variant.
    const Color glass = RAIN_GLASS[((color_variant % 3) + 3) % 3];
    paint_kit::fill_outlined(canvas, body, state == State::WARN ? glass.lerp(SHINE, HANGING_LIGHT) : glass, INK, 1.3f);
    canvas.draw_line(Vec2{0.0f, -7.0f}, Vec2{0.0f, 9.0f}, SHINE.with_alpha(0.85f), 1.2f);
}

// --- the shatter ---

float MusaShatterPattern::choose_destination(const MusaRotaBoss& b) {
    const float x = b.player_x();
    const float middle = (b.arena_left + b.arena_right) / 2.0f;
    // Stepping toward the middle keeps her off the near wall: in an arena from 0 to 480 a hero at
    // 300 gives 284, and one at exactly 240 gives 256.
    const float dest = x > middle ? x - BESIDE : x + BESIDE;
    // The inner max keeps the clamp's bounds in order, which std::clamp requires; if her range is
    // inverted, she lands on min_x.
    return std::clamp(dest, b.min_x(), std::max(b.min_x(), b.max_x()));
}

void MusaShatterPattern::start(MusaRotaBoss& b) {
    warning_time = b.md->shatter_warning;
    b.face_toward(b.player_x());
    b.set_pose(POSE);
    timed(S::DISSOLVE, b.md->shatter_dissolve);
    timed(S::BURST, b.md->shatter_burst_time);
    timed(S::SETTLE, b.md->shatter_settle);
    fades(S::DISSOLVE);
}

void MusaShatterPattern::step(MusaRotaBoss& b, float /*dt*/) {
    if (state == S::BURST) {
        if (LevelHero* hero = b.player.get()) {
            const Vec2 centre{dest_x, b.floor_top - BURST_RISE};
            // Measured to the hero's position, not to his box, and tested on every step of the
            // burst, so a hero who walks in late is hit too.
            if ((hero->global_position() - centre).length() <= b.md->shatter_burst_radius)
                hero->take_damage(b.md->shatter_damage, dest_x);
        }
    }
}

MusaShatterPattern::S MusaShatterPattern::finished(MusaRotaBoss& b, S stage) {
    if (stage == S::DISSOLVE) {
        // The destination is taken here, once she is gone, and then held: the warning marks a
        // fixed spot the hero can leave. It must be set before the warning stage, whose drawing
        // reads it.
        b.vanish();
        dest_x = choose_destination(b);
    } else if (stage == S::WARN) {
        b.reappear_at(dest_x, MusaRotaBoss::IDLE);
        // The burst's harm opens as she reappears and closes when the burst stage ends, so the
        // settling after it does not hurt.
        hurts = true;
        b.services->sfx("erase");
    } else if (stage == S::BURST) {
        hurts = false;
    }
    return StagedPattern::finished(b, stage);
}

// She is vanished from the end of the dissolve until the warning ends, so a stop in between has to
// bring her back into view.
void MusaShatterPattern::stop(MusaRotaBoss& b) { b.stand_visible(MusaRotaBoss::IDLE); }

void MusaShatterPattern::draw(MusaRotaBoss& b, Canvas& canvas) {
    // The clock feeds the angles alone; under reduced motion the glass stops turning, but its
    // radii and sizes still follow the stage.
    const float clock = b.spin_seconds();
    if (state == S::DISSOLVE) {
        const float p = progress(b.md->shatter_dissolve, 0.01f);
        for (int k = 0; k < 8; ++k) {
            const float a = TWO_PI * static_cast<float>(k) / 8.0f + 3.0f * clock;
            glass_diamond(canvas, Vec2{std::cos(a) * (10.0f + 28.0f * p), -8.0f + std::sin(a) * (16.0f + 22.0f * p)}, 5.0f, k);
        }
    } else if (state == S::WARN) {
        const float q = progress(warning_time, 0.01f);
        const Vec2 c = b.to_local_point(Vec2{dest_x, b.floor_top - b.size.y / 2.0f});
        // The glass closes in on the spot where she will stand, from 42 px at q = 0 to 10 at q =
        // 1, while each diamond grows from 4.5 to 7.
        const float rho = 42.0f + (10.0f - 42.0f) * q;
        for (int k = 0; k < 8; ++k) {
            const float a = TWO_PI * static_cast<float>(k) / 8.0f + 4.5f * clock;
            glass_diamond(canvas, c + Vec2{0.7f * rho * std::cos(a), rho * std::sin(a)}, 4.5f + 2.5f * q, k);
        }
        canvas.draw_circle_outline(c, 36.0f + (14.0f - 36.0f) * q, HALO.with_alpha(0.9f), Pattern::WARNING_LINE, 28);
        const Vec2 f = b.to_local_point(Vec2{dest_x, b.floor_top - 2.0f});
        const std::array<Vec2, 3> tri{f + Vec2{-10.0f, 0.0f}, f + Vec2{10.0f, 0.0f}, f + Vec2{0.0f, -12.0f}};
        canvas.draw_polygon(tri, FLOOR_MARK.with_alpha(0.9f));
    } else if (state == S::BURST) {
        const float u = progress(b.md->shatter_burst_time, 0.01f);
        const Vec2 c = b.to_local_point(Vec2{dest_x, b.floor_top - BURST_RISE});
        canvas.draw_circle_outline(c, b.md->shatter_burst_radius * (0.4f + 0.6f * u), AIM.with_alpha(1.0f - u), 2.4f, 32);
    }
}

// --- the rain ---

void MusaRainPattern::enter(BossBase& boss) {
    boss_ = &static_cast<MusaRotaBoss&>(boss);
    MusaRotaBoss& b = *boss_;
    warning_time = b.md->rain_warning;
    hurts = false;
    drops.restart();
    b.set_pose(POSE);
    const auto [first, last] = b.floor_cols();
    // Floor and not a plain cast, which rounds toward zero: half a column left of the room's edge
    // gives −1, not 0. The clamp below then brings any column outside the floor onto it.
    const int hero_col = static_cast<int>(std::floor((b.player_x() - b.room_left()) / ArenaBoss::COLUMN));
    const int col = std::clamp(hero_col, first, std::max(first, last));
    cols = MusaRotaBoss::choose_roseton_cols(first, last, b.md->rain_count, b.md->rain_safe_gap_tiles, col, b.pattern_rng);
    Node* host = b.parent();
    // Without a parent there is nowhere to hang the shards, so none are made.
    if (!host) return;
    for (size_t i = 0; i < cols.size(); ++i) {
        auto shard = std::make_unique<MusaFallingShard>();
        shard->warning_time = warning_time;
        shard->gravity = b.md->rain_gravity;
        shard->damage = b.md->rain_damage;
        shard->floor_y = b.floor_top;
        // With the columns sorted, the three glass colours repeat from left to right.
        shard->color_variant = static_cast<int>(i);
        shard->player = b.player;
        // The shard is filled in before this line because the move leaves the local pointer empty.
        drops.add(*host, std::move(shard), Vec2{b.col_center_x(cols[i]), b.ceiling_y + UNDER_CEILING});
    }
}

void MusaRainPattern::tick(BossBase& /*boss*/, float dt) { drops.tick(dt); }

void MusaRainPattern::exit(BossBase& /*boss*/) {
    // Shards still hanging or falling are removed with the pattern, so none outlives it.
    drops.free_all();
    hurts = false;
    if (boss_) boss_->set_pose(MusaRotaBoss::IDLE);
}

}  // namespace kelvo
