/*
 * Drives a hopping enemy through idle, a crouching warning and a ballistic hop, then back to idle.
 * The side is picked once, when the warning starts, and the hop keeps it unless a wall turns it
 * round. tick moves the body by probing single points against solid ground, while check_contact
 * decides between a stomp and ordinary contact damage. The path drawn during the warning and the
 * area given by reach use the same gravity and jump time as the hop, so a change to the launch
 * must be carried into both.
 */
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "game/core/units.h"
#include "game/paint_kit/shapes.h"
#include "game/paint_kit/sprite_scale.h"

namespace kelvo {

namespace {
constexpr Color PATH = Color{1.0f, 0.91f, 0.39f, 0.9f};   // ffe864
constexpr Color HALO = Color{1.0f, 0.965f, 0.77f, 0.9f};  // fff6c4
constexpr float MIN_WARNING = 0.4f;
// The crouch looks for a wall this far ahead before it picks its direction.
constexpr float WALL_LOOK = 20.0f;
constexpr double STOMP_PITCH = 1.18;
}  // namespace

HongoSaltarin::HongoSaltarin() : EnemyBase("HongoSaltarin") {}

void HongoSaltarin::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    show_pose(SPRITE, false);
    const float art = paint_kit::manifest_scale(sprites(), SPRITE) * sprite_scale;
    // Kept apart from the sprite's current scale, so update_visual can stretch from the same base
    // on every call and the stretching never adds up.
    base_scale_ = Vec2{art, art};
    update_visual();
}

void HongoSaltarin::start_warning() {
    state = State::WARN;
    begin_warning();
    const LevelHero* h = hero();
    // A hero at exactly the same x, or no hero at all, gives left.
    facing_ = h && h->global_position().x > global_position().x ? 1 : -1;
    if (solid(global_position() + Vec2{static_cast<float>(facing_) * WALL_LOOK, 0.0f})) facing_ = -facing_;
}

void HongoSaltarin::land_idle() {
    state = State::IDLE;
    cooldown_ = data->cooldown;
    clock_ = 0.0f;
}

void HongoSaltarin::tick(float dt) {
    stomp_cd_ = std::max(0.0f, stomp_cd_ - dt);
    switch (state) {
        case State::IDLE: {
            cooldown_ = std::max(0.0f, cooldown_ - dt);
            const LevelHero* h = hero();
            if (cooldown_ > 0.0f || !h) break;
            const Vec2 d = h->global_position() - global_position();
            // Both limits are strict: a hero exactly 280 away sideways does not start the warning.
            if (std::fabs(d.x) < SIGHT_X && std::fabs(d.y) < SIGHT_Y) start_warning();
            break;
        }
        case State::WARN:
            if (warning_ran(dt)) {
                state = State::HOP;
                clock_ = 0.0f;
                ++hops;
                // Half of gravity times jump time brings the body back to its starting height
                // after jump_time. With gravity 1000 and time 0.6 it leaves at -300, since y grows
                // downward, and peaks at 0.3 s.
                hop_v_ = Vec2{static_cast<float>(facing_) * data->speed, -data->jump_gravity * data->jump_time / 2.0f};
            }
            break;
        case State::HOP: {
            clock_ += dt;
            hop_v_.y += data->jump_gravity * dt;
            Vec2 p = global_position();
            const float half_w = size.x / 2.0f, half_h = size.y / 2.0f;
            const float next_x = p.x + hop_v_.x * dt;
            // Probes 2 units beyond the leading edge. On a wall x stays put for this tick and the
            // speed turns back at 0.4 of its size, so 100 becomes -40.
            if (solid(Vec2{next_x + static_cast<float>(facing_) * (half_w + 2.0f), p.y})) {
                hop_v_.x = -WALL_BOUNCE * hop_v_.x;
                facing_ = -facing_;
            } else {
                p.x = next_x;
            }
            const float next_y = p.y + hop_v_.y * dt;
            // A ceiling cancels the rise and holds y for this tick; gravity starts the fall on the
            // next one.
            if (hop_v_.y < 0.0f && solid(Vec2{p.x, next_y - half_h})) {
                hop_v_.y = 0.0f;
            } else if (hop_v_.y > 0.0f && solid(Vec2{p.x, next_y + half_h})) {
                // Snaps the feet to the top of the tile they entered. With tiles of 32, half_h 10
                // and feet reaching 70, the floor is at 64 and the centre goes to 54.
                p.y = std::floor((next_y + half_h) / units::TILE_F) * units::TILE_F - half_h;
                hop_v_ = Vec2{};
                set_global_position(p);
                land_idle();
                break;
            } else {
                p.y = next_y;
                // A hop off a ledge into a pit gives up and hangs where it is.
                if (clock_ > MAX_HOP_TIME) land_idle();
            }
            set_global_position(p);
            break;
        }
    }
}

void HongoSaltarin::check_contact() {
    LevelHero* h = hero();
    if (!h || !contact_active()) return;
    if (!h->box(CONTACT_INSET).intersects(rect())) return;
    const float feet = h->global_position().y + LevelHero::SIZE.y / 2.0f;
    // A stomp needs a hero who is falling or rising no faster than 10, with feet at most 2 below
    // the mushroom's centre. A touch from the side fails the height test.
    if (stomp_cd_ <= 0.0f && h->velocity().y >= -10.0f && feet <= global_position().y + 2.0f) {
        stomp_cd_ = STOMP_COOLDOWN;
        h->set_velocity(Vec2{h->velocity().x, -STOMP_BOUNCE_SPEED});
        h->enter_air();
        h->set_air_dashes(LevelHero::BASE_AIR_DASHES);
        services->sfx("jump", STOMP_PITCH);
        stomped.emit(h);
        HitInfo hit;
        hit.kind = "stomp";
        hit.damage = STOMP_DAMAGE;
        hit.attack_id = HitInfo::next_attack_id();
        hit.source = WeakRef<Node>(h);
        hit.direction = static_cast<float>(h->facing);
        take_hit(hit);
        // Leaving here keeps the hero from also taking contact damage for the same touch.
        return;
    }
    if (contact_damage > 0) h->take_damage(contact_damage, global_position().x);
}

void HongoSaltarin::update_visual() {
    EnemyBase::update_visual();
    if (!sprite) return;
    Vec2 s{1.0f, 1.0f};
    if (state == State::WARN) {
        const float p = warning_progress();
        s = Vec2{1.0f + 0.24f * p, 1.0f - 0.42f * p};
    } else if (state == State::HOP) {
        s = Vec2{0.92f, 1.12f};
    }
    // Enemy art faces left: facing right mirrors it.
    const float mirror = facing_ > 0 ? -1.0f : 1.0f;
    sprite->set_scale(Vec2{mirror * std::fabs(base_scale_.x) * s.x, base_scale_.y * s.y});
}

void HongoSaltarin::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const float f = static_cast<float>(facing_);
    // Repeats the launch speed set in tick. Points are relative to the centre and cover the first
    // 0.65 of jump_time, a little past the peak; walls are not considered.
    const float s = -data->jump_gravity * data->jump_time / 2.0f;
    std::vector<Vec2> pts{Vec2{}};
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8.0f * 0.65f * data->jump_time;
        pts.push_back(Vec2{f * data->speed * t, s * t + data->jump_gravity * t * t / 2.0f});
    }
    paint_kit::draw_every_other_segment(canvas, pts, PATH, 1.6f);
    canvas.draw_arc(Vec2{0.0f, -size.y / 2.0f - 4.0f}, 5.0f + 3.0f * p, PI, PI, 12, HALO, 1.5f);
}

EnemyReach HongoSaltarin::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    const Rect2 floor = EnemyReach::patrol(at, size, [this](Vec2 q) { return solid(q); });
    const float left = std::max(floor.left(), at.x - SIGHT_X);
    const float right = std::min(floor.right(), at.x + SIGHT_X);
    const float t = data->jump_time;
    // Peak of the hop, from launch speed squared over twice the gravity: gravity 1000 and time 0.6
    // give 45.
    const float height = data->jump_gravity * t * t / 8.0f;
    r.add(EnemyReach::Kind::LEAP, Rect2{Vec2{left, floor.top() - height}, Vec2{right - left, floor.size.y + height}});
    return r;
}

}  // namespace kelvo
