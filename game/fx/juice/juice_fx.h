#pragma once
// JuiceFx: the one entry through which combat and pickup events become feedback. Hits and deaths
// of enemies and bosses, shots striking walls and collected pickups each turn into paint
// splatter, impact sparks, stains, a hit stop, a camera shake and a screen flash in fixed amounts.
// It also attaches the lasting feedback children (the hero's feedback node, an enemy's ground
// shadow, a pickup's aura), widens enemy sprites for their outline and draws the glows behind
// shots. It keeps no state: what lasts lives in the nodes it makes, found again by name.
//
// One-shot effects go into the parent of the node given and show at the stated world position,
// whatever that parent's own place; nothing is spawned for a node that is null, outside the tree
// or without a parent.

#include <functional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvo {

class Canvas;
class GroundShadow;
class HeroJuice;
class HitStop;
class Node;
class PaintStainLayer;
class PickupAura;
class Sprite2D;
struct HitInfo;

struct JuiceFx {
    // Margin in px left clear around an enemy sprite for its outline.
    static constexpr int ENEMY_OUTLINE_PAD = 6;
    // Strongest shake and longest shake handed to the camera.
    static constexpr float MAX_SHAKE = 4.5f;
    static constexpr float MAX_SHAKE_DURATION = 0.24f;

    // The pigment's colour in the game's pigment table (the packaged one of `from`'s tree).
    static Color pigment_color(std::string_view pigment_id, const Node* from = nullptr);
    // The colour a hit paints with: its pigment, the shot's, the holder's of its source, else `fallback`.
    static Color hit_color(const HitInfo* hit, Color fallback = Color::from_rgba8(0x5f, 0xa8, 0xff), const Node* from = nullptr);
    // Heavy damage, the third combo swing and the charged shots freeze and shake harder.
    static bool is_strong(const HitInfo& hit);

    // Widens the sprite's drawn region by `pad` on every side, picture kept in place.
    static void pad_sprite_for_outline(Sprite2D* sprite, int pad = ENEMY_OUTLINE_PAD);
    // The hero's feedback node under the hero's drawing node; null for no node.
    static HeroJuice* attach_player(Node* visual);
    // An enemy's ground shadow, made under the enemy; null for no enemy.
    static GroundShadow* attach_enemy(Node* enemy);
    // A pulsing aura one draw step behind `pickup`; null for no pickup.
    static PickupAura* attach_pickup_aura(Node* pickup, Color color, float radius = 10.0f);
    // The stain layer of the node's room (its parent), made at the first death there.
    static PaintStainLayer* ensure_stain_layer(Node* node);
    // The game's one hit-stop node under the scene root; null outside a tree.
    static HitStop* ensure_hit_stop(Node* node);

    // Asks the current camera to shake, clamped; nothing under reduced motion.
    static void shake(Node* node, float strength, float duration = 0.12f);
    // True when the hit stop accepted it.
    static bool hit_stop(Node* node, double duration = 0.045);
    // Asks the post-process for a flash; true if one started.
    static bool screen_flash(Node* node, float strength = 0.16f, float duration = 0.09f, Color tint = Color{1.0f, 0.96f, 0.86f});

    // Splatter, spark, shake and hit stop of a hit that counted on an enemy or a boss.
    static void on_enemy_hit(Node* enemy, const HitInfo& hit, bool is_boss = false);
    // The burst, stain and shake of an enemy's or a boss's death, while it is still in the tree.
    static void on_enemy_died(Node* enemy, Color color, const std::function<bool(Vec2)>& solid_probe = {}, bool is_boss = false);
    // A paint-gun shot ended at `at`; `normal` points back along its flight.
    static void on_projectile_impact(Node* shot, Vec2 at, Vec2 normal, int level);
    static void on_pickup_collected(Node* pickup, Color color);

    // Glows drawn by their owners in their own space, just before their bodies.
    static void draw_projectile_glow(Canvas& canvas, float radius, Vec2 direction, int level);
    static void draw_enemy_drop_glow(Canvas& canvas, float radius, Vec2 velocity, Color color);
    static void draw_trazo_glow(Canvas& canvas, float length, float thick, int facing, bool advancing);
    static void draw_lavado_glow(Canvas& canvas, int facing);
    static void draw_boss_shot_glow(Canvas& canvas, Vec2 at, float radius, Color color);
};

}  // namespace kelvo
