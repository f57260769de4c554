// The final boss, Difuso: a living ink blot in three forms. A tall hooded smear with one eye, a
// hunched beast of ink, and a floating core that bleeds the colours of the eight paintings.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col INK = hex("1a1030"), INK2 = hex("2e1e52"), EYE = hex("fff4d0"), PUPIL = hex("c83a5a");

// Splits the span from x0 to x1 into n equal slots and hangs one drip near the middle of each,
// shifted by up to 1.5 px. For 18 to 42 with n = 4 the centres are 21, 27, 33 and 39. The position
// is drawn from the generator before the length, so swapping the two draws changes the drips for a
// given seed.
void drips(Figure& f, float x0, float x1, float y, int n, uint32_t seed) {
    Rand r(seed);
    for (int i = 0; i < n; ++i) {
        float x = x0 + (x1 - x0) * (i + 0.5f) / n + r.range(-1.5f, 1.5f);
        float l = r.range(3, 8);
        f.limb(x, y, x, y + l, 1.4f, 0.9f, INK);
        f.circle(x, y + l + 0.6f, 1.3f, INK);
    }
}

// A hurt eye is a cross of two strokes, with no glow or pupil. Otherwise the pupil sits a quarter
// of the radius left of centre, so the gaze goes left.
void eye(Figure& f, float x, float y, float r, bool hurt) {
    if (hurt) {
        f.stroke({{x - r, y - r * 0.6f}, {x + r, y + r * 0.6f}}, r * 0.5f, EYE);
        f.stroke({{x - r, y + r * 0.6f}, {x + r, y - r * 0.6f}}, r * 0.5f, EYE);
        return;
    }
    Part& e = f.ellipse(x, y, r, r * 0.75f, EYE);
    e.glow = true;
    f.dot(x - r * 0.25f, y, r * 0.45f, PUPIL);
}

// Form 1: a tall hooded smear, 44x92 body.
Figure form1(float arm, float melt, bool summon, bool hurt) {
    Figure f(60, 100, Pivot::FEET, look_for("borron"));
    // Melting lowers the hood and shoulders while the hem stays at y 99, so the body is squashed
    // onto the floor: melt 38 puts top at 44.
    float cx = 30, top = 6 + melt;
    f.poly({{cx - 10, top + 8}, {cx + 10, top + 8}, {cx + 18, 92}, {cx + 26, 99}, {cx - 26, 99}, {cx - 18, 92}}, INK, 3);
    f.ellipse(cx, top + 8, 11, 11, INK2);
    f.ellipse(cx - 1, top + 10, 6, 6, hex("05030c")).clip = true;
    eye(f, cx - 2, top + 10, 3.2f, hurt);
    // The arms hang from top + 24 and would sink too low in a deep melt, so from 30 on they are
    // left out.
    if (melt < 30) {
        // The angle starts from pointing left, and positive values raise the arm: 1.3 puts the
        // hand near y 13, -1.2 near y 47.
        float c = dcos(arm), s = dsin(arm);
        f.limb(cx - 9, top + 24, cx - 9 - c * 18, top + 24 - s * 18, 3.5f, 2.5f, INK);
        for (int i = -1; i <= 1; ++i)
            f.limb(cx - 9 - c * 18, top + 24 - s * 18, cx - 9 - c * 24 + i * 2.5f, top + 24 - s * 24 + i * 2, 1.1f, 0.5f, INK2);
        f.limb(cx + 9, top + 24, cx + 14, top + 44, 3.5f, 2.5f, INK);
    }
    if (summon)
        for (int i = 0; i < 3; ++i) f.stroke({{cx - 20.0f + i * 20, 4}, {cx - 20.0f + i * 20, 20}}, 3, hex("6a3ad8"), 0.7f);
    drips(f, cx - 12, cx + 12, top + 40, 4, 7);
    return f;
}

// Form 2: a hunched beast of ink, 58x66 body.
Figure form2(float reach, bool wave, bool hurt) {
    Figure f(78, 72, Pivot::FEET, look_for("borron"));
    // Reach stretches the beast: the body shifts right by 0.3 of it while the head and front foot
    // go left. At 8, cx is 44.4, the foot moves from x 20 to 14.4 and the head from 18 to 15.6.
    // Negative values draw them back.
    float cx = 42 + reach * 0.3f;
    f.ellipse(cx, 42, 26, 20, INK);
    f.ellipse(cx + 6, 32, 16, 14, INK2).clip = true;
    f.limb(cx - 16, 50, cx - 22 - reach, 70, 5, 3.5f, INK);
    f.limb(cx + 16, 50, cx + 20, 70, 5, 3.5f, INK);
    for (int i = 0; i < 3; ++i) f.limb(cx - 22 - reach, 69, cx - 27 - reach + i * 3, 71, 1.2f, 0.8f, INK2);
    float hx = cx - 24 - reach * 0.6f, hy = 34;
    f.ellipse(hx, hy, 11, 9, INK);
    f.ellipse(hx - 4, hy + 5, 6, 3, hex("3a0a2a")).clip = true;
    for (int i = 0; i < 3; ++i)
        f.poly({{hx - 9.0f + i * 3, hy + 3}, {hx - 8.0f + i * 3, hy + 6}, {hx - 7.0f + i * 3, hy + 3}}, EYE);
    eye(f, hx - 1, hy - 3, 2.6f, hurt);
    eye(f, hx + 5, hy - 4, 1.8f, hurt);
    for (int i = 0; i < 4; ++i)
        f.poly({{cx - 6.0f + i * 8, 24}, {cx - 3.0f + i * 8, 14 - (i % 2) * 3.0f}, {cx + 1.0f + i * 8, 25}}, INK);
    // Placed in canvas coordinates, so the wave stays at the left edge whatever the reach.
    if (wave) f.stroke({{4, 70}, {10, 58}, {18, 62}, {24, 70}}, 4, hex("3a2a8a"), 0.85f);
    drips(f, cx - 18, cx + 18, 58, 5, 11);
    return f;
}

// Form 3: a floating core, 42x62 body, drawn standing on its own shadow line.
Figure form3(float pulse, bool hurt) {
    Figure f(56, 70, Pivot::FEET, look_for("borron"));
    float cx = 28, cy = 30;
    Look lk = look_for("borron");
    for (int i = 0; i < 8; ++i) {
        float a = i * PI / 4 + 0.2f;
        // Each ray starts 12 px from the centre, under the core drawn afterwards, whose radius is
        // still 14.4 at pulse -2. The added 5 makes the outer end sag.
        f.stroke({{cx + dcos(a) * 12, cy + dsin(a) * 12}, {cx + dcos(a) * (20 + pulse), cy + dsin(a) * (20 + pulse) + 5}}, 2.2f,
                 lk.accents[i & 3], 0.9f);
    }
    f.circle(cx, cy, 15 + pulse * 0.3f, INK);
    f.circle(cx, cy, 9, INK2).clip = true;
    eye(f, cx, cy, 5.5f, hurt);
    drips(f, cx - 9, cx + 9, cy + 12, 4, 21);
    f.ellipse(cx, 68, 12, 1.6f, hex("0a0618")).ink = false;
    return f;
}

}  // namespace

Figure art_borron(const std::string& n) {
    if (n == "f1_idle") return form1(-1.2f, 0, false, false);
    if (n == "f1_sweep") return form1(0.1f, 0, false, false);
    if (n == "f1_summon") return form1(1.3f, 0, true, false);
    if (n == "f1_melt") return form1(-1.4f, 38, false, false);
    if (n == "f1_hurt") return form1(-0.6f, 2, false, true);
    if (n == "f2_idle") return form2(0, false, false);
    if (n == "f2_lunge") return form2(8, false, false);
    if (n == "f2_wave") return form2(-2, true, false);
    if (n == "f2_hurt") return form2(-4, false, true);
    if (n == "f3_idle") return form3(0, false);
    if (n == "f3_pulse") return form3(5, false);
    if (n == "f3_hurt") return form3(-2, true);
    return unknown_figure();
}

}  // namespace kelvo::paint
