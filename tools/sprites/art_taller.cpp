// The workshop: the eraser boss, the common creatures of pencils, ink and water that roam every
// painting, and the workshop's objects (easels, sketches, the pieces of the two capas).
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col EYE = hex("1a1420"), WHITE = hex("f8f4ea");

// `gap` is the distance from x to each eye, half the space between them. Pupils sit 0.3 r left of
// centre, so these faces look left. They reach 1.05 r from the centre and so stay inside the
// whites, which have radius 1.25 r. Angry brows are higher at the outer ends and drop towards the
// nose.
void eyes(Figure& f, float x, float y, float r, float gap, bool angry = false) {
    f.dot(x - gap, y, r * 1.25f, WHITE);
    f.dot(x + gap, y, r * 1.25f, WHITE);
    f.dot(x - gap - r * 0.3f, y + r * 0.1f, r * 0.75f, EYE);
    f.dot(x + gap - r * 0.3f, y + r * 0.1f, r * 0.75f, EYE);
    if (angry) {
        f.stroke({{x - gap - r * 1.4f, y - r * 1.6f}, {x - gap + r * 1.1f, y - r * 0.9f}}, r * 0.8f, EYE);
        f.stroke({{x + gap + r * 1.4f, y - r * 1.6f}, {x + gap - r * 1.1f, y - r * 0.9f}}, r * 0.8f, EYE);
    }
}

// La Goma: a two-tone rubber eraser with a temper. 56x40 frame at three texels a pixel, because
// the boss shows its sprite at a fixed third of the image size.
Figure goma(float sx, float sy, float tilt, float lean, bool crumbs, bool streaks, int mouth) {
    Figure f(56, 40, Pivot::FEET, look_for("taller"));
    f.texels = 3;
    const Col PINK = hex("e88a9a"), BLUE = hex("4a6ad0"), RUB = hex("c86a7a");
    float cx = 28 + lean, base = 39.5f;
    // sx and sy scale a body with half-sizes 21 and 14. The centre is derived from the fixed base,
    // so the eraser stays on the ground however it is squashed. For "slam", hh is 9.52 and cy
    // 29.98, while hw grows to 25.62 and the body spans x 2.38 to 53.62, close to the full 56.
    float hw = 21 * sx, hh = 14 * sy;
    float cy = base - hh;
    // Three speed lines behind the right side, 10, 8 and 6 long from top to bottom.
    if (streaks)
        for (int i = 0; i < 3; ++i)
            f.stroke({{cx + hw + 2, cy - 6 + i * 6.0f}, {cx + hw + 12 - i * 2.0f, cy - 6 + i * 6.0f}}, 1.6f, hex("f0c0c8"), 0.8f);
    f.box(cx, cy, hw, hh, PINK, tilt, 4.5f).stroke_angle = 0.1f;
    // The blue paper sleeve round the back half.
    f.box(cx + hw * 0.42f, cy, hw * 0.58f, hh + 0.3f, BLUE, tilt, 3.0f).clip = true;
    // A thin dark line just inside the sleeve's left edge, centred at x 25.27 in the same example.
    // Its offset must change along with the sleeve's factors.
    f.box(cx + hw * 0.42f - hw * 0.55f, cy, 0.6f, hh, hex("2a3a80"), tilt).clip = true;
    // A worn, rounded corner where it has been erasing.
    f.ellipse(cx - hw + 3, cy + hh - 3, 4, 3, RUB, tilt).clip = true;
    // The face's position follows hw and hh, but the eye and mouth sizes are mostly fixed, so
    // squashing the body shifts the face without flattening the eyes.
    float ey = cy - hh * 0.3f;
    eyes(f, cx - hw * 0.45f, ey, 2.2f, 4.2f, true);
    // 0 is a smile (y grows downwards, so the lower middle point curves it up at the ends), 1 an
    // open mouth and 2 clenched teeth. Another value draws no mouth.
    if (mouth == 0) f.stroke({{cx - hw * 0.7f, ey + 6}, {cx - hw * 0.45f, ey + 7}, {cx - hw * 0.2f, ey + 6}}, 1.2f, EYE);
    if (mouth == 1) f.ellipse(cx - hw * 0.45f, ey + 7, 3.2f, 2.2f, hex("5a1a2a")).ink = true;
    if (mouth == 2) {
        f.box(cx - hw * 0.45f, ey + 7, 4.5f, 1.8f, WHITE, 0, 0.8f);
        f.stroke({{cx - hw * 0.45f - 4, ey + 7}, {cx - hw * 0.45f + 4, ey + 7}}, 0.5f, EYE);
    }
    if (crumbs) {
        Rand r(7);
        // The crumbs stay between y 30 and 38, near the ground line at 39.5.
        for (int i = 0; i < 7; ++i) f.circle(r.range(4, 52), r.range(30, 38), r.range(1.0f, 1.8f), hex("f0b0bc"));
    }
    return f;
}

Figure walker_puddle(int frame) {
    Figure f(24, 13, Pivot::FEET, look_for("acuarela"));
    const Col W = hex("4aa8c8");
    // In frame 1 the pool draws in by 1 and gets slightly taller, while the raised lump moves 3 to
    // the right and 1 up. The eyes use the same offsets, so they ride on the lump.
    float k = frame == 1 ? 1.0f : 0.0f;
    f.ellipse(12, 8.5f, 10.5f - k, 4 + k * 0.8f, W);
    f.ellipse(7 + k * 3, 5.5f - k, 4.5f, 3.2f, W);
    f.ellipse(15 - k, 10.5f, 6, 2, hex("6ac8e0")).ink = false;
    eyes(f, 8 + k * 3, 5.5f - k, 1.1f, 2.0f);
    return f;
}

Figure scribble(int frame) {
    Figure f(22, 24, Pivot::FEET, look_for("taller"));
    const Col G = hex("2a2622");
    // A different seed for each frame gives two tangles, so the line seems to boil as the frames
    // alternate, yet each frame comes out the same on every run.
    Rand r(frame ? 11u : 5u);
    // Legs: two pencil lines that trade places as it walks.
    float a = frame ? 2.5f : -2.5f;
    // With a = -2.5 the feet stand apart at x 3.25 and 18.75; with a = 2.5 they come together at
    // 10.75 and 11.25.
    f.stroke({{9, 16}, {8 + a, 20}, {7 + a * 1.5f, 23.5f}}, 1.2f, G);
    f.stroke({{13, 16}, {14 - a, 20}, {15 - a * 1.5f, 23.5f}}, 1.2f, G);
    f.ellipse(11, 11, 8, 6.5f, hex("d8d0c0")).alpha = 0.85f;
    std::vector<V2> loop;
    for (int i = 0; i < 40; ++i) {
        float t = i * 0.55f;
        // Forty steps of 0.55 radians go round about 3.4 times, and the factor 1.3 on the vertical
        // angle keeps the laps from retracing each other. The largest radii, 8 and 6.5, hold the
        // points within x 3 to 19 and y 4.5 to 17.5. Braces evaluate left to right, so x takes its
        // random number before y; swapping them would change the drawing.
        loop.push_back({11 + dcos(t) * r.range(3, 8), 11 + dsin(t * 1.3f) * r.range(2.5f, 6.5f)});
    }
    f.stroke(loop, 0.9f, G, 0.95f).taper = false;
    eyes(f, 10, 9, 1.3f, 2.4f, true);
    return f;
}

Figure blot(int frame) {
    Figure f(26, 21, Pivot::FEET, look_for("taller"));
    const Col P = hex("5a4a8a");
    float sq = frame ? 1.0f : 0.0f;
    // The squash lowers the centre by sq and shortens the vertical radius by the same amount, so
    // the bottom stays at 20.5 while the top sinks from 4.5 to 6.5. The face moves down with it
    // and the feet spread by 2 each.
    f.ellipse(13, 12.5f + sq, 10 + sq, 8 - sq, P);
    f.ellipse(6 - sq, 17, 3.5f, 3.5f, P);
    f.ellipse(20 + sq, 17.5f, 3.8f, 3, P);
    f.circle(21, 6 + sq, 2.2f, P);
    f.limb(9, 19, 8 - sq * 2, 20.5f, 1.6f, 1.4f, P);
    f.limb(17, 19, 18 + sq * 2, 20.5f, 1.6f, 1.4f, P);
    eyes(f, 11, 10 + sq, 1.5f, 3.0f);
    f.stroke({{9, 15 + sq}, {11.5f, 16 + sq}, {14, 15 + sq}}, 0.8f, EYE);
    return f;
}

}  // namespace

Figure art_taller(const std::string& folder, const std::string& n) {
    if (folder == "goma") {
        // The arguments are width scale, height scale, tilt, lean, crumbs, streaks and mouth. The
        // numbers must keep this order, as the compiler would accept two swapped scales.
        if (n == "idle") return goma(1, 1, 0, 0, false, false, 0);
        if (n == "prep") return goma(1.08f, 0.8f, 0.1f, 2, false, false, 2);
        // The lean of -3 shifts the body's centre from 28 to 25, to the left, with the speed lines
        // trailing on the right.
        if (n == "charge") return goma(1.0f, 0.95f, -0.12f, -3, false, true, 1);
        if (n == "jump") return goma(0.86f, 1.2f, -0.18f, 0, true, false, 1);
        if (n == "slam") return goma(1.22f, 0.68f, 0, 0, true, false, 2);
        return unknown_figure();
    }
    if (folder == "objetos") {
        Look look = look_for("objetos");
        const Col WOOD = hex("9a6a3a"), WOOD_D = hex("6a4424"), CANVAS = hex("efe6d0");
        if (n == "caballete_vacio" || n == "caballete_lleno") {
            Figure f(30, 42, Pivot::FEET, look);
            // Both front legs start at the same apex, (15, 2). The frame is common to the two
            // easels, so swapping the empty one for the full one does not move it.
            f.limb(15, 2, 5, 41, 1.3f, 1.5f, WOOD);
            f.limb(15, 2, 25, 41, 1.3f, 1.5f, WOOD);
            f.limb(15, 6, 17, 41, 1.0f, 1.2f, WOOD_D);
            f.box(15, 30, 10, 1.2f, WOOD_D);
            if (n == "caballete_lleno") {
                f.box(15, 17, 9.5f, 11.5f, CANVAS, 0, 0.5f);
                f.box(15, 17, 8, 10, hex("c8b8e8"), 0, 0.5f).alpha = 0.6f;
                // The painted boots of the Capa Veladura on the canvas.
                f.poly({{10, 12}, {14, 12}, {14, 20}, {18, 21}, {18, 24}, {10, 24}}, hex("7a5ad0"), 0.6f);
                f.dot(12, 14, 0.8f, hex("e8e0ff"));
            } else {
                f.box(15, 8, 7, 1.0f, WOOD_D);
            }
            return f;
        }
        if (n == "boceto") {
            Figure f(26, 34, Pivot::FEET, look);
            f.box(13, 17, 10, 13, CANVAS, 0.06f, 0.6f).stroke_angle = 0.06f;
            f.ellipse(11, 4.5f, 6, 2.2f, hex("d8ccb0"), 0.06f);
            f.stroke({{7, 12}, {10, 9}, {14, 11}, {18, 8}}, 0.7f, hex("5a5048"));
            f.stroke({{8, 20}, {12, 16}, {16, 19}, {19, 15}}, 0.7f, hex("5a5048"));
            f.stroke({{9, 25}, {17, 25}}, 0.6f, hex("8a7a68"));
            f.dot(20, 6, 1.2f, hex("c83a3a"));
            f.limb(13, 31, 13, 33.5f, 1.2f, 1.2f, hex("7a5a3a"));
            return f;
        }
        // Capa pieces: impasto in thick warm paint, veladura in thin violet glaze.
        bool impasto = n.rfind("capa_impasto_", 0) == 0, veladura = n.rfind("capa_veladura_", 0) == 0;
        if (impasto || veladura) {
            // Searching with rfind from position 0 is a test for a prefix, and 13 and 14 are the
            // lengths of the two prefixes. "capa_veladura_botas" leaves "botas". A name that is
            // only the prefix leaves an empty slot, which ends in unknown_figure().
            std::string slot = n.substr(impasto ? 13 : 14);
            Figure f(18, 18, Pivot::CENTER, look);
            Col c = impasto ? hex("e0902a") : hex("8a6ae0"), c2 = impasto ? hex("f0c040") : hex("c8b8ff");
            // The glaze lets a little show through at 0.85; the thick paint is full strength. The
            // dark eye slit of the head piece does not use it.
            float al = impasto ? 1.0f : 0.85f;
            if (slot == "cabeza") {
                f.ellipse(9, 9, 6.5f, 6, c).alpha = al;
                f.box(9, 13, 6.5f, 2, c2).alpha = al;
                f.box(9, 9.5f, 4, 1.3f, hex("2a1a3a"));
            } else if (slot == "cuerpo") {
                f.poly({{3, 4}, {15, 4}, {14, 16}, {4, 16}}, c, 1.2f).alpha = al;
                f.box(9, 6, 6, 1.5f, c2).alpha = al;
                f.ellipse(9, 11, 2, 2.5f, c2).alpha = al;
            } else if (slot == "brazos") {
                f.limb(4, 5, 7, 13, 2.4f, 2.0f, c).alpha = al;
                f.limb(14, 5, 11, 13, 2.4f, 2.0f, c).alpha = al;
                f.circle(7.5f, 14.5f, 2.2f, c2).alpha = al;
                f.circle(10.5f, 14.5f, 2.2f, c2).alpha = al;
            } else if (slot == "piernas" || slot == "botas") {
                // Legs and boots share one drawing, so a change here shows in both slots.
                f.poly({{3, 3}, {7.5f, 3}, {7.5f, 12}, {9, 15}, {2, 15}, {3, 11}}, c, 0.8f).alpha = al;
                f.poly({{10.5f, 3}, {15, 3}, {15, 11}, {17, 15}, {10, 15}, {10.5f, 12}}, c, 0.8f).alpha = al;
                f.box(5.2f, 4, 2.4f, 1.2f, c2).alpha = al;
                f.box(12.8f, 4, 2.4f, 1.2f, c2).alpha = al;
            } else {
                return unknown_figure();
            }
            return f;
        }
        return unknown_figure();
    }
    // The other folders have returned by now, so everything below belongs to "enemigos".
    if (folder != "enemigos") return unknown_figure();
    // The default look for these creatures. The puddle, jellyfish and gull ask for "acuarela"
    // instead, and the scribble and blot for "taller".
    Look look = look_for("enemigos");
    if (n == "charquito1") return walker_puddle(0);
    if (n == "charquito2") return walker_puddle(1);
    if (n == "garabato1") return scribble(0);
    if (n == "garabato2") return scribble(1);
    if (n == "manchon1") return blot(0);
    if (n == "manchon2") return blot(1);
    if (n == "gotero") {
        // A paint tube hung by its cap, a drop swelling at the nozzle. Shown at a fixed scale.
        Figure f(20, 28, Pivot::TOP, look);
        f.texels = 3;
        f.box(10, 2, 5, 2, hex("5a5a62"), 0, 0.6f);
        f.poly({{4, 3.5f}, {16, 3.5f}, {14, 17}, {6, 17}}, hex("d8d8d0"), 1.2f);
        f.box(10, 10, 5.5f, 3, hex("d84a3a")).clip = true;
        f.limb(10, 17, 10, 21, 2.2f, 1.4f, hex("5a5a62"));
        f.ellipse(10, 24.5f, 2.6f, 3.2f, hex("d84a3a"));
        eyes(f, 10, 8, 1.1f, 2.3f, true);
        return f;
    }
    if (n == "medusa") {
        Figure f(24, 28, Pivot::CENTER, look_for("acuarela"));
        const Col B = hex("3a5ad8");
        for (int i = 0; i < 5; ++i) {
            // Tentacles start at x 5, 8.5, 12, 15.5 and 19, evenly about the centre at 12. They
            // come before the bell, whose lower edge at y 18 hides their tops.
            float x = 5 + i * 3.5f;
            f.stroke({{x, 12}, {x + 1.5f, 17}, {x - 1, 22}, {x + 1, 27}}, 1.3f, hex("2a3a9a"), 0.85f);
        }
        f.ellipse(12, 10, 10, 8, B).stroke_angle = 0;
        f.ellipse(12, 14, 10, 2.2f, hex("6a8af0")).clip = true;
        eyes(f, 12, 9, 1.4f, 3.0f);
        return f;
    }
    if (n == "pincelito") {
        Figure f(16, 28, Pivot::CENTER, look);
        f.limb(8, 27, 8, 14, 1.6f, 2.0f, hex("c8843a"));
        f.box(8, 12.5f, 3.2f, 1.8f, hex("b8b8c0"), 0, 0.5f);
        f.poly({{4.5f, 11}, {11.5f, 11}, {10, 3}, {8, 0.8f}, {6, 3}}, hex("4a3020"), 1.0f);
        f.ellipse(8, 4, 2.6f, 3, hex("e83a5a")).clip = true;
        eyes(f, 8, 20, 1.1f, 2.0f, true);
        return f;
    }
    if (n == "sacapuntas") {
        Figure f(22, 18, Pivot::CENTER, look);
        f.box(11, 9.5f, 8.5f, 6.5f, hex("c8cad0"), 0, 1.5f);
        f.box(11, 5, 8.5f, 2, hex("8a8e98")).clip = true;
        f.circle(6, 10, 3.3f, hex("2a2630"));
        f.poly({{2, 3.5f}, {20, 3.5f}, {20, 5.2f}, {2, 5.2f}}, hex("e8ecf0"));
        eyes(f, 14.5f, 10, 1.2f, 2.4f, true);
        return f;
    }
    if (n == "compas") {
        Figure f(20, 30, Pivot::FEET, look);
        const Col M = hex("a8acb8");
        f.limb(10, 6, 3.5f, 29, 1.3f, 0.5f, M);
        f.limb(10, 6, 16.5f, 27, 1.3f, 0.9f, M);
        // The pencil tip starts at y 26, one unit above the end of its leg, so the two overlap
        // without a gap. The hinge disc is added after the legs and covers where they meet, and it
        // carries the eyes.
        f.limb(16.5f, 26, 17.2f, 29.3f, 0.8f, 0.4f, hex("3a3a40"));
        f.circle(10, 6, 3.4f, hex("d8b040"));
        f.limb(10, 2.8f, 10, 0.6f, 0.9f, 0.9f, hex("d8b040"));
        eyes(f, 10, 6, 0.9f, 1.5f, true);
        return f;
    }
    if (n == "gaviota") {
        Figure f(32, 18, Pivot::CENTER, look_for("acuarela"));
        const Col G = hex("c8d4dc");
        // The wings mirror each other about x = 16: matching points add up to 32. Keep that sum
        // when reshaping one of them.
        f.poly({{15, 9}, {6, 2}, {1, 4}, {11, 11}}, G, 0.5f);
        f.poly({{17, 9}, {26, 2}, {31, 4}, {21, 11}}, G, 0.5f);
        f.ellipse(16, 10.5f, 6.5f, 3.2f, hex("e8eef0"));
        f.circle(10.5f, 9, 2.6f, hex("e8eef0"));
        f.poly({{8.5f, 9}, {5, 10}, {8.5f, 10.5f}}, hex("e8a040"));
        f.dot(10, 8.3f, 0.7f, EYE);
        f.poly({{21, 10}, {25, 9}, {25, 12}}, G);
        return f;
    }
    if (n == "frasco") {
        Figure f(14, 18, Pivot::FEET, look);
        f.box(7, 2.5f, 3, 2, hex("a87a4a"), 0, 0.8f);
        f.box(7, 5, 2.2f, 1.2f, hex("d8e4ec"));
        f.ellipse(7, 11.5f, 5.8f, 6, hex("d8e4ec")).alpha = 0.9f;
        // The liquid starts at y 8.8 while the glass starts at 5.5, which leaves the flask empty
        // at the top.
        f.ellipse(7, 13, 5, 4.2f, hex("ff6a9a")).clip = true;
        f.dot(5, 9.5f, 1.1f, hex("ffffff"));
        return f;
    }
    if (n == "gota") {
        Figure f(10, 13, Pivot::FEET, look);
        // The triangle's base is 3.6 to each side at y 7.5, where the circle is about 3.67 wide to
        // each side, so point and round bottom join without a step.
        f.poly({{5, 0.6f}, {8.6f, 7.5f}, {1.4f, 7.5f}}, hex("ff98c0"), 0.2f);
        f.circle(5, 8.5f, 3.8f, hex("ff98c0"));
        f.dot(3.8f, 7.5f, 0.9f, hex("fff0f6"));
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
