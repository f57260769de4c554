/*
 * Runs two beam attacks that pick room columns, warn over them and then burn them. One `cols` list
 * per attack feeds both the drawing and the hit test, so a beam burns where its warning stood.
 * start comes first: it copies durations from the boss's tuning and fills `cols`. After that step
 * tests for hits in FIRE, finished plays the effects and yields the next stage, and draw switches
 * between warning and burning looks. Level coordinates serve for hits, and coordinates local to
 * the boss for drawing.
 */
#include "game/cuadros/dorada/boss/light_patterns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "game/cuadros/dorada/boss/la_dorada.h"
#include "game/cuadros/dorada/dorada_palette.h"
#include "game/paint_kit/shapes.h"

namespace kelvo {

using dorada::ink;

namespace {

constexpr float HERO_INSET = 2.0f;

// How one kind of beam looks: its warning and its burning.
struct BeamLook {
    // Half-width as drawn when the burn begins. The hit test takes BURN_HALF_W instead, so a
    // change here moves no hit box.
    float half_w;
    uint32_t glint;
    // Opacity at the start of the warning and what it gains by the end: a ray's floor line goes
    // from 0.72 to 0.98.
    float glint_alpha, glint_rise;
    float dash_alpha, dash_width, dash;
    float rw_rise, rh_rise;
    uint32_t diamond;
    float diamond_alpha;
    // Share of the half-width lost over the burn: a ray shrinks from 11 to 11 * 0.85 = 9.35.
    float narrowing;
    uint32_t halo;
    float halo_alpha;
    uint32_t body;
    float body_alpha;
    // Radius of the floor glow as a multiple of the beam's current half-width, so it shrinks along
    // with the beam.
    float disc;
};

// Both looks are filled by position, so a field added or moved in BeamLook must be matched in the
// two lists.
constexpr BeamLook RAY_LOOK{11.0f,    0xfff29a, 0.72f, 0.26f,    0.75f, 1.6f,     6.0f, 5.0f, 4.0f,
                            0xffe875, 0.85f,    0.15f, 0xf6b828, 0.36f, 0xffde5c, 0.9f, 1.15f};
constexpr BeamLook RETABLO_LOOK{10.5f,    0xfff2a0, 0.78f, 0.22f,    0.8f,  1.8f,     5.0f,  4.5f, 3.5f,
                                0xffda52, 0.88f,    0.14f, 0xe68a24, 0.38f, 0xffe058, 0.92f, 1.1f};

// One hit a step at most: the first beam in `cols` order whose box meets the hero's hurt box.
void burn(LaDoradaBoss& b, const std::vector<int>& cols, float half_w, int damage) {
    LevelHero* h = b.target();
    if (!h) return;
    const Rect2 hurt = h->box(HERO_INSET);
    for (int c : cols)
        if (dorada_beam_box(b, c, half_w).intersects(hurt)) {
            h->take_damage(damage, b.col_center_x(c));
            return;
        }
}

void draw_warning(Canvas& canvas, const BeamLook& look, float lx, float top, float floor, float p) {
    const Color glint = ink(look.glint, look.glint_alpha + look.glint_rise * p);
    canvas.draw_dashed_line(Vec2{lx, top}, Vec2{lx, floor}, ink(look.glint, look.dash_alpha), look.dash_width, look.dash,
                            look.dash);
    const float rw = 7.0f + look.rw_rise * p;
    const float rh = 5.0f + look.rh_rise * p;
    const auto glow = paint_kit::diamond(Vec2{lx, floor - rh}, rw, rh);
    canvas.draw_polygon(glow, ink(look.diamond, look.diamond_alpha));
    canvas.draw_line(Vec2{lx - look.half_w, floor - 1.5f}, Vec2{lx + look.half_w, floor - 1.5f}, glint, 2.6f);
}

void draw_burning(Canvas& canvas, const BeamLook& look, float lx, float top, float floor, float f) {
    const float hw = look.half_w * (1.0f - look.narrowing * f);
    const auto column = [&](float half, Color c) {
        canvas.draw_rect(Rect2{Vec2{lx - half, top}, Vec2{2.0f * half, floor - top}}, c);
    };
    // Painted from widest to narrowest, since each later column covers the middle of the one
    // before. The halo keeps a fixed 3 px margin while the core scales with the body.
    column(hw + 3.0f, ink(look.halo, look.halo_alpha));
    column(hw, ink(look.body, look.body_alpha));
    column(0.42f * hw, ink(0xfffbe6, 0.96f));
    canvas.draw_circle(Vec2{lx, floor - 3.0f}, look.disc * hw, ink(0xfff6c4, 0.88f));
}

void draw_beams(LaDoradaBoss& b, Canvas& canvas, const BeamLook& look, const std::vector<int>& cols, bool warning, float p) {
    // The beams belong to the arena but the canvas is local to the boss, so the ends are converted
    // on each draw and stay put if the boss moves.
    const float top = b.to_local_point(Vec2{0.0f, b.ceiling_y}).y;
    const float floor = b.to_local_point(Vec2{0.0f, b.floor_top}).y;
    for (int c : cols) {
        const float lx = b.to_local_point(Vec2{b.col_center_x(c), 0.0f}).x;
        if (warning)
            draw_warning(canvas, look, lx, top, floor, p);
        else
            draw_burning(canvas, look, lx, top, floor, p);
    }
}

}  // namespace

Rect2 dorada_beam_box(const LaDoradaBoss& boss, int col, float half_w) {
    const float cx = boss.col_center_x(col);
    return Rect2{Vec2{cx - half_w, boss.ceiling_y}, Vec2{2.0f * half_w, boss.floor_top - boss.ceiling_y}};
}

// --- the rays ---

void DoradaRaysPattern::start(LaDoradaBoss& b) {
    const DoradaData& t = b.tuning();
    warning_time = t.rayos_warning;
    active_time = t.rayos_active;
    b.face_toward(b.player_x());
    b.set_pose(LaDoradaBoss::POSE_RAYS);
    timed(S::FIRE, active_time);
    timed(S::RECOVER, RECOVER_TIME);
    const auto [first, last] = b.floor_cols();
    // The hero's column is pulled inside the range the rays may use: with first = 2, a hero on
    // column 2 counts as on 3. max is applied last, so on a floor too narrow for both limits first
    // + 1 wins, a case where std::clamp would be undefined.
    const int hero_col = std::max(first + 1, std::min(b.column_of(b.player_x()), last - 1));
    const int count = t.rayos_count + (b.second_phase() ? 1 : 0);
    // Chosen once per attack: the columns don't follow the hero during the warning, which is what
    // lets the hero walk out of them.
    cols = LaDoradaBoss::choose_ray_cols(first + 1, last - 1, count, t.rayos_safe_gap, hero_col, b.pattern_rng);
}

void DoradaRaysPattern::step(LaDoradaBoss& b, float /*dt*/) {
    if (state == S::FIRE) burn(b, cols, BURN_HALF_W, b.tuning().rayos_damage);
}

DoradaRaysPattern::S DoradaRaysPattern::finished(LaDoradaBoss& b, S stage) {
    // The end of WARN is the moment the beams start to burn, so sound and shake belong here. The
    // choice of the next stage is left to the base class.
    if (stage == S::WARN) {
        b.services->sfx("hit_enemy");
        b.shake_requested.emit(SHAKE);
    } else if (stage == S::FIRE) {
        b.set_pose(LaDoradaBoss::POSE_IDLE);
    }
    return StagedPattern::finished(b, stage);
}

// An attack stopped during WARN or FIRE never reaches the pose reset in finished, so it is done
// here too.
void DoradaRaysPattern::stop(LaDoradaBoss& b) { b.set_pose(LaDoradaBoss::POSE_IDLE); }

void DoradaRaysPattern::draw(LaDoradaBoss& b, Canvas& canvas) {
    if (state != S::WARN && state != S::FIRE) return;
    const bool warning = state == S::WARN;
    // The same number drives two effects: growth of the glow in WARN, narrowing of the beam in
    // FIRE.
    draw_beams(b, canvas, RAY_LOOK, cols, warning, progress(warning ? warning_time : active_time, 0.01f));
}

// --- the altarpiece ---

void DoradaRetabloPattern::start(LaDoradaBoss& b) {
    const DoradaData& t = b.tuning();
    warning_time = t.retablo_warning;
    active_time = t.retablo_active;
    total_waves = t.retablo_waves;
    // finished counts this up, so without the reset a second run of the same pattern would start
    // past its last wave.
    wave_index = 0;
    b.face_toward(b.player_x());
    b.set_pose(LaDoradaBoss::POSE_RAYS);
    prepare_wave(b);
    timed(S::FIRE, active_time);
    timed(S::PAUSE, PAUSE_TIME);
    timed(S::RECOVER, RECOVER_TIME);
}

void DoradaRetabloPattern::prepare_wave(LaDoradaBoss& b) {
    const DoradaData& t = b.tuning();
    const auto [first, last] = b.floor_cols();
    // The limit is last - 2, one less than for the rays, so that hero_col + 1 still lies within
    // last - 1 and a pair has room there.
    const int hero_col = std::max(first + 1, std::min(b.column_of(b.player_x()), last - 2));
    cols = LaDoradaBoss::choose_paired_cols(first + 1, last - 1, t.retablo_pairs, t.retablo_safe_gap, hero_col, b.pattern_rng);
    b.services->sfx("warning_bubble");
}

void DoradaRetabloPattern::step(LaDoradaBoss& b, float dt) {
    if (b.motion_reduced())
        b.retablo_angle = static_cast<float>(wave_index + 1) * STILL_STEP;
    else
        b.retablo_angle = std::fmod(b.retablo_angle + PANEL_SPIN * dt, TAU);
    if (state == S::FIRE) burn(b, cols, BURN_HALF_W, b.tuning().retablo_damage);
}

DoradaRetabloPattern::S DoradaRetabloPattern::finished(LaDoradaBoss& b, S stage) {
    switch (stage) {
        case S::WARN:
            b.services->sfx("hit_enemy");
            b.shake_requested.emit(SHAKE);
            return S::FIRE;
        case S::FIRE:
            // Counts finished waves. With total_waves = 2 the first burn gives 1 and leads to
            // PAUSE, the second gives 2 and leads to RECOVER. As the test follows the burn, one
            // wave runs even if the total is 0.
            if (++wave_index < total_waves) return S::PAUSE;
            b.set_pose(LaDoradaBoss::POSE_IDLE);
            return S::RECOVER;
        case S::PAUSE:
            // The next wave, aimed from where the hero stands now.
            prepare_wave(b);
            return S::WARN;
        default:
            return S::DONE;
    }
}

void DoradaRetabloPattern::stop(LaDoradaBoss& b) { b.set_pose(LaDoradaBoss::POSE_IDLE); }

void DoradaRetabloPattern::draw(LaDoradaBoss& b, Canvas& canvas) {
    const float mid = (b.arena_left + b.arena_right) / 2.0f;
    for (int k = -1; k <= 1; ++k) {
        const float fk = static_cast<float>(k);
        const Vec2 c = b.to_local_point(Vec2{mid + fk * PANEL_SPACING, b.ceiling_y + PANEL_DROP});
        // A turn is suggested by width alone: 44 px face on, shrinking with the cosine, and held
        // at 8 px so a panel seen edge on doesn't vanish. The outer panels are 0.7 rad out of
        // step, so at angle 0 they are about 34 px wide.
        const float w = std::max(8.0f, 44.0f * std::fabs(std::cos(b.retablo_angle + 0.7f * fk)));
        const Rect2 panel{c - Vec2{w / 2.0f, 24.0f}, Vec2{w, 48.0f}};
        canvas.draw_rect(panel, ink(0x1e3d8a, 0.36f));
        canvas.draw_rect_outline(panel, ink(0xf6cc44, 0.82f), 2.0f);
    }
    // The panels above are drawn in the pauses and the recovery as well; from here on it is beams.
    if (state != S::WARN && state != S::FIRE) return;
    const bool warning = state == S::WARN;
    draw_beams(b, canvas, RETABLO_LOOK, cols, warning, progress(warning ? warning_time : active_time, 0.01f));
}

}  // namespace kelvo
