/*
 * Runs a two-state clock that waits, warns, then drops a ball and waits again. Entering the tree
 * finds the floor and gives the clock its head start, so the room and the column have to be set
 * before that. Each tick moves the clock on, and the drawing reads the same clock to grow the
 * warning. The last ball is held by a weak reference, which is how a rewind can take it back.
 */
#include "game/cuadros/grisalla/mechanics/bateria_canon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/cuadros/grisalla/mechanics/bala_canon.h"
#include "game/levels/level_room.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {
constexpr Color GOLD = Color::from_rgba8(0xf0, 0xd0, 0x70);
constexpr Color PALE = Color::from_rgba8(0xe8, 0xec, 0xf0);
constexpr Color TERRACOTTA = Color::from_rgba8(0xc8, 0x64, 0x3c);
// How far the ink reaches beyond each stroke of the warning, in px.
constexpr float INK_RIM = 1.0f;
}  // namespace

BateriaCanon::BateriaCanon() : Node2D("BateriaCanon") { set_z_index(draw_order::world::PROPS); }

void BateriaCanon::enter_tree() {
    add_to_group(Telegraphed::GROUP);
    add_to_group(GROUP);
    // A second entry keeps the floor and the running clock; without this guard it would put the
    // clock back to its head start.
    if (entered_) return;
    entered_ = true;
    const Vec2 p = global_position();
    if (const LevelRoom* r = room.get()) {
        // With the gun at y = 40 and solid ground from y = 64 down, the probes at 48 and 56 miss
        // and the one at 64 hits, so floor_y is 64. When nothing solid is met, probe ends at
        // FLOOR_REACH.
        float probe = FLOOR_STEP;
        while (probe < FLOOR_REACH && !r->is_solid_px(Vec2{p.x, p.y + probe})) probe += FLOOR_STEP;
        floor_y = p.y + probe;
    } else {
        floor_y = p.y + NO_ROOM_FLOOR;
    }
    // A higher column starts further into its idle span and fires sooner: column 10 starts at 4.5
    // s and waits 1.5 s, column 9 starts at 4.05 s and waits 1.95 s. Column 14 wraps from 6.3 s to
    // 0.3 s.
    state_t_ = std::fmod(static_cast<float>(col_index) * STAGGER, PERIOD);
}

float BateriaCanon::warning_progress() const {
    if (state != State::WARN) return 0.0f;
    // The lower bound on the divisor keeps a warning_time of zero from dividing by zero.
    return std::clamp(state_t_ / std::max(warning_time, 0.01f), 0.0f, 1.0f);
}

void BateriaCanon::tick(float dt) {
    state_t_ += dt;
    switch (state) {
        case State::IDLE:
            // PERIOD covers the idle span alone, so a full cycle also includes the warning: 6.6 s
            // with the default warning_time.
            if (state_t_ >= PERIOD) {
                state = State::WARN;
                state_t_ = 0.0f;
            }
            break;
        case State::WARN:
            if (state_t_ >= warning_time) {
                state = State::IDLE;
                state_t_ = 0.0f;
                fire();
            }
            break;
    }
    queue_redraw();
}

void BateriaCanon::fire() {
    Node* host = parent();
    if (!host) return;
    services->sfx("fire_jet");
    auto ball = std::make_unique<BalaCanon>();
    ball->damage = BALL_DAMAGE;
    ball->gravity = BALL_GRAVITY;
    ball->velocity = Vec2{};
    ball->player = player;
    ball->reduce_motion = services->reduce_motion();
    if (LevelRoom* r = room.get()) ball->solid_probe = r->solid_probe();
    // The host takes ownership of the ball. The global position is set after that, so that it is
    // worked out under the new parent.
    BalaCanon* added = host->add_child(std::move(ball));
    added->set_global_position(Vec2{global_position().x, floor_y - DROP_HEIGHT});
    last_ball_ = WeakRef<Node>(added);
}

void BateriaCanon::save_state(RewindTape& tape) const {
    tape.put(static_cast<int>(state));
    tape.put(state_t_);
    tape.put_ref(WeakRef<Object>(last_ball_.get()));
}

void BateriaCanon::load_state(RewindTape::Reader& in) {
    // The values must be read in the order save_state put them.
    state = static_cast<State>(in.integer());
    state_t_ = in.real();
    Node* saved = in.ref<Node>();
    // The ball that was already there at the saved moment stays; one fired since is freed, also
    // when no ball was saved.
    if (Node* now = last_ball_.get(); now && now != saved) now->queue_free();
    last_ball_ = WeakRef<Node>(saved);
}

void BateriaCanon::draw(Canvas& canvas) {
    if (state != State::WARN) return;
    // Every stroke of the warning lies on a wider one of the room's ink: gold and pale alone melt
    // into the grey sky and the pale deck.
    const Color ink = has_outline() ? outline_color() : play_ink::DEFAULT;
    const float p = warning_progress();
    const float r = 5.0f + 7.0f * p;
    const Vec2 sight{0.0f, -34.0f};
    canvas.draw_circle(sight, 0.55f * r + INK_RIM, ink, 14);
    canvas.draw_circle(sight, 0.55f * r, GOLD, 14);
    canvas.draw_circle(sight, 0.3f * r, PALE, 10);
    const float d = r / std::sqrt(2.0f);
    // Both diagonals are inked before either is gilded, so the second one's ink does not cut
    // across the first one's gold.
    for (const auto& [color, width] : {std::pair{ink, 1.6f + 2.0f * INK_RIM}, std::pair{GOLD, 1.6f}}) {
        canvas.draw_line(sight + Vec2{-d, -d}, sight + Vec2{d, d}, color, width);
        canvas.draw_line(sight + Vec2{d, -d}, sight + Vec2{-d, d}, color, width);
    }
    // floor_y is a level coordinate, while the drawing is relative to the gun.
    const float floor_local = floor_y - global_position().y;
    const Vec2 top{0.0f, -28.0f}, bottom{0.0f, floor_local - 4.0f};
    canvas.draw_dashed_line(top, bottom, ink, 1.4f + 2.0f * INK_RIM, 4.0f, 4.0f);
    canvas.draw_dashed_line(top, bottom, PALE, 1.4f, 4.0f, 4.0f);
    // Half the mark's width, growing from 7 to 14 px as the warning runs out.
    const float w = (14.0f + 14.0f * p) / 2.0f;
    const std::array<Vec2, 3> mark{Vec2{-w, floor_local}, Vec2{w, floor_local}, Vec2{0.0f, floor_local - 7.0f}};
    canvas.draw_polygon(mark, TERRACOTTA);
    canvas.draw_polyline(mark, ink, 2.0f * INK_RIM, true);
}

}  // namespace kelvo
