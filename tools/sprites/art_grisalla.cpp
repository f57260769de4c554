// The grisaille ghost ship: Capitán Grisalla, a spectral captain in a tricorn whose coat frays into
// mist, and his rolling anchor, grey sailors and lantern fish.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col COAT = hex("5a6070"), COAT_L = hex("9aa2b0"), FACE = hex("c8ccd4"), HAT = hex("2a2e38"), BEARD = hex("e0e4ea"),
          STEEL = hex("d8dce4"), EYE = hex("f0f8ff"), DARK = hex("16181e");

struct Pose {
    // This is an absolute frame position, so lean moves the shoulder but not the hand.
    V2 hand{10, 44};      // sword hand
    // In radians, 0 points right and negative values raise the blade, because y grows downwards.
    // Past about -1.57 it leans back to the left.
    float blade = -1.2f;  // cutlass angle
    float lean = 0;
    bool fog = false, anchor = false, hurt = false;
};

Figure captain(const Pose& p) {
    Figure f(58, 96, Pivot::FEET, look_for("grisalla"));
    float cx = 30 + p.lean;
    // The coat frays into mist instead of legs.
    Part& skirt =
        f.poly({{cx - 12, 50}, {cx + 12, 50}, {cx + 16, 86}, {cx + 8, 95}, {cx, 88}, {cx - 8, 95}, {cx - 16, 86}}, COAT, 2);
    skirt.alpha = 0.85f;
    // The fade rows are frame positions: it begins at y 74 and ends at 96, the full height of the
    // frame. Resizing the figure means changing them too.
    skirt.fade_from = 74, skirt.fade_to = 96;  // a ghost: the coat thins into sea mist
    for (int i = 0; i < 4; ++i)
        f.stroke({{cx - 14.0f + i * 9, 80}, {cx - 16.0f + i * 10, 92}, {cx - 12.0f + i * 9, 95}}, 2.4f, COAT_L, 0.35f);
    f.poly({{cx - 13, 26}, {cx + 13, 26}, {cx + 12, 58}, {cx - 12, 58}}, COAT, 2);
    f.box(cx, 54, 12, 1.8f, DARK).clip = true;
    // Lapels of the captain's coat.
    f.poly({{cx - 13, 26}, {cx - 3, 26}, {cx - 6, 40}}, COAT_L, 0.5f);
    f.poly({{cx + 13, 26}, {cx + 3, 26}, {cx + 6, 40}}, COAT_L, 0.5f);
    for (int i = 0; i < 3; ++i) f.dot(cx - 3, 33.0f + i * 6, 1.1f, STEEL);
    // Back arm.
    if (p.fog) {
        // Fog is tested before the anchor, so a pose that set both flags would show only the fog.
        f.limb(cx + 12, 30, cx + 22, 22, 3, 2.6f, COAT_L);
        f.circle(cx + 23, 20, 2.6f, FACE);
        f.circle(cx + 25, 14, 6, COAT_L).alpha = 0.45f;
    } else if (p.anchor) {
        f.limb(cx + 12, 30, cx + 18, 16, 3, 2.6f, COAT_L);
        // The chain runs from the raised hand over the head to the anchor on the left. It goes in
        // before the head and hat, which then lie over it.
        f.stroke({{cx + 18, 14}, {cx + 12, 6}, {cx + 2, 4}, {cx - 8, 8}}, 1.3f, DARK);
        f.poly({{cx - 14, 4}, {cx - 8, 6}, {cx - 10, 14}, {cx - 16, 12}}, hex("6a6e76"), 1);
    } else {
        f.limb(cx + 12, 30, cx + 15, 48, 3, 2.6f, COAT_L);
    }
    // Head: tricorn, grey beard, glowing eyes.
    float hx = cx - 2, hy = 16;
    f.ellipse(hx, hy, 7, 8, FACE);
    f.poly({{hx - 6.5f, hy + 3.5f}, {hx + 6.5f, hy + 3.5f}, {hx + 4.5f, hy + 11}, {hx, hy + 14}, {hx - 4.5f, hy + 11}}, BEARD, 2);
    f.stroke({{hx - 2, hy + 6}, {hx + 2, hy + 6}}, 0.7f, DARK);
    // The brim reaches 14 px left and 13 px right of the head's centre, with the right end 1 px
    // higher, for a slight tilt.
    f.poly({{hx - 14, hy - 6}, {hx + 13, hy - 7}, {hx + 6, hy - 15}, {hx - 6, hy - 15}}, HAT, 1.5f);
    f.dot(hx, hy - 10, 1.6f, STEEL);
    if (p.hurt) {
        f.stroke({{hx - 5, hy - 2}, {hx - 2, hy}}, 1, DARK);
        f.stroke({{hx + 2, hy}, {hx + 5, hy - 2}}, 1, DARK);
    } else {
        // The eyes glow only in the unhurt face; the hurt one uses plain dark strokes.
        f.dot(hx - 3, hy - 1, 1.3f, EYE).glow = true;
        f.dot(hx + 3, hy - 1, 1.3f, EYE).glow = true;
    }
    // Sword arm and cutlass.
    f.limb(cx - 12, 30, p.hand.x, p.hand.y, 3, 2.6f, COAT_L);
    // (c, s) points along the blade and (-s, c) across it. The tip is 25 px from the hand: idle,
    // with the hand at (10, 44) and angle -1.2, puts it near (19.1, 20.7). One edge swells to 2.5
    // px at 22 px out, which gives the cutlass its belly, while the other runs straight to the
    // tip.
    float c = dcos(p.blade), s = dsin(p.blade);
    f.poly({{p.hand.x - s * 1.5f, p.hand.y + c * 1.5f},
            {p.hand.x + c * 22 - s * 2.5f, p.hand.y + s * 22 + c * 2.5f},
            {p.hand.x + c * 25, p.hand.y + s * 25},
            {p.hand.x + s * 1.2f, p.hand.y - c * 1.2f}},
           STEEL, 0.4f);
    // The fist is added last so that it covers the hilt end of the blade.
    f.circle(p.hand.x, p.hand.y, 2.8f, FACE);
    return f;
}

}  // namespace

// Exact names choose the pose, and what a pose leaves out keeps its default. The lesser figures
// share the look fetched after the boss poses.
Figure art_grisalla(const std::string& n) {
    Pose p;
    if (n == "idle") return captain(p);
    if (n == "tajo") {
        // With the hand at (12, 28) the tip lands near (3.9, 4.3), up and to the left.
        p.hand = {12, 28}, p.blade = -1.9f, p.lean = -2;  // the cutlass raised for the slash
        return captain(p);
    }
    if (n == "niebla") {
        p.fog = true, p.hand = {12, 40}, p.blade = -2.0f;
        return captain(p);
    }
    if (n == "ancla") {
        // The blade keeps its default angle, since only the hand and the anchor flag change.
        p.anchor = true, p.hand = {14, 46};
        return captain(p);
    }
    if (n == "hurt") {
        p.hurt = true, p.lean = 3, p.hand = {16, 22}, p.blade = -0.4f;
        return captain(p);
    }
    Look look = look_for("grisalla");
    if (n == "rodante") {
        Figure f(24, 24, Pivot::FEET, look);
        const Col IRON = hex("6a6e76");
        f.limb(12, 4, 12, 20, 2, 2, IRON);
        f.box(12, 7, 6, 1.4f, IRON);
        f.stroke({{2, 13}, {4, 20}, {12, 22.5f}, {20, 20}, {22, 13}}, 3.0f, IRON).taper = false;
        // The two flukes mirror each other about x 12, so an edit to one needs its partner at 24 -
        // x.
        f.poly({{0.5f, 12}, {4, 10}, {4.5f, 15}}, IRON);
        f.poly({{23.5f, 12}, {20, 10}, {19.5f, 15}}, IRON);
        f.circle(12, 3, 2.4f, scale(IRON, 1.2f));
        f.dot(10, 13, 1, EYE).glow = true;
        f.dot(14, 13, 1, EYE).glow = true;
        return f;
    }
    if (n == "marinero1" || n == "marinero2") {
        bool lunge = n == "marinero2";
        Figure f(22, 32, Pivot::FEET, look);
        // The lunge moves the head and the top of the torso 3 px left while the hips stay put, so
        // the body leans. The feet spread from x 7 and 15 to x 4 and 18.
        float l = lunge ? -3 : 0;
        f.limb(9, 21, 7 + l, 31, 2, 1.8f, hex("3a3e48"));
        f.limb(13, 21, 15 - l, 31, 2, 1.8f, hex("3a3e48"));
        f.poly({{5 + l, 11}, {16 + l, 11}, {15, 23}, {6, 23}}, hex("a8aeb8"), 1);
        // The stripes shift by half of l, halfway between the moving shoulders and the fixed
        // waist.
        for (int i = 0; i < 3; ++i) f.box(10.5f + l * 0.5f, 14.0f + i * 3, 5.5f, 0.6f, hex("4a4e58")).clip = true;
        // In the lunge the hand goes from (4, 20) to (0, 14), reaching forward at the left edge of
        // the frame.
        f.limb(6 + l, 13, lunge ? 0.0f : 4.0f, lunge ? 14.0f : 20.0f, 1.6f, 1.4f, hex("a8aeb8"));
        f.circle(10 + l, 7, 4, FACE);
        f.ellipse(10 + l, 3.5f, 4.5f, 1.8f, hex("2a2e38"));
        f.dot(8.5f + l, 7, 0.8f, EYE).glow = true;
        f.dot(11.5f + l, 7, 0.8f, EYE).glow = true;
        return f;
    }
    if (n == "pez") {
        Figure f(26, 18, Pivot::CENTER, look);
        f.poly({{19, 10}, {25, 4}, {25, 16}}, hex("7a828e"));
        f.ellipse(13, 10, 8, 5.5f, hex("7a828e"));
        f.stroke({{9, 5}, {6, 0.8f}, {2, 2}}, 0.7f, DARK);
        // The lure covers the end of its stalk at (2, 2). It glows and has ink switched off,
        // unlike the other parts of the fish.
        Part& lure = f.circle(2, 3, 1.9f, hex("fff4c0"));
        lure.glow = true, lure.ink = false;
        f.dot(9, 9, 1.2f, EYE).glow = true;
        f.stroke({{5.5f, 12}, {9, 12.5f}}, 0.7f, DARK);
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
