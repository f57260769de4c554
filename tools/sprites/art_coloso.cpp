// The ruined fresco wall: the plaster colossus, a cracked giant of lime and ochre in a toga, and
// the scaffolder, the rubble lumps and the plaster cherub.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

// The boss and the smaller figures below share these colours. SKY stands for missing plaster: it
// fills the broken chunk of the head and the middle of the disc, so changing it alters both.
const Col PLASTER = hex("e2caa8"), OCHRE = hex("c8944a"), TERRA = hex("b0583a"), SKY = hex("8aa8c0"), HAIR = hex("8c5a32"),
          EYE = hex("3a2418");

// Fists are absolute frame positions, while lean and crouch move the body. Changing lean or crouch
// alone therefore stretches the arms and leaves the fists where they were.
struct Pose {
    V2 hand_l{10, 58}, hand_r{58, 58};  // fists
    // y grows downwards, so a positive crouch lowers the body; a positive lean moves it right.
    float crouch = 0, lean = 0;
    bool disc = false, hurt = false;
};

Figure colossus(const Pose& p) {
    Figure f(68, 82, Pivot::FEET, look_for("coloso_fresco"));
    // 34 is half the frame width. Crouch goes into the hips, torso, shoulders and head but not
    // into the ankles at y 79 or the sandals at y 80, so the feet stay planted and the legs
    // shorten. With crouch 2 the hips drop from 52 to 54.
    float cx = 34 + p.lean, c = p.crouch;
    // Pillar-like legs and sandals.
    f.limb(cx - 8, 52 + c, cx - 10, 79, 5.5f, 4.5f, PLASTER);
    f.limb(cx + 8, 52 + c, cx + 10, 79, 5.5f, 4.5f, PLASTER);
    f.box(cx - 10, 80, 6, 1.6f, OCHRE, 0, 0.8f);
    f.box(cx + 10, 80, 6, 1.6f, OCHRE, 0, 0.8f);
    // Torso and the ochre toga across it.
    f.poly({{cx - 15, 20 + c}, {cx + 15, 20 + c}, {cx + 13, 56 + c}, {cx - 13, 56 + c}}, PLASTER, 4);
    f.poly({{cx - 15, 22 + c}, {cx - 8, 20 + c}, {cx + 14, 52 + c}, {cx + 13, 60 + c}, {cx - 13, 60 + c}}, TERRA, 2).clip = true;
    f.stroke({{cx - 10, 30 + c}, {cx + 6, 50 + c}}, 1.0f, scale(TERRA, 0.6f), 0.8f);
    // The elbow is the midpoint of shoulder and fist, pushed 4 px outwards so the arm bends. For
    // the idle left arm, shoulder (19, 24) and fist (10, 58) give an elbow at (10.5, 41). The arm
    // has no fixed length: a distant fist simply gives longer limbs.
    auto arm = [&](float side, V2 hand) {
        float sx = cx + side * 15, sy = 24 + c;
        float ex = (sx + hand.x) * 0.5f + side * 4, ey = (sy + hand.y) * 0.5f;
        f.limb(sx, sy, ex, ey, 5, 4.5f, PLASTER);
        f.limb(ex, ey, hand.x, hand.y, 4.5f, 4, PLASTER);
        f.circle(hand.x, hand.y, 5, PLASTER);
    };
    arm(-1, p.hand_l);
    arm(1, p.hand_r);
    // Classical head with curls; a chunk missing from the crown.
    float hx = cx - 2, hy = 12 + c;
    f.ellipse(hx, hy, 8, 9, PLASTER);
    // Five curls step 3.5 px from hx - 7 to hx + 7, and i % 2 drops the odd ones by 1 px to break
    // up the row.
    for (int i = 0; i < 5; ++i) f.circle(hx - 7 + i * 3.5f, hy - 7.5f + (i % 2), 2.6f, HAIR);
    f.poly({{hx + 3, hy - 10}, {hx + 9, hy - 9}, {hx + 8, hy - 3}}, SKY).clip = true;
    if (p.hurt) {
        // The inner ends sit 2 px lower than the outer ones, which makes a pained scowl in place
        // of open eyes.
        f.stroke({{hx - 5, hy - 1}, {hx - 2, hy + 1}}, 1, EYE);
        f.stroke({{hx + 1, hy + 1}, {hx + 4, hy - 1}}, 1, EYE);
    } else {
        f.ellipse(hx - 3, hy, 1.6f, 1.0f, hex("f8f0e0")).flat = true;
        f.ellipse(hx + 3, hy, 1.6f, 1.0f, hex("f8f0e0")).flat = true;
        // Both pupils sit 0.4 px left of the centre of their whites, so the giant looks left.
        f.dot(hx - 3.4f, hy, 0.7f, EYE);
        f.dot(hx + 2.6f, hy, 0.7f, EYE);
    }
    f.stroke({{hx - 2.5f, hy + 5}, {hx + 2, hy + 5}}, 0.8f, EYE);
    if (p.disc) {
        // The disc is placed from the right fist, 7 px above it, and follows that hand. In the
        // throw pose the fist at (60, 22) puts its centre at (60, 15).
        f.ellipse(p.hand_r.x, p.hand_r.y - 7, 9, 9, OCHRE);
        f.ellipse(p.hand_r.x, p.hand_r.y - 7, 5, 5, SKY).clip = true;
    }
    return f;
}

}  // namespace

// Names are matched exactly. The boss poses start from the default Pose and override a few fields,
// so a change to the defaults also reaches the poses that leave those fields alone.
Figure art_coloso(const std::string& n) {
    Pose p;
    if (n == "idle") return colossus(p);
    if (n == "throw") {
        p.hand_r = {60, 22}, p.hand_l = {8, 44}, p.disc = true, p.lean = -2;
        return colossus(p);
    }
    if (n == "slam") {
        // Both fists go up to y 4, above the head centred at y 14, while the crouch brings the
        // shoulders down to y 26.
        p.hand_l = {22, 4}, p.hand_r = {46, 4}, p.crouch = 2;
        return colossus(p);
    }
    if (n == "wall") {
        // Both fists lie on the left, so the right arm crosses the chest. It is added after the
        // torso, which keeps it in front.
        p.hand_l = {4, 34}, p.hand_r = {12, 40}, p.lean = 4;
        return colossus(p);
    }
    if (n == "hurt") {
        p.hand_l = {12, 18}, p.hand_r = {52, 50}, p.lean = 3, p.crouch = 3, p.hurt = true;
        return colossus(p);
    }
    Look look = look_for("coloso_fresco");
    if (n == "andamiero") {
        // A scaffolder in a cap hanging from his rope, tools on his belt.
        Figure f(20, 26, Pivot::CENTER, look);
        f.limb(10, 0, 10, 7, 0.5f, 0.5f, hex("c8b088"));
        f.limb(8, 15, 6, 24, 2, 1.8f, hex("5a6a8a"));
        f.limb(12, 15, 14, 24, 2, 1.8f, hex("5a6a8a"));
        f.ellipse(10, 13, 5, 5.5f, hex("8c5a32"));
        f.limb(6, 11, 9, 6, 1.6f, 1.4f, hex("8c5a32"));
        f.limb(14, 11, 11, 6, 1.6f, 1.4f, hex("8c5a32"));
        f.circle(10, 6.5f, 3.8f, hex("e8b890"));
        f.ellipse(10, 3.5f, 4.5f, 2, hex("d8c040"));
        f.dot(8.6f, 7, 0.8f, EYE);
        f.dot(11.4f, 7, 0.8f, EYE);
        f.box(10, 16.5f, 5, 1, hex("3a2418"));
        return f;
    }
    if (n == "escombrito1" || n == "escombrito2") {
        // Only the legs differ between the two frames: the feet are at x 5 and 15 in the first,
        // and at x 8 and 12 in the second.
        bool b = n == "escombrito2";
        Figure f(20, 16, Pivot::FEET, look);
        f.limb(7, 12, 6 + (b ? 2 : -1), 15.5f, 1.5f, 1.3f, TERRA);
        f.limb(13, 12, 14 + (b ? -2 : 1), 15.5f, 1.5f, 1.3f, TERRA);
        f.poly({{2, 11}, {4, 4}, {9, 1.5f}, {16, 3}, {18.5f, 9}, {15, 13.5f}, {5, 13.5f}}, OCHRE, 0.8f);
        f.poly({{9, 1.5f}, {16, 3}, {14, 7}, {10, 5}}, PLASTER).clip = true;
        f.dot(7, 8, 1, EYE);
        f.dot(11, 8, 1, EYE);
        return f;
    }
    if (n == "querubin") {
        Figure f(22, 20, Pivot::CENTER, look);
        // The wings mirror each other about x 11: a point at x on one side is at 22 - x on the
        // other. Move both together.
        f.poly({{8, 8}, {1, 3}, {2, 11}}, hex("f0e6d8"), 0.6f);
        f.poly({{14, 8}, {21, 3}, {20, 11}}, hex("f0e6d8"), 0.6f);
        f.ellipse(11, 13, 4.5f, 5, PLASTER);
        f.circle(11, 6.5f, 4.4f, PLASTER);
        for (int i = 0; i < 3; ++i) f.circle(8.0f + i * 3, 3.0f, 1.7f, HAIR);
        f.dot(9.5f, 7, 0.7f, EYE);
        f.dot(12.5f, 7, 0.7f, EYE);
        f.dot(11, 9, 0.8f, hex("e8907a"));
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
