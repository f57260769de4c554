/*
 * Paces a floor enemy back and forth and has it throw coins at a hero in range. `dir` ties the
 * parts together: walk flips it at obstacles, the trigger in tick turns it toward the hero, and
 * throw_volley and the drawn path mirror the coin speeds by it. Once the warning starts `dir`
 * stays fixed, so a hero who slips behind during it is not followed.
 */
#include "game/cuadros/dorada/enemies/relicario.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/dorada/enemies/relicario_coin.h"

namespace kelvo {

namespace {
constexpr Color GOLD = Color::from_rgba8(0xff, 0xf2, 0xa0, 242);
constexpr Color LID = Color::from_rgba8(0xe8, 0xb9, 0x38);
constexpr Color PATH = Color::from_rgba8(0xff, 0xf2, 0xa0, 199);
// The walk's probes: this far beyond its front edge, and this far under its feet.
constexpr float AHEAD = 3.0f;
constexpr float BELOW = 4.0f;
// The middle coin's path as drawn: gravity a little stronger than the coin's, over 0.45 s.
constexpr float PATH_GRAVITY = 270.0f;
}  // namespace

Relicario::Relicario() : EnemyBase("Relicario") {}

std::string Relicario::data_path() const { return std::string(CLASS_ID) + ".json"; }

void Relicario::setup() {
    EnemyBase::setup();
    telegraphs(MIN_WARNING);
    show_pose(POSE, dir > 0);
}

void Relicario::walk(float dt) {
    const Vec2 at = global_position();
    const float front = at.x + static_cast<float>(dir) * (size.x / 2.0f + AHEAD);
    // Turns at a solid ahead at mid height, or where there is no floor just past the front foot.
    // The turning step doesn't move, so it never walks into what it found. Without a probe it
    // walks straight on.
    if (solid_probe && (solid(Vec2{front, at.y}) || !solid(Vec2{front, at.y + size.y / 2.0f + BELOW}))) {
        dir = -dir;
    } else {
        set_global_position(at + Vec2{static_cast<float>(dir) * data->speed * dt, 0.0f});
    }
}

void Relicario::throw_volley() {
    Node* parent = this->parent();
    if (!parent) return;
    const Vec2 lid = global_position() + Vec2{0.0f, -size.y / 2.0f - 2.0f};
    for (Vec2 v : VOLLEY) {
        auto coin = std::make_unique<RelicarioCoin>();
        // VOLLEY is written for facing right: with dir = -1 the middle coin's 145 becomes -145,
        // while the upward speed stays.
        coin->velocity = Vec2{static_cast<float>(dir) * v.x, v.y};
        coin->damage = contact_damage;
        coin->player = player;
        coin->solid_probe = solid_probe;
        // The coins join the parent, not this node, so its later steps don't drag them along.
        // Ownership moves with the call, hence the returned pointer.
        RelicarioCoin* c = parent->add_child(std::move(coin));
        // Placed after joining, because a global position depends on the parent.
        c->set_global_position(lid);
    }
}

void Relicario::tick(float dt) {
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    switch (state) {
        case State::WALK:
            walk(dt);
            show_pose(POSE, dir > 0);
            if (cooldown_ <= 0.0f && hero()) {
                const Vec2 h = hero()->global_position();
                const float dx = h.x - global_position().x;
                if (std::fabs(dx) <= TRIGGER_X && std::fabs(h.y - global_position().y) <= TRIGGER_Y) {
                    dir = dx >= 0.0f ? 1 : -1;
                    show_pose(POSE, dir > 0);
                    state = State::WARN;
                    begin_warning();
                }
            }
            break;
        case State::WARN:
            if (warning_ran(dt)) {
                throw_volley();
                state = State::RECOVER;
                timer_ = 0.0f;
                // Counts from the throw and runs on through RECOVER: of the 1.7 s, 0.35 s pass
                // standing and about 1.35 s walking.
                cooldown_ = COOLDOWN;
            }
            break;
        case State::RECOVER:
            timer_ += dt;
            if (timer_ >= RECOVER_TIME) state = State::WALK;
            break;
    }
    queue_redraw();
}

void Relicario::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    const float p = warning_progress();
    const float top = -size.y / 2.0f;
    // The lid climbs from 3 to 9 px above the box, and its right end tilts up 3 px more.
    const float l = top - 3.0f - 6.0f * p;
    canvas.draw_line(Vec2{-11.0f, l}, Vec2{11.0f, l - 3.0f * p}, LID, 3.2f);
    canvas.draw_line(Vec2{-10.0f, top}, Vec2{10.0f, top}, GOLD, 2.0f);
    const Vec2 v = VOLLEY[1];
    Vec2 prev{0.0f, top - 2.0f};
    for (int i = 1; i <= 5; ++i) {
        const float t = 0.09f * static_cast<float>(i);
        // There is no factor of one half here, so 270 stands for an acceleration of 540. The last
        // point, at 0.45 s, lies about 65 px ahead and 58 px above the start.
        const Vec2 next{static_cast<float>(dir) * v.x * t, top - 2.0f + v.y * t + PATH_GRAVITY * t * t};
        canvas.draw_line(prev, next, PATH, 1.4f);
        prev = next;
    }
}

EnemyReach Relicario::reach() const {
    EnemyReach r;
    const Vec2 at = global_position();
    r.add(EnemyReach::Kind::PATROL, EnemyReach::patrol(at, size, [this](Vec2 q) { return solid(q); }));
    // This is the range that sets off a throw, not the area the coins can land in.
    r.add(EnemyReach::Kind::SHOT, Rect2{at - Vec2{TRIGGER_X, TRIGGER_Y}, Vec2{2.0f * TRIGGER_X, 2.0f * TRIGGER_Y}});
    return r;
}

}  // namespace kelvo
