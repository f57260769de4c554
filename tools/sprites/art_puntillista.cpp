// The pointillist garden: Madame Puntillista in her bustle dress, wide hat and parasol, all in
// dots of pure colour; the dotted snail, the shooting flower and the firefly.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

const Col DRESS = hex("e86a9a"), DRESS2 = hex("7a5ad0"), SKIN = hex("f4d4b8"), HAT = hex("3a7ad8"), PARASOL = hex("f0d020"),
          EYE = hex("2a2a6a");

struct Pose {
    // The flags are independent and can be combined: "hurt" sets parasol_up as well, while
    // "dissolve" keeps the lowered parasol.
    bool parasol_up = false, cast = false, dissolve = false, hurt = false;
};

Figure madame(const Pose& p) {
    Figure f(50, 72, Pivot::FEET, look_for("puntillista"));
    float cx = 24;
    // Fades the dress, bustle, bodice, head and hat. The face, hat flower, arms and parasol are
    // drawn without it and stay at their normal strength while the rest thins out.
    float al = p.dissolve ? 0.55f : 1.0f;
    f.poly({{cx - 6, 30}, {cx + 6, 30}, {cx + 20, 62}, {cx + 16, 71}, {cx - 16, 71}, {cx - 14, 60}}, DRESS, 2).alpha = al;
    f.ellipse(cx + 12, 50, 8, 10, DRESS2).alpha = al;  // the bustle
    f.poly({{cx - 6, 22}, {cx + 6, 22}, {cx + 5, 36}, {cx - 5, 36}}, DRESS2, 1.5f).alpha = al;
    f.circle(cx, 15, 5.5f, SKIN).alpha = al;
    f.ellipse(cx, 9.5f, 13, 3.2f, HAT).alpha = al;
    f.ellipse(cx + 1, 7, 6, 4, HAT).alpha = al;
    f.circle(cx + 6, 5, 2.2f, hex("e84a8a"));
    // The hurt face has slanted strokes for eyes and no mouth.
    if (p.hurt) {
        f.stroke({{cx - 4, 14}, {cx - 1.5f, 16}}, 0.8f, EYE);
        f.stroke({{cx + 1.5f, 16}, {cx + 4, 14}}, 0.8f, EYE);
    } else {
        f.dot(cx - 2.2f, 15, 0.85f, EYE);
        f.dot(cx + 2.2f, 15, 0.85f, EYE);
        f.dot(cx, 18.3f, 0.8f, hex("d83a5a"));
    }
    if (p.parasol_up) {
        // The hand ends at (12, 14), on the stick, which runs from y 16 up to y 2. Move the arm,
        // stick and canopy together.
        f.limb(cx - 6, 24, cx - 12, 14, 1.8f, 1.5f, SKIN);
        f.limb(cx - 12, 16, cx - 12, 2, 0.5f, 0.5f, EYE);
        f.poly({{cx - 27, 8}, {cx - 12, -0.5f}, {cx + 3, 8}, {cx - 12, 5}}, PARASOL, 1.5f);
    } else {
        f.limb(cx - 6, 24, cx - 10, 35, 1.8f, 1.5f, SKIN);
        // The stick starts exactly where the forearm ends, at (14, 35), and the folded canopy is
        // laid along it.
        f.limb(cx - 10, 35, cx - 18, 69, 0.5f, 0.5f, EYE);
        f.poly({{cx - 20, 45}, {cx - 13, 37}, {cx - 9, 47}, {cx - 14, 66}}, PARASOL, 1.2f);
    }
    if (p.cast) {
        // The right arm crosses the body to point left, the way the dots fly.
        f.limb(cx + 6, 24, cx - 4, 26, 1.7f, 1.4f, SKIN);
        // The dots run leftwards at x = 15, 11.5, 8, 4.5 and 1, with y alternating between 24 and
        // 21. A sixth would be centred at -2.5, outside the figure.
        for (int i = 0; i < 5; ++i) f.dot(cx - 9.0f - i * 3.5f, 24.0f - (i % 2) * 3, 1.3f, i % 2 ? hex("2886e8") : hex("f0d020"));
    } else {
        f.limb(cx + 6, 24, cx + 9, 34, 1.7f, 1.4f, SKIN);
    }
    if (p.dissolve) {
        Rand r(55);
        // Taking i modulo 3 shares the 30 dots out evenly, ten to each of the three colours, so
        // the cloud repeats the colours of dress, hat and parasol.
        for (int i = 0; i < 30; ++i)
            f.dot(r.range(2, 48), r.range(4, 70), r.range(0.7f, 1.4f), i % 3 == 0 ? DRESS : i % 3 == 1 ? HAT : PARASOL);
    }
    return f;
}

}  // namespace

Figure art_puntillista(const std::string& n) {
    Pose p;
    if (n == "idle") return madame(p);
    if (n == "cast") {
        p.cast = true;
        return madame(p);
    }
    if (n == "parasol") {
        p.parasol_up = true;
        return madame(p);
    }
    if (n == "dissolve") {
        p.dissolve = true;
        return madame(p);
    }
    if (n == "hurt") {
        // With both flags set, the hurt face goes with the raised parasol.
        p.hurt = true, p.parasol_up = true;
        return madame(p);
    }
    // Only the creatures below use this look; madame() fetches her own, so the poses above return
    // before it is needed.
    Look look = look_for("puntillista");
    if (n == "caracol") {
        Figure f(24, 16, Pivot::FEET, look);
        f.poly({{1, 15}, {3, 10}, {8, 9}, {22, 12}, {23, 15}}, hex("a8d058"), 1);
        f.limb(4, 10, 2, 4, 0.6f, 0.5f, hex("a8d058"));
        f.limb(6, 10, 6, 4, 0.6f, 0.5f, hex("a8d058"));
        f.dot(2, 3.6f, 1, EYE);
        f.dot(6, 3.6f, 1, EYE);
        f.circle(14, 8, 6.5f, hex("2ca6b0"));
        f.circle(14, 8, 3.5f, hex("e86a9a")).clip = true;
        return f;
    }
    if (n == "flor") {
        Figure f(18, 26, Pivot::FEET, look);
        f.stroke({{9, 25.5f}, {8, 18}, {9, 11}}, 1.6f, hex("3ab858")).taper = false;
        f.ellipse(5, 19, 3.5f, 1.6f, hex("3ab858"), 0.5f);
        for (int i = 0; i < 6; ++i) {
            // Six petals stand 60 degrees apart on a circle of radius 4.5 around (9, 7.5), the
            // first at (13.5, 7.5). Neighbouring centres are 4.5 apart and each petal has radius
            // 2.8, so they overlap into a closed ring. The yellow disc comes afterwards and covers
            // the middle.
            float a = i * PI / 3;
            f.circle(9 + dcos(a) * 4.5f, 7.5f + dsin(a) * 4.5f, 2.8f, hex("e84a8a"));
        }
        f.circle(9, 7.5f, 3, hex("f0d020"));
        f.dot(8, 7, 0.8f, EYE);
        f.dot(10.4f, 7, 0.8f, EYE);
        return f;
    }
    if (n == "luciernaga1" || n == "luciernaga2") {
        // The second frame is the warning: it adds a pale halo behind the body and enlarges the
        // glowing tail from 3.2 by 2.6 to 4 by 3.4. The rest is shared, so the two frames line up.
        bool warn = n == "luciernaga2";
        Figure f(16, 14, Pivot::CENTER, look);
        if (warn) f.circle(9.5f, 9, 5, hex("fff4b0")).alpha = 0.5f;
        f.ellipse(6, 4, 3.5f, 2, hex("c8e4ff"), -0.4f).alpha = 0.7f;
        f.ellipse(10, 4, 3.5f, 2, hex("c8e4ff"), 0.4f).alpha = 0.7f;
        f.circle(5, 8, 2.6f, hex("3a4a6a"));
        Part& tail = f.ellipse(9.5f, 9, warn ? 4 : 3.2f, warn ? 3.4f : 2.6f, hex("f0e040"));
        tail.glow = true;
        f.dot(4.2f, 7.5f, 0.7f, hex("fff4b0"));
        return f;
    }
    return unknown_figure();
}

}  // namespace kelvo::paint
