// The stained-glass cathedral: the broken muse, a figure of leaded glass before a cracked rose
// window, and her gargoyle, candle and glass-moth creatures.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col ROBE = hex("3a5ad0"), ROBE2 = hex("9a2a5a"), GLASS_SKIN = hex("f0dcc0"), GOLD = hex("e8b830"), LEAD = hex("1c1626"),
          EYE = hex("140e1e"), LIGHT = hex("fff4c8");

struct Pose {
    // The signs of the arm angles make no difference: the arm code takes the absolute value before
    // the sine, and the cosine is even. Its own `side` argument picks the direction, so 0.3 and
    // -0.3 give mirrored arms.
    float arm_l = 0.3f, arm_r = -0.3f;  // radians from straight down
    // In figure units. It widens the robe by this much on each side, lifts the head by the same
    // amount and moves the shoulders out by it and up by half of it. A value above zero also
    // scatters the loose fragments at the end.
    float split = 0;                    // how far the pieces have come apart
    bool shards = false, beam = false, hurt = false;
};

Figure muse(const Pose& p) {
    Figure f(56, 74, Pivot::FEET, look_for("musa_rota"));
    float cx = 28, s = p.split;
    // The rose window behind her head, with a missing wedge.
    Part& halo = f.circle(cx, 17, 14, hex("c8a040"));
    halo.alpha = 0.9f;
    f.circle(cx, 17, 9, hex("5a2a8a")).clip = true;
    f.poly({{cx, 17}, {cx + 16, 2}, {cx + 16, 12}}, hex("f0e8d8")).clip = true;
    // Robe of glass panes.
    f.poly({{cx - 7 - s, 24}, {cx + 7 + s, 24}, {cx + 17 + s, 73}, {cx - 17 - s, 73}}, ROBE, 1.5f);
    f.poly({{cx - 3, 30 + s}, {cx + 3, 30 + s}, {cx + 8, 73}, {cx - 8, 73}}, ROBE2, 1).clip = true;
    // The forearm turns 1.2 times as far as the upper arm, which bends the elbow. With ang 0.3 on
    // the left, the shoulder is at (21, 27) and the elbow near (18.0, 36.6). Past a quarter turn
    // the cosine goes negative and the arm rises. Above about 2.6 the forearm's angle passes PI,
    // its sine changes sign and the hand swings back inward.
    auto arm = [&](float side, float ang) {
        float sx = cx + side * (7 + s), sy = 27 - s * 0.5f;
        float ex = sx + side * dsin(std::fabs(ang)) * 10, ey = sy + dcos(ang) * 10;
        float hx = ex + side * dsin(std::fabs(ang) * 1.2f) * 9, hy = ey + dcos(ang * 1.2f) * 9;
        f.limb(sx, sy, ex, ey, 2.6f, 2.2f, ROBE);
        // The returned reference is finished with before another part is added. Keep it so when
        // adding flags here or elsewhere.
        Part& fore = f.limb(ex, ey, hx, hy, 2.1f, 1.7f, GLASS_SKIN);
        fore.has_override = true, fore.style_override = Style::OIL;
        if (p.beam && side < 0) f.circle(hx, hy, 3.2f, LIGHT).glow = true;
    };
    arm(-1, p.arm_l);
    arm(1, p.arm_r);
    // Head: painted glass face with a crack across it.
    float hy = 16 - s;
    Part& head = f.ellipse(cx, hy, 5.6f, 6.5f, GLASS_SKIN);
    head.has_override = true, head.style_override = Style::OIL;
    f.stroke({{cx + 5, hy - 6}, {cx + 1, hy - 1}, {cx + 2, hy + 2}, {cx - 2, hy + 6}}, 0.6f, LEAD);
    f.ellipse(cx, hy - 6, 6.5f, 2.4f, GOLD);
    if (p.hurt) {
        f.stroke({{cx - 4, hy - 1}, {cx - 1, hy + 1}}, 0.8f, EYE);
        f.stroke({{cx + 1, hy + 1}, {cx + 4, hy - 1}}, 0.8f, EYE);
    } else {
        f.dot(cx - 2.3f, hy, 0.9f, EYE);
        f.dot(cx + 2.3f, hy, 0.9f, EYE);
    }
    f.stroke({{cx - 1.2f, hy + 3.3f}, {cx + 1.2f, hy + 3.3f}}, 0.5f, EYE);
    if (p.shards)
        for (int i = 0; i < 5; ++i) {
            // A fan of five diamonds on her left, around (22, 40) at radius 19.8. The angles run
            // from 0.9 below to 0.9 above straight left. The middle one (i = 2) lands at (2.2,
            // 40), and with a half-width of 2 its point sits at x = 0.2, so a larger r would push
            // it off the figure.
            float a = -0.9f + i * 0.45f, r = 22;
            float x = cx - 6 + dcos(PI + a) * r * 0.9f, y = 40 + dsin(PI + a) * r * 0.9f;
            f.poly({{x, y - 3}, {x + 2, y}, {x, y + 3}, {x - 2, y}}, i % 2 ? hex("c8243c") : hex("2aa86a"));
        }
    if (p.beam) {
        Part& cone = f.poly({{cx - 13, 38}, {cx - 27, 73}, {cx - 15, 73}}, LIGHT);
        cone.alpha = 0.5f, cone.glow = true, cone.ink = false, cone.flat = true;
        cone.has_override = true, cone.style_override = Style::OIL;  // light, not glass
    }
    if (s > 0)
        for (int i = 0; i < 6; ++i) {
            // A new generator for each fragment ties its place to its own index: changing the
            // number of fragments leaves the others where they were.
            Rand r(300 + i);
            float x = r.range(4, 52), y = r.range(30, 70);
            f.poly({{x, y - 2.5f}, {x + 2.5f, y + 1}, {x - 1.5f, y + 2.5f}}, i % 2 ? ROBE : hex("e8b828"));
        }
    return f;
}

}  // namespace

Figure art_musa_rota(const std::string& n) {
    Pose p;
    if (n == "idle") return muse(p);
    if (n == "shards") {
        // arm_r keeps its default here, so only the left arm lifts, its hand ending a little above
        // the shoulder.
        p.arm_l = 1.7f, p.shards = true;
        return muse(p);
    }
    if (n == "beam") {
        p.arm_l = 2.4f, p.arm_r = -2.4f, p.beam = true;
        return muse(p);
    }
    if (n == "shatter") {
        p.split = 3.5f, p.arm_l = 1.0f, p.arm_r = -1.0f;
        return muse(p);
    }
    if (n == "hurt") {
        // A split of 1 is enough to bring in the six loose fragments, so this pose shows them as
        // well as "shatter".
        p.arm_l = 0.8f, p.arm_r = -1.3f, p.hurt = true, p.split = 1;
        return muse(p);
    }
    if (n == "gargolin") {
        // A small stone gargoyle behind a round shield; stone, not glass.
        Look look = look_for("musa_rota");
        // `look` is a copy, so the change of style reaches this creature alone. It covers the
        // whole figure, where the muse overrides single parts.
        look.style = Style::OIL;
        Figure f(24, 22, Pivot::FEET, look);
        const Col STONE = hex("7c8596");
        f.poly({{16, 6}, {23, 2}, {21, 10}}, scale(STONE, 0.8f), 0.5f);
        f.ellipse(14, 15, 7, 6, STONE);
        f.circle(10, 8, 5, STONE);
        f.poly({{7, 4}, {8, -0.5f}, {10, 3.5f}}, STONE);
        f.poly({{12, 4}, {14, 0}, {14.5f, 5}}, STONE);
        f.limb(10, 19, 9, 21.5f, 1.8f, 1.6f, scale(STONE, 0.8f));
        f.limb(17, 19, 18, 21.5f, 1.8f, 1.6f, scale(STONE, 0.8f));
        f.ellipse(6, 14, 4, 6.5f, hex("5a6478"));
        f.ellipse(6, 14, 2, 3.5f, hex("c8243c")).glow = true;
        f.dot(8, 7.5f, 1.1f, hex("ffd84a"));
        f.dot(11.5f, 7.5f, 1.1f, hex("ffd84a"));
        return f;
    }
    if (n == "velon") {
        Look look = look_for("musa_rota");
        look.style = Style::OIL;
        Figure f(16, 26, Pivot::FEET, look);
        f.limb(8, 10, 8, 21, 4.6f, 4.8f, hex("f0e0b8"));
        f.poly({{3.5f, 11}, {5.5f, 15}, {6, 11}}, hex("f8f0d8"));
        f.box(8, 24.5f, 6.5f, 1.5f, hex("c8a040"), 0, 0.5f);
        f.limb(8, 9, 8, 6, 0.4f, 0.4f, EYE);
        Part& flame = f.ellipse(8, 3.2f, 2, 3.2f, hex("ffb030"));
        flame.glow = true, flame.ink = false;
        f.dot(8, 4, 1, hex("fff8d0"));
        f.dot(6, 16, 0.9f, EYE);
        f.dot(10, 16, 0.9f, EYE);
        return f;
    }
    if (n == "vitralito_fly" || n == "vitralito_fold") {
        Figure f(24, 18, Pivot::CENTER, look_for("musa_rota"));
        // Both frames share the body and head and differ in the wings alone: open ones span x 1 to
        // 23 and rise to y 1, folded ones hang between x 6 and 18 down to y 17.
        bool open = n == "vitralito_fly";
        if (open) {
            f.poly({{11, 9}, {2, 1}, {1, 9}, {9, 12}}, hex("2456c8"), 0.4f);
            f.poly({{13, 9}, {22, 1}, {23, 9}, {15, 12}}, hex("c8243c"), 0.4f);
        } else {
            f.poly({{11, 9}, {6, 15}, {9, 17}, {12, 12}}, hex("2456c8"), 0.4f);
            f.poly({{13, 9}, {18, 15}, {15, 17}, {12, 12}}, hex("c8243c"), 0.4f);
        }
        f.ellipse(12, 10, 2.6f, 5, hex("e8b828"));
        f.circle(12, 4.8f, 2.3f, hex("2a9a5a"));
        f.dot(11, 4.5f, 0.7f, LIGHT);
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
