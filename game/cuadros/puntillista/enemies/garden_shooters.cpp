/*
 * Runs two enemies that share one cycle: wait out a cooldown, warn once the hero is in range,
 * shoot, then start the cooldown again. The flower keeps turning toward the hero while it warns,
 * whereas the firefly locks its aim when the warning begins. Each has a static function for its
 * shot directions, used by both the warning drawing and the shooting, so the preview shows the
 * paths the dots set out on. Shots are added to the enemy's parent, not to the enemy, so they
 * travel independently of it.
 */
#include "game/cuadros/puntillista/enemies/garden_shooters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/sprite_lib.h"
#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr float PI_F = 3.14159265358979f;
constexpr float DEG = PI_F / 180.0f;
constexpr Color FLOWER_RING = Color::from_rgba8(0xf6, 0xe8, 0x4c);
constexpr Color FLOWER_BUD = Color::from_rgba8(0xff, 0xf2, 0x80);
constexpr Color FLOWER_LINE = Color::from_rgba8(0xff, 0x9c, 0x38);
constexpr Color FIREFLY_RING = Color::from_rgba8(0xff, 0xf4, 0xa0);
constexpr Color FIREFLY_GLOW = Color::from_rgba8(0xf6, 0xe8, 0x4c);
constexpr Color FIREFLY_DOTS = Color::from_rgba8(0xff, 0xae, 0x38);

bool in_range(const LevelHero* h, Vec2 from, float range) { return h && h->global_position().distance_to(from) <= range; }
}  // namespace

// --- flower ---

FlorDisparadora::FlorDisparadora() : EnemyBase("FlorDisparadora") {}

void FlorDisparadora::setup() {
    EnemyBase::setup();
    telegraphs();
    // The first wait is only a part of the full cooldown, so the opening shot comes sooner than
    // later ones.
    cooldown_ = FIRST_SHOT * data->cooldown;
    show_pose(POSE, false);
}

// The angles are negative because y points down, so all three dots start upward. Only x is
// mirrored by s: for s = -1 the middle one, at -34 degrees, is about (-0.83, -0.56).
std::array<Vec2, 3> FlorDisparadora::lob_directions(int s) {
    std::array<Vec2, 3> out{};
    const float angles[3] = {-16.0f, -34.0f, -52.0f};
    for (size_t i = 0; i < 3; ++i) out[i] = Vec2{std::cos(angles[i] * DEG) * static_cast<float>(s), std::sin(angles[i] * DEG)};
    return out;
}

void FlorDisparadora::tick(float dt) {
    const LevelHero* h = hero();
    if (h) {
        // Updated in both states, so a hero who crosses over during the warning flips the preview
        // and the volley with it.
        side = h->global_position().x > global_position().x ? 1 : -1;
        show_pose(POSE, side == 1);
    }
    if (state == State::IDLE) {
        // The cooldown stops at zero and stays there, so a ready flower starts its warning on the
        // first tick the hero is in range.
        cooldown_ = std::max(0.0f, cooldown_ - dt);
        if (cooldown_ <= 0.0f && in_range(h, global_position(), data->shoot_range)) {
            state = State::WARN;
            begin_warning();
        }
    } else if (warning_ran(dt)) {
        volley();
        state = State::IDLE;
        cooldown_ = data->cooldown;
    }
    if (sprite && sprites().has(sprite_key)) {
        const float base = paint_kit::manifest_scale(sprites(), sprite_key) * sprite_scale;
        // Half a sine wave: the width swells to 1.2 midway through the warning and is back to 1 as
        // it ends. The height takes half of that swell, 1.1 at the peak. The negative width
        // mirrors the sprite for side 1.
        const float flare = state == State::WARN ? 1.0f + 0.2f * std::sin(PI_F * warning_progress()) : 1.0f;
        sprite->set_scale(Vec2{base * flare * (side == 1 ? -1.0f : 1.0f), base * (1.0f + (flare - 1.0f) / 2.0f)});
    }
}

void FlorDisparadora::volley() {
    Node* room = parent();
    if (!room) return;
    const Vec2 muzzle = global_position() + Vec2{static_cast<float>(side) * MUZZLE.x, MUZZLE.y};
    const auto dirs = lob_directions(side);
    for (size_t i = 0; i < dirs.size(); ++i) {
        // Each dot is set up fully before it joins the room. Its position comes afterwards, since
        // a global position depends on the parent.
        auto dot = std::make_unique<PuntillistaDotProj>();
        dot->velocity = dirs[i] * data->shot_speed;
        dot->gravity = LOB_GRAVITY;
        dot->damage = data->shot_damage;
        dot->color_variant = static_cast<int>(i) + 1;
        dot->player = player;
        dot->solid_probe = solid_probe;
        PuntillistaDotProj* d = room->add_child(std::move(dot));
        d->set_global_position(muzzle);
    }
}

void FlorDisparadora::draw(Canvas& canvas) {
    if (!alive() || state != State::WARN) return;
    const float p = warning_progress();
    // The same mirrored offset as in volley(), but relative to the flower because drawing is in
    // local coordinates. Change the two together.
    const Vec2 muzzle{static_cast<float>(side) * MUZZLE.x, MUZZLE.y};
    canvas.draw_circle_outline(muzzle, 6.0f + 7.0f * p, FLOWER_RING.with_alpha(0.92f), 1.8f, 20);
    for (const Vec2& dir : lob_directions(side)) {
        const Vec2 bud = muzzle + dir * (8.0f + 6.0f * p);
        canvas.draw_circle(bud, 2.5f + p, FLOWER_BUD.with_alpha(0.95f), 10);
        canvas.draw_dashed_line(bud, bud + dir * 24.0f, FLOWER_LINE.with_alpha(0.85f), 1.2f, 4.0f, 4.0f);
    }
}

// --- firefly ---

Luciernaga::Luciernaga() : EnemyBase("Luciernaga") {}

void Luciernaga::setup() {
    EnemyBase::setup();
    telegraphs();
    cooldown_ = FIRST_SHOT * data->cooldown;
    // Hovering sets the position from this point each tick, so moving the firefly later means
    // moving the anchor too.
    anchor = global_position();
    show_pose(POSE_HOVER, false);
}

// Spreads the directions evenly about the centre. Three at 20 degrees give -20, 0 and 20; four
// give -30, -10, 10 and 30, so an even count sends none straight along the aim. A count of zero or
// less still gives one.
std::vector<Vec2> Luciernaga::fan_directions(Vec2 a, int count, float degrees) {
    const int n = std::max(1, count);
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.push_back(a.rotated((static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * degrees * DEG));
    return out;
}

void Luciernaga::tick(float dt) {
    age_ += dt;
    const LevelHero* h = hero();
    if (state == State::HOVER) {
        const Vec2 sway = data->sway_amplitude;
        // The vertical sway runs at twice the horizontal rate, which draws the figure of eight.
        // Reduced motion holds the firefly on its anchor.
        set_global_position(reduce_motion() ? anchor
                                            : anchor + Vec2{sway.x * std::sin(1.9f * age_), sway.y * std::sin(3.8f * age_)});
        if (h) side = h->global_position().x > global_position().x ? 1 : -1;
        show_pose(POSE_HOVER, side == 1);
        cooldown_ = std::max(0.0f, cooldown_ - dt);
        if (cooldown_ <= 0.0f && in_range(h, global_position(), data->shoot_range)) {
            state = State::WARN;
            begin_warning();
            const Vec2 to = h->global_position() - global_position();
            // Aim is fixed here and not refreshed during the warning, so the hero can move out of
            // the fan. A hero at exactly the same point gives no direction to normalize, so the
            // facing side is used instead.
            aim = to.length_squared() > 0.0f ? to.normalized() : Vec2{static_cast<float>(side), 0.0f};
            side = aim.x >= 0.0f ? 1 : -1;
            show_pose(POSE_WARN, side == 1);
        }
    } else {
        show_pose(POSE_WARN, side == 1);
        if (warning_ran(dt)) {
            fan();
            state = State::HOVER;
            cooldown_ = data->cooldown;
            show_pose(POSE_HOVER, side == 1);
        }
    }
    if (sprite && sprites().has(sprite_key)) {
        const float base = paint_kit::manifest_scale(sprites(), sprite_key) * sprite_scale;
        const float pulse = state == State::WARN ? 1.0f + 0.24f * std::sin(PI_F * warning_progress()) : 1.0f;
        sprite->set_scale(Vec2{base * pulse * (side == 1 ? -1.0f : 1.0f), base * pulse});
    }
}

void Luciernaga::fan() {
    Node* room = parent();
    if (!room) return;
    // The shots start a little way out along the aim, not at the centre of the body.
    const Vec2 from = global_position() + aim * MUZZLE;
    const auto dirs = fan_directions(aim, data->fan_count, data->fan_degrees);
    for (size_t i = 0; i < dirs.size(); ++i) {
        auto dot = std::make_unique<PuntillistaDotProj>();
        dot->velocity = dirs[i] * data->shot_speed;
        dot->damage = data->shot_damage;
        dot->color_variant = static_cast<int>(i);
        dot->player = player;
        dot->solid_probe = solid_probe;
        PuntillistaDotProj* d = room->add_child(std::move(dot));
        d->set_global_position(from);
    }
}

void Luciernaga::draw(Canvas& canvas) {
    if (!alive() || state != State::WARN) return;
    const float p = warning_progress();
    canvas.draw_circle(Vec2{}, 6.0f + 4.0f * p, FIREFLY_GLOW.with_alpha(0.28f + 0.25f * p), 16);
    canvas.draw_circle_outline(Vec2{}, 10.0f + 10.0f * p, FIREFLY_RING.with_alpha(0.9f), 1.8f, 24);
    // Three dots mark each ray, at 12, 22 and 32 from the centre, and slide 6 further out as the
    // warning runs.
    for (const Vec2& dir : fan_directions(aim, data->fan_count, data->fan_degrees))
        for (int k = 0; k < 3; ++k)
            canvas.draw_circle(dir * (12.0f + 10.0f * static_cast<float>(k) + 6.0f * p), 2.0f, FIREFLY_DOTS.with_alpha(0.9f), 8);
}

EnemyReach FlorDisparadora::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::BODY, rect());
    r.aim(global_position(), data->shoot_range);
    return r;
}

EnemyReach Luciernaga::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const Vec2 sway = data->sway_amplitude;
    // Widened by the sway on both sides: a size of 16 with a sway of 10 covers 36.
    r.add(EnemyReach::Kind::BODY, Rect2{at - size * 0.5f - sway, size + sway * 2.0f});
    r.aim(at, data->shoot_range);
    return r;
}

}  // namespace kelvo
