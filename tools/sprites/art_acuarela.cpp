// The watercolour harbour: the drowned watercolour, a woman of washes whose skirt is a wave.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col WATER = hex("4a90c8"), DEEP = hex("2a5a9a"), FOAM = hex("d8eef4"), SKIN = hex("a8d0dc"), HAIR = hex("2a6a8a"),
          EYE = hex("0e2a40");

struct Pose {
    float sink = 0;      // how far she has sunk into the floor, px
    float arm_l = 0.4f;  // arm angles from straight down, radians
    float arm_r = -0.4f;
    float lean = 0;  // sideways lean of the upper body, px
    float wave = 0;  // height of the wave at her skirt
    bool hurt = false, rain = false;
};

Figure acuarela(const Pose& p) {
    Figure f(54, 66, Pivot::FEET, look_for("acuarela"));
    float top = 6 + p.sink;
    float cx = 27 + p.lean;
    // Hair streaming like a current behind her.
    f.poly({{cx + 2, top + 2}, {cx + 14, top + 8}, {cx + 18, top + 24}, {cx + 9, top + 18}, {cx + 4, top + 12}}, HAIR, 2);
    // The skirt is a wave breaking onto the floor.
    float sb = 65.5f;
    if (p.sink < 40)
        f.poly(
            {{cx - 7, top + 26}, {cx + 7, top + 26}, {cx + 18, sb - 6}, {cx + 25, sb}, {cx - 25, sb}, {cx - 20, sb - 8 - p.wave}},
            WATER, 2);
    f.poly({{cx - 25, sb},
            {cx - 20, sb - 6 - p.wave},
            {cx - 12, sb - 4},
            {cx - 4, sb - 7},
            {cx + 6, sb - 3},
            {cx + 16, sb - 6},
            {cx + 25, sb}},
           FOAM, 1.5f);
    if (p.wave > 0)
        f.stroke({{cx - 24, sb - 2}, {cx - 26, sb - 10 - p.wave}, {cx - 20, sb - 15 - p.wave}, {cx - 15, sb - 11 - p.wave}}, 3.5f,
                 FOAM);
    // Body and arms.
    f.poly({{cx - 5.5f, top + 11},
            {cx + 5.5f, top + 11},
            {cx + 4, top + 19},
            {cx + 8, top + 28},
            {cx - 8, top + 28},
            {cx - 4, top + 19}},
           DEEP, 2);
    auto arm = [&](float side, float ang) {
        float sx = cx + side * 6, sy = top + 14;
        float ex = sx + side * dsin(std::fabs(ang)) * 9, ey = sy + dcos(ang) * 9;
        float hx = ex + side * dsin(std::fabs(ang) * 1.3f) * 8, hy = ey + dcos(ang * 1.3f) * 8;
        f.limb(sx, sy, ex, ey, 2.4f, 2.0f, WATER);
        f.limb(ex, ey, hx, hy, 2.0f, 1.6f, SKIN);
        f.stroke({{hx, hy}, {hx - side * 1, hy + 4}, {hx + side * 1, hy + 8}}, 1.1f, WATER, 0.7f);
    };
    arm(-1, p.arm_l);
    arm(1, p.arm_r);
    // Head, heavy with water, and a sad face.
    f.circle(cx, top + 6, 6.5f, SKIN);
    f.ellipse(cx + 1, top + 1, 7.5f, 4, HAIR, 0.1f);
    if (p.hurt) {
        f.stroke({{cx - 4.5f, top + 5}, {cx - 1.5f, top + 7}}, 0.9f, EYE);
        f.stroke({{cx + 1.5f, top + 7}, {cx + 4.5f, top + 5}}, 0.9f, EYE);
        f.ellipse(cx, top + 10, 1.8f, 1.4f, EYE).flat = true;
    } else {
        f.dot(cx - 3, top + 6, 1.1f, EYE);
        f.dot(cx + 3, top + 6, 1.1f, EYE);
        f.stroke({{cx - 3, top + 7.5f}, {cx - 3.3f, top + 11}}, 0.6f, DEEP, 0.8f);  // a running tear
        f.stroke({{cx - 1.6f, top + 10}, {cx + 1.6f, top + 10}}, 0.6f, EYE);
    }
    if (p.rain)
        for (int i = 0; i < 6; ++i) f.ellipse(cx - 16 + i * 6.5f, 2.5f + (i % 2) * 3, 1.1f, 1.8f, WATER);
    if (p.hurt)
        for (int i = 0; i < 5; ++i) f.circle(cx - 14 + i * 7, top - 2 + (i % 2) * 4, 1.2f, FOAM);
    return f;
}

}  // namespace

Figure art_acuarela(const std::string& n) {
    Pose p;
    if (n == "idle") return acuarela(p);
    if (n == "wave") {
        p.arm_l = 1.6f, p.arm_r = -0.2f, p.lean = -3, p.wave = 8;
        return acuarela(p);
    }
    if (n == "rain") {
        p.arm_l = 2.7f, p.arm_r = -2.7f, p.rain = true;
        return acuarela(p);
    }
    if (n == "dive") {
        p.sink = 22, p.arm_l = 2.9f, p.arm_r = -2.9f, p.wave = 4;
        return acuarela(p);
    }
    if (n == "hurt") {
        p.arm_l = 0.9f, p.arm_r = -1.2f, p.lean = 4, p.hurt = true;
        return acuarela(p);
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
