#pragma once
// JuiceFx: the combat and pickup feedback the weapons, enemies and pickups call (impact sparks, glows, auras,
// the hero's feedback node). The effects themselves are not built yet: every entry does nothing, so
// callers can already go through it.

#include <functional>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Canvas;
class Node;
class Sprite2D;
struct HitInfo;

struct JuiceFx {
    // Margin in px left clear around an enemy sprite for its outline.
    static constexpr int ENEMY_OUTLINE_PAD = 6;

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

    // An enemy's ground shadow, made under the enemy; null for no enemy.
    static Node* attach_enemy(Node* enemy);
    // Widens the sprite's drawn region by `pad` on every side, picture kept in place.
    static void pad_sprite_for_outline(Sprite2D* sprite, int pad = ENEMY_OUTLINE_PAD);
    // Splatter, spark, shake and hit stop of a hit that counted on an enemy or a boss.
    static void on_enemy_hit(Node* enemy, const HitInfo& hit, bool is_boss = false);
    // The burst, stain and shake of an enemy's or a boss's death, while it is still in the tree.
    static void on_enemy_died(Node* enemy, Color color, const std::function<bool(Vec2)>& solid_probe = {}, bool is_boss = false);
    // The halo behind an enemy shot, drawn in the shot's own space.
    static void draw_enemy_drop_glow(Canvas& canvas, float radius, Vec2 velocity, Color color);
    // The soft glow behind a boss's projectile, centred on `at` in the projectile's own space.
    static void draw_boss_shot_glow(Canvas& canvas, Vec2 at, float radius, Color color);
};

}  // namespace kelvo
