// The golden altarpiece: La Dorada, a crowned saint in red and lapis under a gilded halo, and the
// gilded cherub, the Solomonic column and the walking reliquary.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

// File-local colours; EYE also exists in the other art files with other values, and the unnamed
// namespace keeps them apart.
const Col GOLD = hex("e2b234"), RED = hex("a8242e"), LAPIS = hex("2a3a9a"), SKIN = hex("f0d0b0"), EYE = hex("2a1406");

struct Pose {
    // Angles are in radians from straight down: 0 hangs, about 1.57 is level and larger values
    // raise the hand. The sign has no effect, because the side comes from the arm code in saint.
    float arm_l = 0.3f, arm_r = -0.3f;
    bool halo_out = false, shield = false, rays = false, hurt = false;
};

Figure saint(const Pose& p) {
    Figure f(54, 74, Pivot::FEET, look_for("dorada"));
    float cx = 27;
    // The large halo goes in first, behind the figure. When halo_out is set it is left out here
    // and a small disc is added near the left hand instead, so the two never appear together.
    if (!p.halo_out) f.circle(cx, 13, 12, GOLD);
    if (p.rays)
        for (int i = 0; i < 7; ++i) {
            // The fan starts 0.3 rad past PI and ends at PI + 2.82, which stays in the upper half
            // because y grows downwards. Rays start 14 px from the halo's centre, 2 px clear of
            // its radius of 12.
            float a = PI + 0.3f + i * 0.42f;
            f.stroke({{cx + dcos(a) * 14, 13 + dsin(a) * 14}, {cx + dcos(a) * 25, 13 + dsin(a) * 25}}, 1.6f, hex("fbe27a"));
        }
    f.poly({{cx - 8, 24}, {cx + 8, 24}, {cx + 18, 73}, {cx - 18, 73}}, LAPIS, 1.5f);
    f.poly({{cx - 5, 26}, {cx + 5, 26}, {cx + 9, 73}, {cx - 9, 73}}, RED, 1).clip = true;
    f.stroke({{cx - 18, 72}, {cx + 18, 72}}, 2.2f, GOLD).taper = false;
    // The hand hangs 17 px from the shoulder. With arm_l at 0.3 the left shoulder (19, 27) gives a
    // hand near (14, 43.2); at 2.6 it rises to about (10.2, 12.4). Taking the absolute value lets
    // side alone choose the direction, so 0.3 and -0.3 mirror each other.
    auto arm = [&](float side, float ang) {
        float sx = cx + side * 8, sy = 27;
        float hx = sx + side * dsin(std::fabs(ang)) * 17, hy = sy + dcos(ang) * 17;
        f.limb(sx, sy, hx, hy, 2.6f, 2.2f, RED);
        f.circle(hx, hy, 2.1f, SKIN);
    };
    // The right arm is added before the head and the left one after it, so a raised left arm, with
    // the halo or shield that follows, stays in front.
    arm(1, p.arm_r);
    f.ellipse(cx, 14, 5.5f, 6.5f, SKIN);
    f.poly({{cx - 6, 9}, {cx - 5, 2}, {cx - 2, 6}, {cx, 0.5f}, {cx + 2, 6}, {cx + 5, 2}, {cx + 6, 9}}, GOLD, 0.5f);
    if (p.hurt) {
        f.stroke({{cx - 4, 13}, {cx - 1.5f, 15}}, 0.8f, EYE);
        f.stroke({{cx + 1.5f, 15}, {cx + 4, 13}}, 0.8f, EYE);
    } else {
        f.stroke({{cx - 3.8f, 14}, {cx - 1.4f, 14}}, 0.8f, EYE);
        f.stroke({{cx + 1.4f, 14}, {cx + 3.8f, 14}}, 0.8f, EYE);
    }
    f.dot(cx, 17.5f, 0.7f, hex("c83a3a"));
    arm(-1, p.arm_l);
    if (p.halo_out) {
        // The small halo has a fixed place and does not follow arm_l. It suits the throw pose,
        // where the hand is near (2.9, 21.5); a new angle needs new numbers here.
        f.circle(5, 28, 5.5f, GOLD);
        f.circle(5, 28, 3, hex("fff2c0")).clip = true;
    }
    if (p.shield) {
        // The shield is fixed too, just below the hand that arm_l 1.2 puts near (3.2, 33.2).
        f.ellipse(9, 40, 7, 12, GOLD);
        f.ellipse(9, 40, 3, 6, RED).clip = true;
    }
    return f;
}

}  // namespace

// Boss poses return early, since saint fetches its own look. The helpers below share one look, and
// an unmatched name falls through to unknown_figure.
Figure art_dorada(const std::string& n) {
    Pose p;
    if (n == "idle") return saint(p);
    if (n == "throw") {
        p.arm_l = 1.9f, p.halo_out = true;
        return saint(p);
    }
    if (n == "shield") {
        p.arm_l = 1.2f, p.shield = true;
        return saint(p);
    }
    if (n == "rays") {
        // Opposite signs are harmless here: both hands rise equally, one on each side.
        p.arm_l = 2.6f, p.arm_r = -2.6f, p.rays = true;
        return saint(p);
    }
    if (n == "hurt") {
        p.arm_l = 0.9f, p.arm_r = -1.1f, p.hurt = true;
        return saint(p);
    }
    Look look = look_for("dorada");
    if (n == "angelote_up" || n == "angelote_down") {
        // The two frames differ in the wings alone; body, face and sash keep their places, so the
        // cherub does not jitter between frames.
        bool up = n == "angelote_up";
        Figure f(24, 20, Pivot::CENTER, look);
        if (up) {
            f.poly({{10, 9}, {2, 1}, {1, 8}}, GOLD, 0.5f);
            f.poly({{14, 9}, {22, 1}, {23, 8}}, GOLD, 0.5f);
        } else {
            f.poly({{10, 10}, {1, 16}, {3, 19}}, GOLD, 0.5f);
            f.poly({{14, 10}, {23, 16}, {21, 19}}, GOLD, 0.5f);
        }
        f.ellipse(12, 13, 4.5f, 4.5f, SKIN);
        f.circle(12, 7, 4, SKIN);
        f.ellipse(12, 2.5f, 4, 1.2f, hex("fbe27a"));
        f.dot(10.5f, 7, 0.7f, EYE);
        f.dot(13.5f, 7, 0.7f, EYE);
        f.ellipse(12, 15, 4.2f, 2, RED).clip = true;
        return f;
    }
    if (n == "columna") {
        Figure f(18, 42, Pivot::FEET, look);
        f.box(9, 39.5f, 8, 2.5f, GOLD, 0, 0.6f);
        f.box(9, 3, 8, 2.5f, GOLD, 0, 0.6f);
        f.box(9, 21, 5, 16, hex("c8942a"));
        // Seven slanted bands suggest the twist of the shaft. They start at y 7, 11.5 and so on to
        // 34, and each falls 3 px from left to right. The eyes are added afterwards so that the
        // bands do not cross them.
        for (int i = 0; i < 7; ++i) f.stroke({{4, 7.0f + i * 4.5f}, {14, 10.0f + i * 4.5f}}, 1.7f, hex("fbe27a"));
        f.dot(7, 20, 1, EYE);
        f.dot(11, 20, 1, EYE);
        return f;
    }
    if (n == "relicario") {
        Figure f(22, 22, Pivot::FEET, look);
        f.limb(7, 16, 6, 21, 1.4f, 1.2f, hex("8a5a1a"));
        f.limb(15, 16, 16, 21, 1.4f, 1.2f, hex("8a5a1a"));
        f.box(11, 11, 8, 6, GOLD, 0, 1);
        f.poly({{3, 6}, {11, 0.5f}, {19, 6}}, GOLD);
        f.box(11, 11.5f, 4, 3.5f, RED).clip = true;
        f.dot(9.5f, 11, 0.9f, hex("fff2c0"));
        f.dot(12.5f, 11, 0.9f, hex("fff2c0"));
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
