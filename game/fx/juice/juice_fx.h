#pragma once
// JuiceFx: the combat and pickup feedback the weapons and pickups call (impact sparks, glows, auras,
// the hero's feedback node). The effects themselves are not built yet: every entry does nothing, so
// callers can already go through it.

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Canvas;
class Node;

struct JuiceFx {
    // A paint-gun shot ended at `at`; `normal` points back along its flight.
    static void on_projectile_impact(Node* shot, Vec2 at, Vec2 normal, int level);
    // The soft halo behind a paint-gun shot, drawn in the shot's own space.
    static void draw_projectile_glow(Canvas& canvas, float radius, Vec2 direction, int level);
    static void draw_lavado_glow(Canvas& canvas, int facing);
    static void draw_trazo_glow(Canvas& canvas, float length, float thick, int facing, bool advancing);
    // A pulsing aura one draw step behind `pickup`.
    static void attach_pickup_aura(Node* pickup, Color color, float radius);
    static void on_pickup_collected(Node* pickup, Color color);
    // The hero's feedback node, made under the hero's drawing node.
    static void attach_player(Node* visual);
};

}  // namespace kelvo
