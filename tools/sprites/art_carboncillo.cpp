// The charcoal studio: Barón Carboncillo, a tall duellist drawn in smudged charcoal, top hat,
// moustache, long coat and a lance.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col COAT = hex("3a3a3a"), COAT_L = hex("6a6a66"), SKIN = hex("c8c0b0"), HAT = hex("1e1e1e"), LANCE = hex("8a8680"),
          EYE = hex("0a0a0a"), PAPER = hex("e8e4da");

struct Pose {
    float lean = 0;             // the upper body leans toward the hero (negative x)
    float lance_angle = -1.4f;  // radians; -pi/2 points straight up
    float lance_reach = 0;      // how far the lance is thrust out
    V2 hand{14, 34};
    bool cast = false, scribble = false, hurt = false;
    float width = 46, cx = 24, stride = 0;  // the lunge frame is wider: the game draws it 18 px back
};

Figure baron(const Pose& p) {
    Figure f(p.width, 76, Pivot::FEET, look_for("carboncillo"));
    float cx = p.cx;
    // Smudges of a thumb dragged through the charcoal, behind the figure.
    f.stroke({{cx - 15, 71}, {cx + 2, 74}, {cx + 16, 72}}, 4.0f, hex("5a5a58"), 0.28f);
    f.stroke({{cx + 8, 30}, {cx + 14, 44}, {cx + 13, 58}}, 3.0f, hex("6a6a66"), 0.22f);
    // Legs: two long strokes in boots.
    f.limb(cx - 3, 48, cx - 5 - p.lean * 0.3f, 73, 2.2f, 2.0f, COAT);
    f.limb(cx + 3, 48, cx + 4 + p.stride, 73, 2.2f, 2.0f, COAT);
    f.ellipse(cx - 7 - p.lean * 0.3f, 74, 4, 1.8f, HAT);
    f.ellipse(cx + 3 + p.stride, 74, 4, 1.8f, HAT);
    // The long coat, tails flaring behind.
    f.poly({{cx - 7 + p.lean, 20}, {cx + 7 + p.lean, 20}, {cx + 12, 56}, {cx + 5, 52}, {cx - 1, 57}, {cx - 9, 54}}, COAT, 1.5f);
    f.poly({{cx - 2 + p.lean, 21}, {cx + 2 + p.lean, 21}, {cx + 1, 44}, {cx - 3, 44}}, PAPER, 0.5f).clip = true;
    // Head with the top hat and moustache; he faces left.
    float hx = cx - 1 + p.lean * 1.2f, hy = 14;
    f.ellipse(hx, hy, 5, 6, SKIN);
    f.box(hx + 0.5f, hy - 9, 5, 5, HAT, 0.05f, 0.8f);
    f.box(hx + 0.5f, hy - 4.5f, 8.5f, 1.2f, HAT, 0.05f, 0.5f);
    f.stroke({{hx - 4.5f, hy + 2.5f}, {hx - 2, hy + 1.5f}, {hx + 1, hy + 2.8f}}, 1.1f, EYE);
    f.stroke({{hx - 4.5f, hy + 2.5f}, {hx - 6.5f, hy + 1}}, 0.7f, EYE);
    if (p.hurt) {
        f.stroke({{hx - 3.5f, hy - 2}, {hx - 1, hy - 0.5f}}, 0.8f, EYE);
    } else {
        f.dot(hx - 2.2f, hy - 1, 0.9f, EYE);
        f.stroke({{hx - 4, hy - 3}, {hx - 0.5f, hy - 2.6f}}, 0.6f, EYE);
    }
    // The lance from the hand, and the arm that holds it.
    float c = dcos(p.lance_angle), s = dsin(p.lance_angle);
    float l0 = -10 + p.lance_reach * 0.2f, l1 = 36 + p.lance_reach;
    f.limb(p.hand.x + c * l0, p.hand.y + s * l0, p.hand.x + c * l1, p.hand.y + s * l1, 0.9f, 0.4f, LANCE);
    f.poly({{p.hand.x + c * (l1 - 5) - s * 2, p.hand.y + s * (l1 - 5) + c * 2},
            {p.hand.x + c * (l1 + 2), p.hand.y + s * (l1 + 2)},
            {p.hand.x + c * (l1 - 5) + s * 2, p.hand.y + s * (l1 - 5) - c * 2}},
           hex("d8d4cc"));
    f.limb(cx - 4 + p.lean, 23, p.hand.x, p.hand.y, 2.2f, 1.8f, COAT_L);
    f.circle(p.hand.x, p.hand.y, 1.9f, SKIN);
    // Back arm: raised to draw in the air while casting.
    if (p.cast) {
        f.limb(cx + 5 + p.lean, 23, cx + 10, 10, 2.0f, 1.7f, COAT_L);
        f.circle(cx + 10.5f, 8.5f, 1.8f, SKIN);
        for (int i = 0; i < 3; ++i)
            f.stroke({{cx + 6.0f - i * 5, 4.0f + i * 2}, {cx - 4.0f - i * 5, 1.0f + i * 4}}, 1.3f, EYE, 0.9f);
    } else {
        f.limb(cx + 5 + p.lean, 23, cx + 9, 40, 2.0f, 1.7f, COAT_L);
    }
    if (p.scribble) {
        Rand r(91);
        for (int k = 0; k < 3; ++k) {
            std::vector<V2> pts;
            for (int i = 0; i < 22; ++i) pts.push_back({r.range(6, 42), r.range(8.0f + k * 18, 32.0f + k * 18)});
            f.stroke(pts, 1.0f, EYE, 0.8f).taper = false;
        }
    }
    return f;
}

}  // namespace

Figure art_carboncillo(const std::string& n) {
    Pose p;
    if (n == "idle") return baron(p);
    if (n == "lunge") {
        p.width = 112, p.cx = 38, p.stride = 16;
        p.lean = -5, p.lance_angle = PI - 0.05f, p.lance_reach = -7, p.hand = {31, 30};
        return baron(p);
    }
    if (n == "cast") {
        p.cast = true;
        return baron(p);
    }
    if (n == "teleport") {
        p.scribble = true, p.lance_angle = -1.2f;
        return baron(p);
    }
    if (n == "hurt") {
        p.lean = 4, p.lance_angle = -0.6f, p.hurt = true, p.hand = {20, 36};
        return baron(p);
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
