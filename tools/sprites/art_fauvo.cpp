// The fauvist jungle: the beast of impossible colours (a big cat with a green face and a violet
// mane), the hopping mushroom, the living vine and the loud parrot.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col FUR = hex("f06a1a"), MANE = hex("8a2ad0"), FACE = hex("3ac86a"), BELLY = hex("ffd23a"), STRIPE = hex("d81a6a"),
          EYE = hex("1a0a3a"), FANG = hex("fff8e0");

struct Pose {
    // Stretch multiplies the half length of 22 px, so 1.35 gives 29.7. It also moves the head,
    // legs, stripes and tail, which are placed from that length.
    float stretch = 1.0f;  // body length factor (dash)
    float rise = 0;        // body lifted off the ground (pounce)
    // A negative value lowers the head, as the dash does with -3.
    float head_up = 0;     // head raised (roar)
    // Positive tilt puts the head end down and the tail end up; negative does the reverse.
    float tilt = 0;        // body tilt (pounce)
    bool mouth = false, hurt = false, legs_tucked = false;
};

// Faces left, like every enemy: head on the left, tail on the right.
Figure beast(const Pose& p) {
    Figure f(76, 48, Pivot::FEET, look_for("fauvo"));
    // cx stays at 40 for all poses, so stretching grows the body both ways from the middle. Rise
    // is subtracted because y grows downwards.
    float len = 22 * p.stretch, cy = 28 - p.rise, cx = 40;
    float t = p.tilt;
    // Tail, a stroke of magenta with an orange tip.
    f.stroke({{cx + len, cy - 2 - t * 10}, {cx + len + 8, cy - 10 - t * 10}, {cx + len + 6, cy - 18 - t * 10}}, 3.0f, STRIPE);
    // Legs: far pair darker.
    auto leg = [&](float x, float dx, Col c) {
        float y0 = cy + 4 - t * (x - cx) * 0.4f;
        float fy = p.legs_tucked ? y0 + 9 : 46.5f;
        f.limb(x, y0, x + dx, fy, 3.6f, 2.8f, c);
        f.ellipse(x + dx - 1, fy - 0.5f, 3.6f, 2, c);
    };
    Col far = scale(FUR, 0.7f);
    // Above a stretch of 1.2 the feet splay, front ones left and hind ones right. Among the
    // current poses only the dash, at 1.35, passes that limit.
    leg(cx - len + 8, p.stretch > 1.2f ? -10 : -2, far);
    leg(cx + len - 6, p.stretch > 1.2f ? 10 : 2, far);
    // Body.
    Part& body = f.ellipse(cx, cy, len, 10.5f, FUR, -t);
    // The brush direction turns with the body's own rotation. It is set through the returned
    // reference before another part is added.
    body.stroke_angle = -t;
    f.ellipse(cx, cy + 6, len * 0.8f, 4.5f, BELLY, -t).clip = true;
    for (int i = 0; i < 4; ++i) {
        // Stripe spacing scales with len, so they spread as the body stretches. At the idle length
        // of 22 they start at x 29, 36.7, 44.4 and 52.1.
        float x = cx - len * 0.5f + i * len * 0.35f;
        f.stroke({{x, cy - 10 + t * (x - cx) * 0.4f}, {x + 2, cy - 2}}, 1.6f, STRIPE, 0.9f);
    }
    // The near legs come after the body and belly so that they overlap them, unlike the darker far
    // pair.
    leg(cx - len + 12, p.stretch > 1.2f ? -6 : 1, FUR);
    leg(cx + len - 2, p.stretch > 1.2f ? 6 : -1, FUR);
    // Head with the violet mane and the green face of a fauve portrait.
    float hx = cx - len - 2, hy = cy - 8 - p.head_up + t * len * 0.4f;
    f.circle(hx + 2, hy, 11, MANE);
    f.ellipse(hx - 1, hy + 1, 7, 6.5f, FACE);
    f.poly({{hx + 2, hy - 9}, {hx + 5, hy - 15}, {hx + 7, hy - 8}}, FUR);
    f.poly({{hx - 6, hy - 7}, {hx - 6, hy - 13}, {hx - 1, hy - 8}}, FUR);
    if (p.hurt) {
        f.stroke({{hx - 5, hy - 2}, {hx - 2, hy}}, 1, EYE);
        f.stroke({{hx + 1, hy - 2}, {hx + 3, hy}}, 1, EYE);
    } else {
        f.ellipse(hx - 3.5f, hy - 1, 1.8f, 1.3f, BELLY).flat = true;
        f.ellipse(hx + 2, hy - 1, 1.8f, 1.3f, BELLY).flat = true;
        f.dot(hx - 4, hy - 1, 0.8f, EYE);
        f.dot(hx + 1.5f, hy - 1, 0.8f, EYE);
    }
    f.dot(hx - 6.5f, hy + 2, 1.2f, STRIPE);
    if (p.mouth) {
        f.ellipse(hx - 4, hy + 5, 4, 3.2f, hex("5a0a2a"));
        // The fangs hang from near the top of the open mouth, so they are added after its dark
        // ellipse.
        f.poly({{hx - 7, hy + 2.5f}, {hx - 6, hy + 5}, {hx - 5, hy + 2.5f}}, FANG);
        f.poly({{hx - 3, hy + 2.5f}, {hx - 2, hy + 5}, {hx - 1, hy + 2.5f}}, FANG);
    } else {
        f.stroke({{hx - 7, hy + 4}, {hx - 4, hy + 5}, {hx - 1, hy + 4}}, 0.8f, EYE);
    }
    return f;
}

}  // namespace

// A pose that leaves a field alone gets the standing default, so stretch stays 1 in the pounce.
Figure art_fauvo(const std::string& n) {
    Pose p;
    if (n == "idle") return beast(p);
    if (n == "dash") {
        p.stretch = 1.35f, p.head_up = -3;
        return beast(p);
    }
    if (n == "pounce") {
        p.rise = 8, p.tilt = 0.3f, p.legs_tucked = true, p.mouth = true;
        return beast(p);
    }
    if (n == "roar") {
        // The body shortens a little as the head rises, so the beast seems to gather itself.
        p.head_up = 5, p.mouth = true, p.stretch = 0.92f;
        return beast(p);
    }
    if (n == "hurt") {
        p.tilt = -0.15f, p.hurt = true, p.stretch = 0.95f;
        return beast(p);
    }
    Look look = look_for("fauvo");
    if (n == "hongo") {
        Figure f(20, 20, Pivot::FEET, look);
        f.limb(10, 12, 10, 18.5f, 3.6f, 4, hex("f8ecd0"));
        f.ellipse(10, 9, 9.5f, 6.5f, hex("e83822"));
        f.ellipse(10, 13, 8, 1.8f, hex("ffd8a0")).clip = true;
        f.dot(6, 6.5f, 1.6f, hex("fff8e8"));
        f.dot(11.5f, 4.5f, 1.3f, hex("fff8e8"));
        f.dot(14.5f, 8, 1.4f, hex("fff8e8"));
        f.dot(8, 16, 0.9f, EYE);
        f.dot(12, 16, 0.9f, EYE);
        return f;
    }
    if (n == "liana") {
        Figure f(16, 40, Pivot::TOP, look);
        // The vine hangs from the top edge, where y is 0, to match its TOP pivot.
        f.stroke({{8, 0}, {6, 10}, {10, 20}, {7, 30}, {9, 36}}, 3.4f, hex("24b856")).taper = false;
        for (int i = 0; i < 4; ++i) {
            // Leaves alternate sides: even ones at x 4.5 in dark green, odd ones at x 11.5 in
            // lime, with opposite angles. They run from y 6 to 30, above the head at y 35.
            float y = 6.0f + i * 8, x = i % 2 ? 11.5f : 4.5f;
            f.ellipse(x, y, 3.2f, 1.7f, i % 2 ? hex("9aff2a") : hex("1a8a4a"), i % 2 ? -0.5f : 0.5f);
        }
        f.circle(9, 35, 3.4f, hex("24b856"));
        f.dot(7.8f, 34.5f, 0.8f, hex("ffd23a"));
        f.dot(10.4f, 34.5f, 0.8f, hex("ffd23a"));
        return f;
    }
    if (n == "loro1" || n == "loro2") {
        // The wing keeps its two root points, (12, 10) and (16, 11), in both frames; only the
        // outer points swing from above the body to below it.
        bool up = n == "loro1";
        Figure f(24, 20, Pivot::CENTER, look);
        f.poly({{16, 12}, {23, 17}, {21, 19}, {14, 14}}, hex("2ad0ff"));
        if (up)
            f.poly({{12, 10}, {14, 1}, {20, 4}, {16, 11}}, hex("24b856"), 0.5f);
        else
            f.poly({{12, 10}, {15, 19}, {20, 16}, {16, 11}}, hex("24b856"), 0.5f);
        f.ellipse(12, 11, 6, 4.5f, hex("ff6e1a"));
        f.circle(6.5f, 7.5f, 3.8f, hex("ff2a6a"));
        f.poly({{3.5f, 6.5f}, {0.5f, 9}, {3.5f, 10}}, hex("ffd23a"));
        f.dot(6, 6.8f, 0.8f, EYE);
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
