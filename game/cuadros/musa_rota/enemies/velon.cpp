/*
 * Drives a candle foe that hops toward the hero and lobs wax at him, and the wax itself. The
 * candle moves between idle, hop and warning; idle picks the next action, and both others lead
 * back to it with fresh cooldowns. The lob's velocity is worked out once, when the warning starts,
 * and then serves both the drawn path and the shot, so what is shown is what is thrown. The wax is
 * added to the candle's parent and flies on its own.
 */
#include "game/cuadros/musa_rota/enemies/velon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/cuadros/musa_rota/enemies/nave_look.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color WAX = Color::from_rgba8(0xf6, 0xb9, 0x3b);
constexpr Color WAX_INK = Color::from_rgba8(0x4a, 0x22, 0x10);
constexpr Color WAX_CORE = Color::from_rgba8(0xff, 0xf3, 0xc4);
constexpr Color FLAME = Color::from_rgba8(0xff, 0xcf, 0x56);
constexpr Color FLAME_EDGE = Color::from_rgba8(0xff, 0x64, 0x30);
constexpr Color PATH = Color::from_rgba8(0xff, 0xf0, 0xb8);
// The aim's dashes are wide enough that their pale core outlives the painted filter inside the ink.
constexpr float AIM_STROKE = 3.6f;
// Turns the record's tile counts into pixels, and is the grid a landing snaps to.
constexpr float TILE = 16.0f;
}  // namespace

// --- the wax ---

VelonWax::VelonWax() : Node2D("VelonWax") {
    set_z_index(draw_order::world::SHOTS);
    add_to_group(GROUP);
    add_to_group(DROPS_GROUP);
}

void VelonWax::vanish() {
    dead_ = true;
    queue_free();
}

void VelonWax::tick(float dt) {
    if (dead_) return;
    age_ += dt;
    vel.y += GRAVITY * dt;
    const Vec2 p = global_position() + vel * dt;
    set_global_position(p);
    LevelHero* hero = player.get();
    // Solid ground is tested before the hero, so wax that enters a wall beside him breaks without
    // hurting. With no probe it passes through and ends on the hero or by age.
    if (solid_probe && solid_probe(p)) {
        vanish();
    } else if (hero && hero->box(2.0f).intersects(Rect2{p - Vec2{RADIUS, RADIUS}, Vec2{2 * RADIUS, 2 * RADIUS}})) {
        hero->take_damage(damage, p.x);
        vanish();
    } else if (age_ > LIFE) {
        vanish();
    }
    queue_redraw();
}

void VelonWax::draw(Canvas& canvas) {
    if (dead_) return;
    // Wax that is nearly still has no direction to normalise, so it points down.
    const Vec2 f = vel.length_squared() > 0.001f ? vel.normalized() : Vec2{0.0f, 1.0f};
    paint_kit::fill_outlined(canvas, paint_kit::kite(Vec2{}, f, 6.5f, 4.0f, 5.0f), WAX, WAX_INK, 1.2f);
    canvas.draw_circle(Vec2{}, 2.2f, WAX_CORE, 12);
}

// --- the candle ---

Velon::Velon() : EnemyBase("Velon") {}

void Velon::setup() {
    EnemyBase::setup();
    telegraphs();
    // The height kept here is the one every later fall is measured from, not that of the last
    // landing.
    start_y_ = global_position().y;
    show();
}

Vec2 Velon::wax_origin() const { return global_position() + Vec2{static_cast<float>(facing) * 6.0f, -0.42f * size.y}; }

Vec2 Velon::launch_velocity(Vec2 origin, Vec2 target) {
    const float dx = std::clamp(target.x - origin.x, -MAX_LOB_X, MAX_LOB_X);
    const float dy = target.y - origin.y;
    // Solves dy = vy·T + g·T²/2 for vy. With a flight of 1 s, a gravity of 500 and a level target,
    // vy is −250, upward.
    const float vy = (dy - 0.5f * VelonWax::GRAVITY * WAX_FLIGHT * WAX_FLIGHT) / WAX_FLIGHT;
    // Where a clamp takes hold, on the reach or on the rise, the arc no longer meets the target
    // after that flight time.
    return Vec2{dx / WAX_FLIGHT, std::clamp(vy, MIN_RISE, MAX_RISE)};
}

void Velon::tick(float dt) {
    age_ += dt;
    switch (state) {
        case State::IDLE: {
            // Both cooldowns run down in idle alone; they stand still during a hop or a warning.
            hop_cooldown = std::max(0.0f, hop_cooldown - dt);
            lob_cooldown = std::max(0.0f, lob_cooldown - dt);
            const LevelHero* h = hero();
            if (!h) break;
            const Vec2 me = global_position();
            const Vec2 hp = h->global_position();
            const float dx = hp.x - me.x;
            if (std::fabs(dx) > 2.0f) facing = dx > 0.0f ? 1 : -1;
            // The vertical reach counts both ways: a hero far above is out of reach too.
            const float dy = std::fabs(hp.y - me.y);
            // A lob comes before a hop. With a radius of 6 tiles it needs the hero within 96 px,
            // while a hop allows 144; a hero too high for the lob can still draw a hop.
            if (lob_cooldown <= 0.0f && std::fabs(dx) <= data->trigger_radius_tiles * TILE && dy <= MAX_LOB_DY) {
                state = State::WARN;
                begin_warning();
                // Facing is already settled and does not change during the warning, so the wax
                // leaves from the point this aim was computed for.
                aim_vel = launch_velocity(wax_origin(), hp);
            } else if (hop_cooldown <= 0.0f && std::fabs(dx) <= (data->trigger_radius_tiles + 3.0f) * TILE) {
                try_hop();
            }
            break;
        }
        case State::HOP:
            hop_step(dt);
            break;
        case State::WARN:
            if (warning_ran(dt)) {
                fire();
                state = State::IDLE;
                timer_ = 0.0f;
                lob_cooldown = data->cooldown;
                hop_cooldown = 0.65f;
            }
            break;
    }
    // A hop can end in a fatal fall, so the picture is refreshed only for a living candle.
    if (alive()) show();
}

void Velon::try_hop() {
    const Vec2 p = global_position();
    const float f = static_cast<float>(facing);
    const bool wall = solid(Vec2{p.x + f * (size.x / 2.0f + 6.0f), p.y});
    const bool floor = solid(Vec2{p.x + f * 28.0f, p.y + size.y / 2.0f + 4.0f});
    // A hop needs a probe, no wall just ahead and floor 28 px ahead; failing any of these, it
    // waits 0.8 s before trying again.
    if (!solid_probe || wall || !floor) {
        hop_cooldown = 0.8f;
        return;
    }
    state = State::HOP;
    // Rising at half of gravity times the hop time brings it back to its starting height after
    // that time: at 800 px/s² and 0.5 s it leaves at −200 and returns at +200.
    hop_vel = Vec2{f * data->speed, -data->jump_gravity * data->jump_time * 0.5f};
}

void Velon::hop_step(float dt) {
    hop_vel.y += data->jump_gravity * dt;
    Vec2 p = global_position();
    if (hop_vel.x != 0.0f) {
        const float nx = p.x + hop_vel.x * dt;
        const float side = hop_vel.x > 0.0f ? 1.0f : -1.0f;
        // A wall ends the sideways motion for the rest of the hop, while the rise and fall go on.
        if (solid(Vec2{nx + side * (size.x / 2.0f + 1.0f), p.y}))
            hop_vel.x = 0.0f;
        else
            p.x = nx;
    }
    const float ny = p.y + hop_vel.y * dt;
    const float bottom = ny + size.y / 2.0f;
    // Landing counts only on the way down, or the ground it leaves could catch it at take-off.
    if (hop_vel.y > 0.0f && solid(Vec2{p.x, bottom})) {
        // The feet snap to the top of the tile they entered: a bottom at 163 goes to 160, which
        // puts a body 20 px high at 150.
        p.y = std::floor(bottom / TILE) * TILE - size.y / 2.0f;
        hop_vel = Vec2{};
        state = State::IDLE;
        hop_cooldown = 1.1f;
    } else {
        p.y = ny;
    }
    set_global_position(p);
    if (p.y > start_y_ + PIT_DEPTH) die();
}

void Velon::fire() {
    Node* host = parent();
    if (!host) return;
    auto wax = std::make_unique<VelonWax>();
    wax->vel = aim_vel;
    wax->damage = data->shot_damage;
    wax->player = player;
    wax->solid_probe = solid_probe;
    const Vec2 at = wax_origin();
    // The pointer returned by the host is kept because the local one is empty after the move.
    VelonWax* added = host->add_child(std::move(wax));
    added->set_global_position(at);
}

void Velon::show() {
    show_pose(SPRITE, facing > 0);
    if (!sprite) return;
    const float b = paint_kit::manifest_scale(sprites(), sprite_key) * sprite_scale;
    // The candle squashes as the warning runs, down to 84% of its height at the end; the negative
    // x scale below mirrors it when facing right.
    const float y = state == State::WARN ? b * (1.0f - 0.16f * warning_progress()) : b;
    sprite->set_scale(Vec2{facing > 0 ? -b : b, y});
}

void Velon::draw(Canvas& canvas) {
    if (!alive() || state != State::WARN) return;
    const float p = warning_progress();
    const float h = 7.0f + 9.0f * p;
    const Vec2 c{0.0f, -size.y / 2.0f - 4.0f};
    const std::array<Vec2, 4> flame{c + Vec2{0.0f, -h}, c + Vec2{5.0f + 2.0f * p, -0.35f * h}, c + Vec2{0.0f, 2.0f},
                                    c + Vec2{-5.0f - 2.0f * p, -0.35f * h}};
    paint_kit::fill_outlined(canvas, flame, FLAME, FLAME_EDGE, 1.8f);
    const Vec2 o = wax_origin() - global_position();
    std::array<Vec2, 13> path{};
    for (size_t i = 0; i < path.size(); ++i) {
        const float t = WAX_FLIGHT * static_cast<float>(i) / 12.0f;
        // Half of the wax's gravity is written out here as 260, so the drawn path follows the
        // flight only while VelonWax::GRAVITY is 520.
        path[i] = o + aim_vel * t + Vec2{0.0f, 260.0f * t * t};
    }
    paint_kit::draw_every_other_segment(canvas, path, PATH, AIM_STROKE);
}

EnemyReach Velon::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const float tile = TILE;
    const Rect2 floor = EnemyReach::patrol(at, size, [this](Vec2 q) { return solid(q); });
    // The same three extra tiles as the hop's trigger in tick; change the two together.
    const float hop = (data->trigger_radius_tiles + 3.0f) * tile;
    const float left = std::max(floor.left(), at.x - hop);
    const float right = std::min(floor.right(), at.x + hop);
    const float t = data->jump_time;
    // The peak of the hop: at 800 px/s² and 0.5 s it is 25 px, which is added above the floor's
    // area.
    const float height = data->jump_gravity * t * t / 8.0f;
    r.add(EnemyReach::Kind::LEAP, Rect2{Vec2{left, floor.top() - height}, Vec2{right - left, floor.size.y + height}});
    r.add(EnemyReach::Kind::SHOT, Rect2{Vec2{at.x - MAX_LOB_X, at.y - MAX_LOB_DY}, Vec2{2.0f * MAX_LOB_X, 2.0f * MAX_LOB_DY}});
    return r;
}

void Velon::update_visual() {
    EnemyBase::update_visual();
    if (flash_material() && !shows_flash()) flash_material()->set_param("flash", nave_look::WAX_LIFT);
}

}  // namespace kelvo
