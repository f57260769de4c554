/*
 * Builds one-shot effect nodes from game events, fills in their fields and adds them to the parent
 * of the node concerned; lasting helpers are looked up by name and made when absent. The enemy hit
 * and death handlers check that the node is usable, pick colours, place splatter and sparks, then
 * ask for hit stop, shake and flash. Effects pick their random parts on entering the tree, so
 * fields and position must be set before a node is added. Shake and flash are skipped here under
 * reduced motion, while hit_stop makes no such check itself.
 */
#include "game/fx/juice/juice_fx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/camera2d.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/hit_info.h"
#include "game/core/settings.h"
#include "game/fx/juice/ground_shadow.h"
#include "game/fx/juice/hero_juice.h"
#include "game/fx/juice/hit_stop.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/fx/juice/paint_stain_layer.h"
#include "game/fx/juice/pickup_aura.h"
#include "game/fx/oil/oil_post.h"
#include "game/levels/juice_views.h"
#include "game/records/pigment_colors.h"

namespace kelvo {

namespace {

// Splits 0xRRGGBB into its bytes: 0x5fa8ff gives red 95, green 168 and blue 255. Being constexpr,
// it can fill the constant colour tables below.
constexpr Color hex(unsigned rgb) {
    return Color::from_rgba8(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                             static_cast<int>(rgb & 0xff));
}

// Used as a spread to each side, so it covers a full circle in total.
constexpr float HALF_TURN = std::numbers::pi_v<float>;

// The null test comes first, so the calls after it are not made on a null node. A node without a
// parent fails because there would be no host for its effects.
bool usable(const Node* node) { return node && node->is_inside_tree() && node->parent(); }

// The world position of a node, or its parent's origin for a node that is not 2D.
Vec2 world_of(const Node* node) {
    if (const auto* n2 = dynamic_cast<const Node2D*>(node)) return n2->global_position();
    return Vec2{};
}

// Puts a one-shot effect into the host so that it shows at `at` in the world.
template <class T>
T* place(Node* host, std::unique_ptr<T> effect, Vec2 at) {
    // The position goes in before add_child because an effect may read its global position on
    // entering the tree, as PaintSplatter does for its seed. Under an unrotated, unscaled host at
    // (100, 50), the world point (130, 50) becomes (30, 0).
    if (auto* host2d = dynamic_cast<Node2D*>(host))
        effect->set_position(host2d->to_local(at));
    else
        effect->set_position(at);
    // The host takes ownership; the returned pointer is only borrowed and must not be kept past
    // the effect's short life.
    return host->add_child(std::move(effect));
}

ImpactSpark* spark(Node* host, ImpactSpark::Mode mode, Color color, Color core, float scale, Vec2 at,
                   Vec2 dir = Vec2{1.0f, 0.0f}) {
    auto s = std::make_unique<ImpactSpark>(mode);
    s->color = color;
    s->core_color = core;
    s->scale_factor = scale;
    s->direction = dir;
    return place(host, std::move(s), at);
}

// The held pigment of a holder, or empty.
std::string_view pigment_of(const Object* who) {
    // A null `who` casts to null as well, so callers may pass a missing source or hero.
    const auto* holder = dynamic_cast<const PigmentHolder*>(who);
    return holder ? holder->held_pigment() : std::string_view{};
}

template <class T>
T* find_or_make(Node* host, const char* name, const std::function<std::unique_ptr<T>()>& make) {
    // A child of this name but another type gives null, and no second node is made. An existing
    // node comes back as it is, so `make` and the values it captures matter only when the child is
    // created.
    if (Node* found = host->find_child(name, false)) return dynamic_cast<T*>(found);
    auto node = make();
    // Without the name the next lookup would miss this node and make another.
    node->set_name(name);
    return host->add_child(std::move(node));
}

}  // namespace

Color JuiceFx::pigment_color(std::string_view id, const Node* from) {
    const GameData* data = GameData::of(from);
    // With no game data to ask, a default-built table answers instead.
    if (data) return data->pigment_colors().color_of(id);
    return PigmentColors{}.color_of(id);
}

Color JuiceFx::hit_color(const HitInfo* hit, Color fallback, const Node* from) {
    if (!hit) return fallback;
    // The hit's own pigment wins. A pigment of "base" counts as none and falls through to the shot
    // kinds, then to what the source holds.
    if (!hit->pigment.empty() && hit->pigment != "base") return pigment_color(hit->pigment, from);
    if (hit->kind == "shot2") return hex(0xffe87a);
    if (hit->kind == "shot1") return hex(0x7ad8ff);
    const std::string_view held = pigment_of(hit->source.get());
    if (!held.empty()) return pigment_color(held, from);
    return fallback;
}

bool JuiceFx::is_strong(const HitInfo& hit) {
    // One condition is enough: 1 damage with combo_index 3 is strong, while 2 damage with
    // combo_index 2 and some other kind is not.
    return hit.damage >= 3 || hit.combo_index >= 3 || hit.kind == "shot1" || hit.kind == "shot2";
}

void JuiceFx::pad_sprite_for_outline(Sprite2D* sprite, int pad) {
    if (!sprite || !sprite->texture()) return;
    const float p = static_cast<float>(pad);
    const Vec2 size = sprite->texture()->size();
    // A 32 by 32 texture with a pad of 6 gets a region from (-6, -6) sized 44 by 44, and the
    // offset moves by (-6, -6) to make up for the margin. The region is rebuilt from the texture,
    // but the offset moves on from its current value, so pad a sprite only once.
    sprite->set_region(Rect2{Vec2{-p, -p}, size + Vec2{2.0f * p, 2.0f * p}});
    sprite->set_offset(sprite->offset() - Vec2{p, p});
}

HeroJuice* JuiceFx::attach_player(Node* visual) {
    if (!visual) return nullptr;
    return find_or_make<HeroJuice>(visual, HeroJuice::NAME, [] { return std::make_unique<HeroJuice>(); });
}

GroundShadow* JuiceFx::attach_enemy(Node* enemy) {
    if (!enemy) return nullptr;
    return find_or_make<GroundShadow>(enemy, GroundShadow::NAME, [enemy] {
        auto shadow = std::make_unique<GroundShadow>();
        // Held weakly, so the shadow does not keep its enemy alive. An enemy that is not 2D leaves
        // the target empty.
        shadow->target = WeakRef<Node2D>(dynamic_cast<Node2D*>(enemy));
        if (const auto* body = dynamic_cast<const ShadowBody*>(enemy)) {
            const Vec2 size = body->shadow_size();
            // A zero size leaves GroundShadow's own default measures in place.
            if (size != Vec2{}) {
                // A body 40 wide gives 36; one 10 wide gives 9, raised to 14; one 80 wide gives
                // 72, cut to 52.
                shadow->shadow_width = std::clamp(size.x * 0.9f, 14.0f, 52.0f);
                shadow->half_height = size.y * 0.5f;
            }
        }
        return shadow;
    });
}

PickupAura* JuiceFx::attach_pickup_aura(Node* node, Color color, float radius) {
    if (!node) return nullptr;
    return find_or_make<PickupAura>(node, PickupAura::NAME, [color, radius] {
        auto aura = std::make_unique<PickupAura>();
        aura->color = color;
        aura->base_radius = radius;
        return aura;
    });
}

PaintStainLayer* JuiceFx::ensure_stain_layer(Node* node) {
    if (!node || !node->parent()) return nullptr;
    // The layer hangs beside the node, not under it, so stains outlast the enemy that left them.
    return find_or_make<PaintStainLayer>(node->parent(), PaintStainLayer::NAME,
                                         [] { return std::make_unique<PaintStainLayer>(); });
}

HitStop* JuiceFx::ensure_hit_stop(Node* node) {
    if (!node || !node->is_inside_tree()) return nullptr;
    // Under the root it is shared by the whole tree and does not go away with the node that first
    // asked for it.
    return find_or_make<HitStop>(node->tree()->root(), HitStop::NAME, [] { return std::make_unique<HitStop>(); });
}

void JuiceFx::shake(Node* node, float strength, float duration) {
    if (!node || !node->is_inside_tree() || Settings::motion_reduced(node)) return;
    // Does nothing when the current camera is missing or is not a ShakeCamera. Only the upper ends
    // are clamped: a strength of 6 becomes 4.5.
    if (auto* shaker = dynamic_cast<ShakeCamera*>(Camera2D::current_in(node->tree())))
        shaker->shake(std::min(strength, MAX_SHAKE), std::min(duration, MAX_SHAKE_DURATION));
}

bool JuiceFx::hit_stop(Node* node, double duration) {
    HitStop* stop = ensure_hit_stop(node);
    return stop && stop->trigger(duration);
}

bool JuiceFx::screen_flash(Node* node, float strength, float duration, Color tint) {
    if (!node || !node->is_inside_tree() || Settings::motion_reduced(node)) return false;
    // The first OilPost in the group decides: its answer is returned even if it is false, and
    // later ones are not asked.
    for (Node* n : node->tree()->nodes_in_group(OilPost::GROUP))
        if (auto* post = dynamic_cast<OilPost*>(n)) return post->flash(strength, duration, tint);
    return false;
}

void JuiceFx::on_enemy_hit(Node* enemy, const HitInfo& hit, bool is_boss) {
    if (!usable(enemy)) return;
    Node* host = enemy->parent();
    const Color c = hit_color(&hit, hex(0x5fa8ff), enemy);
    // A hit without a side, direction 0, sprays to the right.
    const float h = hit.direction != 0.0f ? hit.direction : 1.0f;
    // Y grows downward, so -0.35 tilts the spray up; for h = 1 the unit vector is about (0.94,
    // -0.33).
    const Vec2 d = Vec2{h, -0.35f}.normalized();
    const bool strong = is_strong(hit);
    const Vec2 at = world_of(enemy);

    auto splat = std::make_unique<PaintSplatter>();
    splat->color = c;
    splat->accent_color = hex(0xfff3c4);
    splat->direction = d;
    splat->spread = 0.95f;
    splat->count = strong ? 11 : 6;
    splat->speed_min = strong ? 60.0f : 45.0f;
    splat->speed_max = strong ? 175.0f : 125.0f;
    splat->life = strong ? 0.34f : 0.26f;
    place(host, std::move(splat), at);

    // The spark is moved back against the blow by 6 * d.x, about 5.7 px, which puts it on the side
    // the hit came from.
    spark(host, ImpactSpark::Mode::HIT, c.lightened(0.25f), hex(0xfffdf2), strong ? 1.35f : 0.9f, at - Vec2{d.x * 6.0f, 0.0f});

    if (strong) {
        hit_stop(enemy, is_boss ? 0.052 : 0.042);
        shake(enemy, is_boss ? 2.4f : 1.8f, 0.12f);
        if (is_boss) screen_flash(enemy, 0.16f, 0.08f, Color{1.0f, 0.95f, 0.84f});
    } else {
        // Light hits ask for no hit stop, so a run of weak blows does not keep halting play.
        shake(enemy, 0.9f, 0.07f);
    }
}

void JuiceFx::on_enemy_died(Node* enemy, Color color, const std::function<bool(Vec2)>& solid_probe, bool is_boss) {
    if (!usable(enemy)) return;
    Node* host = enemy->parent();
    const Vec2 at = world_of(enemy);
    Color accent = hex(0xffe48a);
    // The accent takes the pigment held by the hero this enemy watches; with no watcher, hero or
    // pigment it stays pale yellow.
    if (const auto* watcher = dynamic_cast<const HeroWatcher*>(enemy)) {
        const std::string_view held = pigment_of(watcher->watched_hero());
        if (!held.empty()) accent = pigment_color(held, enemy);
    }

    auto splat = std::make_unique<PaintSplatter>();
    splat->color = color;
    splat->accent_color = accent;
    splat->direction = Vec2{0.0f, -1.0f};
    // Half a turn to each side of straight up sends drops all round, so the direction above
    // favours no side.
    splat->spread = HALF_TURN;
    splat->count = is_boss ? 20 : 14;
    splat->speed_min = 50.0f;
    splat->speed_max = is_boss ? 195.0f : 155.0f;
    splat->life = is_boss ? 0.55f : 0.4f;
    place(host, std::move(splat), at);

    // The caller's probe decides where stains land; an empty one scatters them around the point of
    // death instead.
    if (PaintStainLayer* layer = ensure_stain_layer(enemy)) layer->add_burst(at, color.lerp(accent, 0.25f), solid_probe, is_boss);

    const Color burst = color.lerp(accent, 0.35f);
    static constexpr Vec2 BOSS_OFFSETS[] = {{-14.0f, 0.0f}, {0.0f, -5.0f}, {14.0f, 0.0f}};
    if (is_boss) {
        // A boss gets three overlapping bursts, 14 px apart across, where an ordinary enemy gets
        // one smaller burst.
        for (Vec2 off : BOSS_OFFSETS) spark(host, ImpactSpark::Mode::BURST, burst, hex(0xfffaf0), 1.45f, at + off);
    } else {
        spark(host, ImpactSpark::Mode::BURST, burst, hex(0xfffaf0), 1.05f, at);
    }

    hit_stop(enemy, is_boss ? 0.06 : 0.045);
    if (is_boss)
        shake(enemy, 4.0f, 0.2f);
    else
        shake(enemy, 2.4f, 0.13f);
    if (is_boss) screen_flash(enemy, 0.24f, 0.12f, Color{1.0f, 0.94f, 0.84f});
}

void JuiceFx::on_projectile_impact(Node* node, Vec2 at, Vec2 normal, int level) {
    if (!usable(node)) return;
    static constexpr Color COLORS[] = {hex(0x5fa8ff), hex(0x8fd6ff), hex(0xfff0a0)};
    const Color c = COLORS[std::clamp(level, 0, 2)];
    // A normal shorter than 0.1 counts as missing and is replaced by one pointing left, so the
    // wall spark has a direction to spray in.
    const Vec2 dir = normal.length_squared() > 0.01f ? normal : Vec2{-1.0f, 0.0f};
    // Levels 0, 1 and 2 give scales of 0.8, 1.15 and 1.5.
    spark(node->parent(), ImpactSpark::Mode::WALL, c, hex(0xfffdf2), 0.8f + 0.35f * static_cast<float>(level), at, dir);
}

// Call it while the pickup is still in the tree, or the sparkle is dropped. The spark belongs to
// the parent, so the pickup may be removed right afterwards.
void JuiceFx::on_pickup_collected(Node* node, Color color) {
    if (!usable(node)) return;
    spark(node->parent(), ImpactSpark::Mode::SPARKLE, color, hex(0xfffdf4), 0.9f, world_of(node));
}

// Layers go from wide and faint to narrow and brighter, so the light builds up toward the origin.
void JuiceFx::draw_projectile_glow(Canvas& canvas, float r, Vec2 direction, int level) {
    static constexpr Color COLORS[] = {hex(0x3a8eff), hex(0x6ce0ff), hex(0xffcf5a)};
    const Color col = COLORS[std::clamp(level, 0, 2)];
    canvas.draw_circle(Vec2{}, 2.15f * r, col.with_alpha(0.24f));
    canvas.draw_circle(Vec2{}, 1.5f * r, col.lightened(0.25f).with_alpha(0.42f));
    // The tail trails against the flight: radius 4 at level 1 gives 4 * 4.4 = 17.6 px. Pass a unit
    // `direction`, since its length multiplies the tail's.
    canvas.draw_line(Vec2{}, -direction * (r * (2.6f + 1.8f * static_cast<float>(level))), col.with_alpha(0.28f), 2.0f * r);
    canvas.draw_circle_outline(Vec2{}, r + 0.9f, Color{0.06f, 0.05f, 0.16f, 0.88f}, 1.3f, 16);
}

void JuiceFx::draw_enemy_drop_glow(Canvas& canvas, float r, Vec2 velocity, Color color) {
    // At a speed of 1 or less the drop counts as falling straight down, so the tail points up and
    // no near-zero vector is normalised.
    const Vec2 dir = velocity.length() > 1.0f ? velocity.normalized() : Vec2{0.0f, 1.0f};
    const Color halo = hex(0xff5ca8).lerp(color, 0.45f);
    canvas.draw_circle(Vec2{}, 2.2f * r, halo.with_alpha(0.26f));
    canvas.draw_circle(Vec2{}, 1.45f * r, Color{1.0f, 0.82f, 0.95f, 0.36f});
    canvas.draw_line(Vec2{}, -dir * (3.0f * r), halo.with_alpha(0.3f), 1.8f * r);
}

void JuiceFx::draw_trazo_glow(Canvas& canvas, float length, float thick, int facing, bool advancing) {
    // The bar is centred on the origin with 2 px of glow all round: length 20 and thick 6 give a
    // 24 by 10 rectangle from (-12, -5).
    canvas.draw_rect(Rect2{Vec2{-length / 2.0f - 2.0f, -thick / 2.0f - 2.0f}, Vec2{length + 4.0f, thick + 4.0f}},
                     Color{1.0f, 0.86f, 0.56f, 0.26f});
    // The extra light sits on the leading end, right for a facing of 1 and left for -1.
    if (advancing)
        canvas.draw_circle(Vec2{length / 2.0f * static_cast<float>(facing), 0.0f}, 0.95f * thick,
                           Color{1.0f, 0.92f, 0.68f, 0.45f});
}

void JuiceFx::draw_lavado_glow(Canvas& canvas, int facing) {
    // Facing mirrors only the x offsets: 2 and 4 become -2 and -4.
    const float f = static_cast<float>(facing);
    canvas.draw_circle(Vec2{2.0f * f, -1.0f}, 13.0f, Color{0.36f, 0.88f, 1.0f, 0.24f});
    canvas.draw_circle(Vec2{4.0f * f, -4.0f}, 6.5f, Color{0.92f, 1.0f, 1.0f, 0.38f});
}

// Takes its own centre, unlike the glows above, so one owner can draw several shots on the same
// canvas.
void JuiceFx::draw_boss_shot_glow(Canvas& canvas, Vec2 at, float r, Color color) {
    canvas.draw_circle(at, 1.85f * r, color.with_alpha(0.26f));
    canvas.draw_circle(at, 1.15f * r, Color{1.0f, 0.96f, 0.88f, 0.34f});
}

}  // namespace kelvo
