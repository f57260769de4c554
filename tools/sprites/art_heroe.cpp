// The hero: a young restorer in a beret with a scarf, a blue suit (the paint shader recolours it
// with the pigment in hand) and the brush-cannon. Drawn facing right, feet on the bottom edge.
#include "tools/sprites/art.h"
#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {

struct Joint {
    float x, y;
};

// One pose of the hero's skeleton, in display px of a 36x46 frame.
struct HeroPose {
    // Suffix _b marks the back limbs, which hero adds first in darker colours, and _f the front
    // ones. These defaults form a standing pose, and art_heroe overrides just the joints that a
    // frame changes. Feet at y 45 stand on the ground of the 46 px frame.
    Joint hip{18, 31}, neck{18.5f, 19}, head{19.5f, 12.5f};
    Joint knee_b{16, 38}, foot_b{15, 45}, knee_f{20, 38}, foot_f{21, 45};
    Joint elbow_b{15, 25}, hand_b{15, 30}, elbow_f{22, 25}, hand_f{25, 28};
    float gun = 0.15f;   // angle of the brush-cannon, radians (0 points right)
    float scarf = 0.0f;  // -1 streams down, 1 streams up
    // When this is set the gun angle is ignored and knife_angle aims the blade.
    bool knife = false;  // palette knife instead of the cannon
    float knife_angle = 0;
    bool hurt = false;
};

const Col SKIN = hex("f0c49a"), HAIR = hex("5a3020"), BERET = hex("c0333a"), SUIT = hex("3f7fd0"), SUIT_D = hex("2c5ea8"),
          BELT = hex("5a3a22"), BOOT = hex("6a4026"), SCARF = hex("e8b030"), WOOD = hex("8a5a3a"), BRASS = hex("b8702a"),
          STEEL = hex("c8d0d8"), EYE = hex("1a1420");

// Parts go in from back to front: scarf tail, back limbs, torso, front leg, head, front arm,
// weapon and front hand. Moving a call changes what overlaps what. Joints are used as given, with
// no check on limb length, so a new pose must keep its own proportions.
Figure hero(const HeroPose& p) {
    Look look = look_for("heroe");
    Figure f(36, 46, Pivot::FEET, look);
    // Scarf tail streams behind the neck.
    float sy = -p.scarf * 5.0f;
    f.stroke({{p.neck.x - 1, p.neck.y + 1}, {p.neck.x - 6, p.neck.y + 2 + sy * 0.5f}, {p.neck.x - 11, p.neck.y + 4 + sy}}, 3.0f,
             SCARF);
    // Back arm and back leg sit in the shade of the body.
    f.limb(p.neck.x - 1.5f, p.neck.y + 2, p.elbow_b.x, p.elbow_b.y, 2.1f, 1.9f, SUIT_D);
    f.limb(p.elbow_b.x, p.elbow_b.y, p.hand_b.x, p.hand_b.y, 1.9f, 1.7f, SUIT_D);
    f.circle(p.hand_b.x, p.hand_b.y, 1.7f, scale(SKIN, 0.85f));
    f.limb(p.hip.x - 1, p.hip.y, p.knee_b.x, p.knee_b.y, 2.7f, 2.3f, SUIT_D);
    // The foot joint marks the ground, so the shin stops 1.2 px above it and the boot fills the
    // gap. The boot is also shifted right, the way the hero faces.
    f.limb(p.knee_b.x, p.knee_b.y, p.foot_b.x, p.foot_b.y - 1.2f, 2.3f, 2.1f, SUIT_D);
    f.ellipse(p.foot_b.x + 1.2f, p.foot_b.y - 1.3f, 3.0f, 1.6f, scale(BOOT, 0.8f));
    // Torso: a tunic that flares a little at the hips, with the belt.
    float lean = (p.neck.x - p.hip.x);
    f.poly({{p.neck.x - 4.5f, p.neck.y},
            {p.neck.x + 4.5f, p.neck.y},
            {p.hip.x + 5.5f, p.hip.y + 1.5f},
            {p.hip.x - 5.5f, p.hip.y + 1.5f}},
           SUIT, 1.0f);
    // The belt's x is a weighted mean, ten parts hip to one part neck, so it follows the lean
    // slightly. In the dash, hip 15 and neck 22 give x of about 15.6 and a turn of 7 * 0.04 = 0.28
    // rad.
    f.box((p.hip.x + p.neck.x * 0.1f) / 1.1f, p.hip.y - 1.5f, 5.2f, 1.2f, BELT, lean * 0.04f, 0.5f);
    f.dot(p.hip.x + 1.5f, p.hip.y - 1.5f, 0.7f, BRASS);
    // Front leg.
    f.limb(p.hip.x + 1, p.hip.y, p.knee_f.x, p.knee_f.y, 2.8f, 2.4f, SUIT);
    f.limb(p.knee_f.x, p.knee_f.y, p.foot_f.x, p.foot_f.y - 1.2f, 2.4f, 2.2f, SUIT);
    f.ellipse(p.foot_f.x + 1.4f, p.foot_f.y - 1.3f, 3.2f, 1.7f, BOOT);
    // Head, hair and beret.
    f.ellipse(p.neck.x + 0.5f, p.neck.y + 0.5f, 3.6f, 1.8f, SCARF);
    f.circle(p.head.x, p.head.y, 6.0f, SKIN);
    f.poly({{p.head.x - 6, p.head.y - 1},
            {p.head.x - 5, p.head.y - 5},
            {p.head.x + 2, p.head.y - 5.5f},
            {p.head.x - 1, p.head.y - 2.5f},
            {p.head.x - 3.5f, p.head.y + 3}},
           HAIR, 0.8f);
    f.ellipse(p.head.x - 0.5f, p.head.y - 5.2f, 6.6f, 2.6f, BERET, -0.12f);
    f.limb(p.head.x - 0.5f, p.head.y - 7.5f, p.head.x + 0.2f, p.head.y - 9.2f, 0.7f, 0.5f, BERET);
    if (p.hurt) {
        // Two crossed strokes make an X in place of the one visible eye, with an open mouth below.
        f.stroke({{p.head.x + 1.2f, p.head.y - 1.6f}, {p.head.x + 3.8f, p.head.y + 0.6f}}, 0.8f, EYE);
        f.stroke({{p.head.x + 3.8f, p.head.y - 1.6f}, {p.head.x + 1.2f, p.head.y + 0.6f}}, 0.8f, EYE);
        f.dot(p.head.x + 3.2f, p.head.y + 3.0f, 1.0f, hex("7a2028"));
    } else {
        f.dot(p.head.x + 2.7f, p.head.y - 0.3f, 1.15f, EYE);
        // The highlight must follow the eye, since it lies on top of it.
        f.dot(p.head.x + 2.9f, p.head.y - 0.7f, 0.35f, hex("ffffff"));
        f.dot(p.head.x + 1.2f, p.head.y + 2.4f, 0.9f, hex("e89a88")).alpha = 0.7f;
    }
    // Front arm with the brush-cannon or the palette knife.
    f.limb(p.neck.x + 1.5f, p.neck.y + 2, p.elbow_f.x, p.elbow_f.y, 2.2f, 2.0f, SUIT);
    f.limb(p.elbow_f.x, p.elbow_f.y, p.hand_f.x, p.hand_f.y, 2.0f, 1.8f, SUIT);
    // One direction vector serves both weapons: (c, s) points along the weapon and (-s, c) across
    // it.
    float c = dcos(p.knife ? p.knife_angle : p.gun), s = dsin(p.knife ? p.knife_angle : p.gun);
    if (p.knife) {
        f.limb(p.hand_f.x - c * 1.5f, p.hand_f.y - s * 1.5f, p.hand_f.x + c * 2.5f, p.hand_f.y + s * 2.5f, 1.0f, 1.0f, WOOD);
        // The blade starts where the handle ends, 2.5 px from the hand, and narrows to a point at
        // 12 px. In slash2, with the hand at (26, 13) and angle -1.1, the point is near (31.4,
        // 2.3).
        f.poly({{p.hand_f.x + c * 2.5f - s * 1.3f, p.hand_f.y + s * 2.5f + c * 1.3f},
                {p.hand_f.x + c * 11.0f - s * 0.6f, p.hand_f.y + s * 11.0f + c * 0.6f},
                {p.hand_f.x + c * 12.0f, p.hand_f.y + s * 12.0f},
                {p.hand_f.x + c * 2.5f + s * 1.3f, p.hand_f.y + s * 2.5f - c * 1.3f}},
               STEEL, 0.3f);
    } else {
        // Stock, brass barrel and the brush at the muzzle, loaded with blue paint.
        f.limb(p.hand_f.x - c * 3, p.hand_f.y - s * 3 + 1, p.hand_f.x + c * 1, p.hand_f.y + s * 1, 1.8f, 1.5f, WOOD);
        // Barrel and bristles meet 7 px from the hand and the bristles end at 10, so those lengths
        // must change together. Idle, with the hand at (24, 29) and angle 0.35, puts the end near
        // (33.4, 31.9).
        f.limb(p.hand_f.x, p.hand_f.y - 0.5f, p.hand_f.x + c * 7, p.hand_f.y + s * 7 - 0.5f, 1.6f, 1.4f, BRASS);
        f.limb(p.hand_f.x + c * 7, p.hand_f.y + s * 7 - 0.5f, p.hand_f.x + c * 10, p.hand_f.y + s * 10 - 0.5f, 1.5f, 0.6f,
               hex("3a2a24"));
        f.dot(p.hand_f.x + c * 9.5f, p.hand_f.y + s * 9.5f - 0.6f, 0.8f, hex("5fa8ff"));
    }
    // The front hand is added after the weapon so that it closes over the grip.
    f.circle(p.hand_f.x, p.hand_f.y, 1.8f, SKIN);
    return f;
}

}  // namespace

// Each branch edits one default pose, and the shared call at the end draws it. Only an unknown
// name leaves early, so a new pose belongs before the final else.
Figure art_heroe(const std::string& name) {
    HeroPose p;
    if (name == "idle") {
        // The resting pose of "heroe_extra/idle": weight on the back foot, cannon lowered.
        p.gun = 0.35f;
        p.hand_f = {24, 29};
    } else if (name == "run1" || name == "run2" || name == "run3" || name == "run_alt") {
        // Four keyed frames of the stride: contact, passing, the other contact, flight.
        p.neck = {20.5f, 19.5f};
        p.head = {22.0f, 13.0f};
        p.elbow_f = {24, 24.5f};
        p.hand_f = {27, 26.5f};
        p.gun = 0.05f;
        p.scarf = 0.5f;
        // Lift is how far the body rises in this frame. It is applied after the frames have set
        // their joints, so the numbers below are positions before the rise.
        float lift = 0;
        if (name == "run1") {
            // The front foot lands ahead at x 27 while the back one trails, lifted to y 41. run3
            // swaps the legs, with nearly the same positions.
            p.knee_f = {24, 37}, p.foot_f = {27, 45};
            p.knee_b = {13, 37}, p.foot_b = {8, 41};
            p.elbow_b = {22, 26}, p.hand_b = {24, 30};
        } else if (name == "run2") {
            lift = 1.2f;
            // The front foot bears the weight at y 45 as the back leg swings past it.
            p.knee_f = {19.5f, 38}, p.foot_f = {18.5f, 45};
            p.knee_b = {23, 34}, p.foot_b = {19, 39.5f};
            p.elbow_b = {17, 25}, p.hand_b = {17, 30};
        } else if (name == "run3") {
            p.knee_b = {23, 37}, p.foot_b = {27, 45};
            p.knee_f = {14, 37}, p.foot_f = {9, 41};
            p.elbow_b = {13, 25}, p.hand_b = {10, 28};
            p.elbow_f = {23, 25.5f}, p.hand_f = {26, 28};
        } else {
            lift = 2.0f;
            // Neither foot touches the ground: they are at y 39.5 and 42.
            p.knee_f = {25, 33}, p.foot_f = {24, 39.5f};
            p.knee_b = {12, 38}, p.foot_b = {6, 42};
            p.elbow_b = {20, 26}, p.hand_b = {22, 30};
            p.scarf = 0.8f;
        }
        // The body rises in full, the knees by half and the feet not at all, so the legs stretch
        // instead of sliding. In run2, lift 1.2 takes the hip from 31 to 29.8 and the front knee
        // from 38 to 37.4. The back arm is not raised either, so its numbers are final.
        p.hip.y -= lift, p.neck.y -= lift, p.head.y -= lift;
        p.hand_f.y -= lift, p.elbow_f.y -= lift;
        if (lift > 0) p.knee_f.y -= lift * 0.5f, p.knee_b.y -= lift * 0.5f;
    } else if (name == "jump") {
        // The body is drawn higher inside the same frame, with the feet near y 38 rather than 45,
        // and the scarf trails downwards as the hero rises.
        p.hip = {18, 28};
        p.neck = {18.5f, 16.5f};
        p.head = {19.5f, 10};
        p.knee_f = {23, 32};
        p.foot_f = {21, 38};
        p.knee_b = {15, 33};
        p.foot_b = {12, 38.5f};
        p.elbow_b = {12, 16};
        p.hand_b = {11, 11};
        p.elbow_f = {23, 20};
        p.hand_f = {26, 17};
        p.gun = -0.5f;
        p.scarf = -0.8f;
    } else if (name == "fall") {
        p.hip = {18, 29};
        p.neck = {18, 17};
        p.head = {19, 10.5f};
        p.knee_f = {22, 36};
        p.foot_f = {24, 43};
        p.knee_b = {14, 36};
        p.foot_b = {11, 42};
        p.elbow_b = {11, 18};
        p.hand_b = {8, 14};
        p.elbow_f = {24, 19};
        p.hand_f = {28, 16};
        p.gun = -0.2f;
        // At full strength the scarf streams up, the reverse of the jump, so the two air poses
        // read apart.
        p.scarf = 1.0f;
    } else if (name == "dash") {
        p.hip = {15, 32};
        // The neck is 7 px ahead of the hip, the strongest forward lean of the set, and the back
        // foot trails at x 3.
        p.neck = {22, 22};
        p.head = {25, 16};
        p.knee_f = {20, 37};
        p.foot_f = {25, 41};
        p.knee_b = {9, 36};
        p.foot_b = {3, 40};
        p.elbow_b = {15, 27};
        p.hand_b = {10, 29};
        p.elbow_f = {27, 24};
        p.hand_f = {30, 24};
        p.gun = 0.0f;
        p.scarf = 0.2f;
    } else if (name == "wall") {
        // Pressed against a wall on the right, sliding down on a hand and a boot.
        p.hip = {19, 30};
        p.neck = {21, 18.5f};
        p.head = {22, 12};
        p.knee_f = {27, 33};
        p.foot_f = {30, 38};
        p.knee_b = {20, 38};
        p.foot_b = {22, 45};
        p.elbow_f = {26, 17};
        p.hand_f = {31, 13};
        p.elbow_b = {16, 24};
        p.hand_b = {13, 27};
        // The cannon points steeply up because the hand is already at x 31. Its end lands near x
        // 34.6, inside the 36 px frame, where a level one would reach 41.
        p.gun = -1.2f;
        p.scarf = 0.9f;
    } else if (name == "hurt") {
        p.hip = {17, 31};
        // The neck falls 3 px behind the hip, so the body and the belt tip backwards.
        p.neck = {14, 19.5f};
        p.head = {13, 13};
        p.knee_f = {21, 37};
        p.foot_f = {25, 44};
        p.knee_b = {15, 38};
        p.foot_b = {12, 45};
        p.elbow_b = {9, 19};
        p.hand_b = {6, 16};
        p.elbow_f = {19, 18};
        p.hand_f = {22, 14};
        p.gun = -0.9f;
        p.scarf = 0.6f;
        p.hurt = true;
    } else if (name == "shoot") {
        p.neck = {17.5f, 19};
        p.head = {18.5f, 12.5f};
        p.knee_f = {21, 38};
        p.foot_f = {24, 45};
        p.knee_b = {14, 38};
        p.foot_b = {12, 45};
        p.elbow_f = {22, 23};
        p.hand_f = {26.5f, 23};
        // The back hand comes forward to (24, 25), beside the front one, so both steady the level
        // cannon.
        p.elbow_b = {20, 25};
        p.hand_b = {24, 25};
        p.gun = 0.0f;
    } else if (name == "slash1") {
        p.neck = {19.5f, 19.5f};
        p.head = {21, 13};
        p.knee_f = {23, 38};
        p.foot_f = {26, 45};
        p.knee_b = {14, 38};
        p.foot_b = {11, 45};
        p.elbow_f = {24, 23};
        p.hand_f = {27, 26};
        p.knife = true;
        // A positive angle points the blade down and forward; the next two swings use negative
        // angles, which point it up.
        p.knife_angle = 0.55f;
        p.elbow_b = {14, 25};
        p.hand_b = {11, 28};
    } else if (name == "slash2") {
        p.neck = {18.5f, 19};
        p.head = {19.5f, 12.5f};
        p.knee_f = {22, 38};
        p.foot_f = {24, 45};
        p.knee_b = {15, 38};
        p.foot_b = {12, 45};
        p.elbow_f = {23, 17};
        p.hand_f = {26, 13};
        p.knife = true;
        p.knife_angle = -1.1f;
        p.elbow_b = {14, 24};
        p.hand_b = {12, 28};
        p.scarf = 0.3f;
    } else if (name == "slash3") {
        // The heavy third swing, also the air swing: a full-body spin, knife overhead.
        p.hip = {18, 30};
        p.neck = {17, 18};
        p.head = {17.5f, 11.5f};
        p.knee_f = {23, 35};
        p.foot_f = {27, 40};
        p.knee_b = {14, 37};
        p.foot_b = {10, 44};
        p.elbow_f = {20, 13};
        // The hand rises to y 8, above the head centred at y 11.5, and the blade points forward
        // with a slight upward tilt.
        p.hand_f = {23, 8};
        p.knife = true;
        p.knife_angle = -0.3f;
        p.elbow_b = {12, 22};
        p.hand_b = {9, 24};
        p.scarf = 1.0f;
    } else {
        return unknown_figure();
    }
    return hero(p);
}

}  // namespace kelvo::paint
