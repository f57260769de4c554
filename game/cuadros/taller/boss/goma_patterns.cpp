/*
 * Runs the eraser's charge, erase and shavings, and draws the mark over a stripe. The charge and
 * the erase set their stage lengths in start, move the body in step and make the changes due at a
 * stage's end in finished. The shavings attack hands its pieces to a volley and is done when the
 * volley is. All three write straight to the boss's shake_amount, and the first two also to its
 * squash, so stop and exit must put these back. The hurts flag is raised for the charge run and
 * for a moment after the landing.
 */
#include "game/cuadros/taller/boss/goma_patterns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/core/draw_order.h"
#include "game/levels/play_ink.h"

namespace kelvo {

namespace {

// An unchecked cast: it holds because Goma::make_pattern creates these patterns for its own use.
Goma& goma_of(BossBase& boss) { return static_cast<Goma&>(boss); }

float hero_x_or(const Goma& g, float otherwise) {
    if (const LevelHero* h = g.player.get()) return h->global_position().x;
    return otherwise;
}

void move_x(Goma& g, float x) { g.set_global_position(Vec2{x, g.global_position().y}); }

}  // namespace

// --- the charge ---

void GomaCharge::start(Goma& g) {
    warning_time = g.gd->charge_warning;
    const float x = g.global_position().x;
    dir = hero_x_or(g, x + 1.0f) >= x ? 1 : -1;
    g.facing = dir;
    g.stunned = false;
    // The lower bound on the time keeps a zero warning from dividing by zero.
    retreat_speed_ = g.gd->charge_retreat / std::max(warning_time, 0.01f);
    // The charge gets no length here: it lasts until step() finds the wall.
    timed(S::RETREAT, warning_time);
    timed(S::BUMP, g.gd->bump_stun);
}

void GomaCharge::step(Goma& g, float dt) {
    const float x = g.global_position().x;
    if (state == S::RETREAT) {
        g.shake_amount = 1.0f;
        g.squash = 0.5f * progress(warning_time);
        // Moves against dir, away from the hero. The clamp holds a boss that starts near the wall
        // inside the arena, so it may back off less than the full distance.
        move_x(g, std::clamp(x - static_cast<float>(dir) * retreat_speed_ * dt, g.min_x(), g.max_x()));
        return;
    }
    if (state != S::CHARGE) return;
    const float nx = x + static_cast<float>(dir) * g.gd->charge_speed * dt;
    // Tests the next position, not the present one. At 230 pixels per second a 60 Hz step covers
    // almost 4 pixels, so the body is then set exactly on the limit and not past it.
    const bool hit_wall = dir > 0 ? nx >= g.max_x() : nx <= g.min_x();
    if (!hit_wall) {
        move_x(g, nx);
        return;
    }
    move_x(g, dir > 0 ? g.max_x() : g.min_x());
    go(S::BUMP);
    // The dazed body must stop hurting at the moment of the bump.
    hurts = false;
    g.stunned = true;
    g.shake_requested.emit(3.0f);
}

GomaCharge::S GomaCharge::finished(Goma& g, S stage) {
    if (stage == S::RETREAT) {
        // The body becomes harmful once the warning has run out, not during the retreat.
        hurts = true;
        g.shake_amount = 0.0f;
        g.squash = 0.0f;
    }
    return StagedPattern::finished(g, stage);
}

// Clears the marks of whichever stage was running, so a charge cut short leaves no daze or tremble
// on the boss.
void GomaCharge::stop(Goma& g) {
    g.stunned = false;
    g.shake_amount = 0.0f;
    g.squash = 0.0f;
}

// --- the erase ---

void GomaErase::start(Goma& g) {
    warning_time = g.gd->jump_time;
    // The jump is interpolated from this fixed point, so it must be stored before the body moves.
    start_x = g.global_position().x;
    timed(S::CROUCH, g.gd->crouch_time);
    timed(S::AIR, g.gd->jump_time);
    timed(S::SETTLE, g.gd->landing_settle);
    const auto [first, last] = g.floor_cols();
    const LevelHero* h = g.player.get();
    const int hero_col = h ? g.col_of_x(h->global_position().x) : (first + last) / 2;
    // The floor under the hero's checkpoint stays: a hero who falls into the hole is put back there,
    // and a hole there would drop it again and again until it died.
    Goma::Stripe keep{0, 0};
    if (h) {
        const float cx = h->checkpoint.x;
        const int from = g.col_of_x(cx - LevelHero::SIZE.x / 2.0f);
        keep = {from, g.col_of_x(cx + LevelHero::SIZE.x / 2.0f) - from + 1};
    }
    stripes = Goma::choose_stripes(first, last, hero_col, g.pattern_rng, g.gd->stripe_width_tiles, g.gd->stripe_count, 4, keep);
    if (stripes.empty()) {
        // With no stripe to land on, the eraser jumps in place.
        landing_x = start_x;
    } else {
        // Lands in the middle of the last stripe: for first column 9 and width 3, column 9's
        // centre is at 152 from the room's origin, and 2 * 8 more gives 168, the middle of 144 to
        // 192. The clamp keeps the body between the walls.
        const Goma::Stripe& landing = stripes.back();
        landing_x =
            std::clamp(g.col_center_x(landing.first) + static_cast<float>(landing.second - 1) * 8.0f, g.min_x(), g.max_x());
    }
    g.facing = landing_x >= start_x ? 1 : -1;
    Node* host = g.parent();
    if (!host) return;
    for (const Goma::Stripe& s : stripes) {
        auto mark = std::make_unique<StripeMark>();
        mark->size = Vec2{static_cast<float>(s.second) * Goma::COLUMN, Goma::COLUMN};
        // Spans the crouch and the jump, 0.2 + 0.6 seconds by default, so the bar runs out at the
        // landing.
        mark->duration = g.gd->crouch_time + g.gd->jump_time;
        mark->reduce_motion = g.services->reduce_motion();
        StripeMark* m = host->add_child(std::move(mark));
        // Half a column back from the centre gives the stripe's left edge, which is the mark's
        // origin.
        m->set_global_position(Vec2{g.col_center_x(s.first) - 8.0f, g.floor_top});
        // Weak, because the boss's reset can free the marks through their group before this
        // pattern does.
        marks_.push_back(WeakRef<Node>(m));
    }
}

void GomaErase::erase(Goma& g) {
    if (g.room)
        for (const Goma::Stripe& s : stripes) g.room->erase_cells(g.cells_of_columns(s.first, s.second), g.gd->repaint_after);
    free_marks();
    g.shake_requested.emit(3.0f);
}

void GomaErase::free_marks() {
    for (WeakRef<Node>& m : marks_)
        if (Node* n = m.get()) n->queue_free();
    marks_.clear();
}

void GomaErase::step(Goma& g, float /*dt*/) {
    if (state == S::CROUCH) {
        g.squash = progress(g.gd->crouch_time);
        g.shake_amount = 0.6f;
    } else if (state == S::AIR) {
        const float u = progress(g.gd->jump_time);
        // A parabola over the resting height: at u = 0.5 the lift is 4 * 70 * 0.25 = 70, the full
        // jump_height. The end point is left to finished(), which sets it exactly.
        if (u < 1.0f)
            g.set_global_position(
                Vec2{start_x + (landing_x - start_x) * u, g.rest_y() - 4.0f * g.gd->jump_height * u * (1.0f - u)});
    } else if (state == S::SETTLE && stage_time() >= LANDING_HURT) {
        hurts = false;
    }
}

GomaErase::S GomaErase::finished(Goma& g, S stage) {
    if (stage == S::CROUCH) {
        g.squash = 0.0f;
        g.shake_amount = 0.0f;
    } else if (stage == S::AIR) {
        // The landing: on the stripe, the cells erased, and the body hurts for a moment.
        g.set_global_position(Vec2{landing_x, g.rest_y()});
        // Comes after the body is set down, so the floor opens and the marks go at the landing and
        // not before.
        erase(g);
        hurts = true;
    }
    return StagedPattern::finished(g, stage);
}

// Being stopped in mid-air must not leave the body there, so it drops to its resting height at its
// current x.
void GomaErase::stop(Goma& g) {
    free_marks();
    g.squash = 0.0f;
    g.shake_amount = 0.0f;
    g.set_global_position(Vec2{g.global_position().x, g.rest_y()});
}

// --- the shavings ---

void GomaShavings::enter(BossBase& boss) {
    Goma& g = goma_of(boss);
    warning_time = g.gd->shavings_warning;
    hurts = false;
    shavings.restart();
    const auto [first, last] = g.floor_cols();
    cols = Goma::choose_shaving_cols(first, last, g.gd->shavings_count, g.gd->shavings_hole_tiles, g.pattern_rng);
    g.shake_amount = 1.0f;
    Node* host = g.parent();
    // Without a parent there is nowhere to hang the shavings, so none are added although the
    // columns are chosen.
    if (!host) return;
    for (int c : cols) {
        auto v = std::make_unique<Viruta>();
        v->warning_time = g.gd->shavings_warning;
        v->gravity = g.gd->shavings_gravity;
        v->damage = g.gd->shavings_damage;
        v->floor_y = g.floor_top;
        v->player = g.player;
        v->services = g.services;
        // Hangs each shaving 12 pixels below the ceiling, at the centre of its column.
        shavings.add(*host, std::move(v), Vec2{g.col_center_x(c), g.ceiling_y + 12.0f});
    }
}

void GomaShavings::tick(BossBase& boss, float dt) {
    // The boss stops shaking once the last shaving is down.
    if (shavings.tick(dt)) goma_of(boss).shake_amount = 0.0f;
}

void GomaShavings::exit(BossBase& boss) {
    // Takes away the shavings still hanging or falling when the attack is cut short.
    shavings.free_all();
    goma_of(boss).shake_amount = 0.0f;
    hurts = false;
}

// --- the stripe mark ---

StripeMark::StripeMark() : Node2D("StripeMark") { set_z_index(draw_order::world::FX); }

void StripeMark::enter_tree() {
    // The group is how Goma::after_reset finds marks left in the tree.
    add_to_group(Goma::MARKS_GROUP);
    // Pale hatching on the workshop's pale wood: the room's ink around it keeps the stripe in sight.
    if (!has_outline()) play_ink::apply_from_room(*this);
}

void StripeMark::process(double dt) {
    life += static_cast<float>(dt);
    queue_redraw();
}

void StripeMark::draw(Canvas& canvas) {
    const float w = size.x, h = size.y;
    // Swings between 0.3 and 0.8 twice a second, or stays at 0.6 under reduced motion.
    const float pulse = reduce_motion ? 0.6f : 0.55f + 0.25f * std::sin(life * 2.0f * TAU);
    canvas.draw_rect(Rect2{0.0f, 0.0f, w, h}, Color::from_rgba8(0xff, 0x5a, 0x7a).with_alpha(0.22f * pulse));
    const Color hatch = Color::from_rgba8(0xff, 0xe0, 0xea).with_alpha(0.8f * pulse);
    for (float k = -h; k < w; k += 8.0f) {
        // Each hatch line runs down to the right at 45 degrees and is cut to the box. In a 48 by
        // 16 box, k = -8 goes from (0, 8) to (8, 16) and k = 40 from (40, 0) to (48, 8). The
        // first, k = -16, has no width and is skipped.
        const Vec2 a{std::max(k, 0.0f), std::max(-k, 0.0f)};
        const Vec2 b{std::min(k + h, w), std::min(h, w - k)};
        if (a.x < w && b.x > a.x) canvas.draw_line(a, b, hatch, Pattern::WARNING_LINE);
    }
    const Color edge = Color::from_rgba8(0xff, 0xf2, 0xf6);
    for (float x = 0.0f; x < w; x += 8.0f) {
        // Dashes of 4 pixels with gaps of 4; the last one is cut at the box's right edge.
        const float end = std::min(x + 4.0f, w);
        canvas.draw_line(Vec2{x, 0.0f}, Vec2{end, 0.0f}, edge, Pattern::WARNING_LINE);
        canvas.draw_line(Vec2{x, h}, Vec2{end, h}, edge, Pattern::WARNING_LINE);
    }
    // The share of time left: 0.2 seconds into 0.8 gives 0.75, a bar of 36 pixels over a 48-pixel
    // stripe. It stays at zero if the mark outlives its duration.
    const float left = std::clamp(1.0f - life / std::max(duration, 0.001f), 0.0f, 1.0f);
    canvas.draw_rect(Rect2{0.0f, -4.0f, w * left, 2.0f}, edge);
}

}  // namespace kelvo
