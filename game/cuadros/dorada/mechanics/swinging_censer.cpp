/*
 * Runs the censer from two clocks: swing_t for the pendulum and ember_t for the idle, warning and
 * burning cycle. Each physics step advances them, then pose() turns the swing into dish_offset and
 * moves the platform, and the ember box follows from that offset. Saving stores the two clocks
 * alone, because the rest of the moving state is worked out from them. placed() hands over the
 * hero and the services that the step reads.
 */
#include "game/cuadros/dorada/mechanics/swinging_censer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/dorada_palette.h"

namespace kelvo {

using dorada::ink;

namespace {

constexpr Color GOLD = ink(0xe6b83a);
constexpr Color LIGHT = ink(0xfff0a8);
constexpr Color INK = ink(0x24140a);

}  // namespace

SwingingCenser::SwingingCenser() : Node2D("SwingingCenser") {
    set_z_index(draw_order::world::PROPS);
    add_to_group(TELEGRAPHED_GROUP);
    add_to_group(GROUP);
}

void SwingingCenser::placed(LevelRoom& /*room*/, const Placement& p) {
    services = p.services;
    player = WeakRef<LevelHero>(p.player);
}

// Folds ember_t into one cycle. With the default times a cycle is 2.2 + 0.5 + 0.45 = 3.15 s, so a
// clock of 7.0 stands at 0.7, and one of -1.0 at 2.15. A cycle of zero or less gives 0 instead of
// dividing by it.
float SwingingCenser::cycle_point() const {
    const float c = cycle();
    if (c <= 0.0f) return 0.0f;
    const float m = std::fmod(ember_t, c);
    return m < 0.0f ? m + c : m;
}

bool SwingingCenser::is_ember_warning() const {
    const float c = cycle_point();
    return c >= IDLE_TIME && c < IDLE_TIME + warning_time;
}

// No upper bound is needed, since the fold in cycle_point() starts the next idle phase. With the
// default times the embers burn from 2.7 s to 3.15 s.
bool SwingingCenser::is_ember_active() const { return cycle_point() >= IDLE_TIME + warning_time; }

// For a dish centred at (100, 50) the box runs from (87, 54) to (113, 76).
Rect2 SwingingCenser::ember_box() const {
    const Vec2 d = dish_world_pos();
    return Rect2{Vec2{d.x - EMBER_HALF_W, d.y + EMBER_TOP}, Vec2{2.0f * EMBER_HALF_W, EMBER_BOTTOM - EMBER_TOP}};
}

void SwingingCenser::enter_tree() {
    // Entering the tree again must neither add a second dish nor restart the clocks. phase_offset
    // is read here once, so it has to be set before the first entry.
    if (started_) return;
    started_ = true;
    swing_t = phase_offset;
    ember_t = phase_offset;
    // cycle_point() reads ember_t, so the raw offset is stored first and then replaced by its
    // folded value.
    ember_t = cycle_point();
    auto body = std::make_unique<StaticBody2D>(DISH_NAME);
    body->add_box(DISH_SIZE);
    body->set_collision_layer(layers::SOLID_WORLD);
    body->set_collision_mask(layers::NONE);
    body->set_one_way(true);
    // The tree owns the dish after add_child(), so the censer keeps a weak reference and pose()
    // checks it.
    dish_ = WeakRef<StaticBody2D>(add_child(std::move(body)));
    pose();
    queue_redraw();
}

void SwingingCenser::pose() {
    // The angle is measured from straight down. A quarter period in, at 0.9 s, it is 0.56 rad and
    // the dish hangs about 22.3 px to the side and 35.6 px below the pivot.
    const float angle = services->reduce_motion() ? 0.0f : std::sin(TAU * swing_t / SWING_PERIOD) * SWING_ANGLE;
    dish_offset = Vec2{std::sin(angle) * CHAIN_LENGTH, std::cos(angle) * CHAIN_LENGTH};
    if (StaticBody2D* d = dish_.get()) d->set_position(dish_offset);
}

void SwingingCenser::physics_process(double delta) {
    const float dt = static_cast<float>(delta);
    // Reduced motion freezes swing_t as well as the pose, so the swing resumes from where it stood
    // if the setting is turned off.
    if (!services->reduce_motion()) swing_t += dt;
    ember_t += dt;
    // The pose comes before the ember test, which would otherwise use the dish's place from the
    // previous step.
    pose();
    if (is_ember_active()) {
        if (LevelHero* h = player.get()) {
            const Vec2 d = dish_world_pos();
            // Overlapping the embers is not enough: a hero whose centre is at or above the line
            // over the dish is spared, even if the lower part of the box reaches into them.
            if (ember_box().intersects(h->box(HERO_INSET)) && h->global_position().y > d.y - SAFE_ABOVE)
                h->take_damage(EMBER_DAMAGE, d.x);
        }
    }
    queue_redraw();
}

// load_state() reads the values back in this same order, then calls pose() to rebuild the dish's
// place.
void SwingingCenser::save_state(RewindTape& tape) const {
    tape.put(swing_t);
    tape.put(ember_t);
}

void SwingingCenser::load_state(RewindTape::Reader& in) {
    swing_t = in.real();
    ember_t = in.real();
    pose();
}

int64_t SwingingCenser::search_key() const {
    // Where the swing stands, in eight-step buckets, and whether the embers burn (the two cycles
    // differ in length, and under reduced motion the swing stands still). Far from the hero it is
    // left out, so that a row of censers does not make every frame a state of its own.
    if (const LevelHero* hero = player.get()) {
        const Vec2 d = hero->global_position() - dish_world_pos();
        if (std::fabs(d.x) > SEARCH_NEAR_X || std::fabs(d.y) > SEARCH_NEAR_Y) return 0;
    }
    // Near keys start at 1, leaving 0 for a distant hero. At 1.0 s into the swing, 60 / 8 gives
    // bucket 7, so the key is 15, or 16 while the embers burn. Doubling the bucket keeps the ember
    // bit apart from it. Without a hero the full key is used.
    const float swing = std::fmod(swing_t, SWING_PERIOD);
    const int64_t swing_bucket = static_cast<int64_t>((swing < 0.0f ? swing + SWING_PERIOD : swing) * 60.0f) / 8;
    return 1 + swing_bucket * 2 + (is_ember_active() ? 1 : 0);
}

void SwingingCenser::draw(Canvas& canvas) {
    const Vec2 dish = dish_offset;
    canvas.draw_circle(Vec2{}, 3.5f, GOLD);
    const Vec2 chain_end = dish - Vec2{0.0f, 4.0f};
    canvas.draw_line(Vec2{}, chain_end, ink(0xc4962c), 2.0f);
    for (int k = 1; k <= 4; ++k) canvas.draw_circle(dish * (static_cast<float>(k) / 5.0f), 1.8f, LIGHT, 8);
    // The bowl under the dish, then the dish over it.
    const std::array<Vec2, 4> bowl{dish + Vec2{-12.0f, 4.0f}, dish + Vec2{12.0f, 4.0f}, dish + Vec2{7.0f, 12.0f},
                                   dish + Vec2{-7.0f, 12.0f}};
    canvas.draw_polygon(bowl, ink(0x8a5818));
    canvas.draw_polyline(bowl, INK, 1.3f, true);
    const Rect2 plate{dish - DISH_SIZE * 0.5f, DISH_SIZE};
    canvas.draw_rect(plate, GOLD);
    const float top = plate.position.y + 1.5f;
    canvas.draw_line(Vec2{plate.position.x + 2.0f, top}, Vec2{plate.position.x + DISH_SIZE.x - 2.0f, top}, LIGHT, 2.0f);
    canvas.draw_rect_outline(plate, INK, 1.4f);
    const float c = cycle_point();
    if (is_ember_warning()) {
        // p runs from 0 to 1 over the warning, so the ring's radius grows from 7 to 14 px; at 2.45
        // s it is 10.5.
        const float p = std::clamp((c - IDLE_TIME) / std::max(warning_time, 0.01f), 0.0f, 1.0f);
        const Vec2 at = dish + Vec2{0.0f, 13.0f};
        // The lower half of the ring: from the right side under the point to the left (y grows down).
        canvas.draw_arc(at, 7.0f + 7.0f * p, 0.0f, PI, 12, ink(0xffcf58, 0.92f), 2.0f);
        for (float side : {-8.0f, 8.0f})
            canvas.draw_dashed_line(at + Vec2{side, 2.0f}, at + Vec2{side, 14.0f}, LIGHT, 1.4f, 3.0f, 3.0f);
    } else if (is_ember_active()) {
        const std::array<Vec2, 5> flame{dish + Vec2{-11.0f, 10.0f}, dish + Vec2{11.0f, 10.0f}, dish + Vec2{6.0f, 25.0f},
                                        dish + Vec2{0.0f, 21.0f}, dish + Vec2{-6.0f, 25.0f}};
        canvas.draw_polygon(flame, ink(0xd64228, 0.88f));
        canvas.draw_circle(dish + Vec2{0.0f, 14.0f}, 5.0f, ink(0xffe884, 0.92f));
    }
}

}  // namespace kelvo
