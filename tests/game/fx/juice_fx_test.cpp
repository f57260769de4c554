// The feedback facade: the colour of a hit, which hits count as strong, the clamped shake, the
// stain layer per room, placement in rooms far from the world origin, and what reduced motion
// leaves out.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/hit_info.h"
#include "game/fx/juice/ground_shadow.h"
#include "game/fx/juice/impact_spark.h"
#include "game/fx/juice/juice_fx.h"
#include "game/fx/juice/paint_splatter.h"
#include "game/fx/juice/paint_stain_layer.h"
#include "game/fx/juice/pickup_aura.h"
#include "game/records/pigment_colors.h"
#include "juice_fixture.h"

namespace kelvo {
namespace {

using test::FakeCamera;
using test::FakeHero;
using test::JuiceTree;

// Passed as the fallback colour, so a result equal to it means that no other rule chose a colour.
const Color DEFAULT_HIT = Color::from_rgba8(0x5f, 0xa8, 0xff);

class JuiceFxTest : public JuiceTree {};

// The hero holds "lavado" throughout, and the cases vary only the hit. A "base" pigment defers to
// the hero's, a named one wins over it, and the charged kinds have fixed colours although their
// source is the same hero.
TEST_F(JuiceFxTest, HitColourTakesTheFirstRuleThatApplies) {
    auto* hero = world->add<FakeHero>();
    hero->pigment = "lavado";
    const Color lavado = data->pigment_colors().color_of("lavado");
    // Were these two colours alike, the cases with and without a source could not be told apart.
    ASSERT_FALSE(lavado.is_equal_approx(DEFAULT_HIT));
    const Color fuego = data->pigment_colors().color_of("fuego");

    struct Case {
        const char* what;
        std::string kind;
        std::string pigment;
        bool from_hero;
        Color expected;
    };
    const Case cases[] = {
        {"a melee hit from the hero takes its pigment", "melee", "base", true, lavado},
        {"the same hit without a source takes the fallback", "melee", "base", false, DEFAULT_HIT},
        {"the weapon's own pigment comes first", "melee", "fuego", true, fuego},
        {"a charged shot", "shot2", "base", true, Color::from_rgba8(0xff, 0xe8, 0x7a)},
        {"a half-charged shot", "shot1", "", true, Color::from_rgba8(0x7a, 0xd8, 0xff)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitInfo hit;
        hit.kind = c.kind;
        hit.pigment = c.pigment;
        // Without this link the hero is not consulted, even though it stands in the same world.
        if (c.from_hero) hit.source = WeakRef<Node>(hero);
        EXPECT_TRUE(JuiceFx::hit_color(&hit, DEFAULT_HIT, world).is_equal_approx(c.expected));
    }
    // With no hit at all the caller's fallback comes back. Black is used here to show that it is
    // the argument that returns, not a built-in blue.
    EXPECT_TRUE(JuiceFx::hit_color(nullptr, Color::black(), world).is_equal_approx(Color::black()));
}

// Each row isolates one reason for strength: a combo index of 3 is enough at damage 1, "shot1" is
// enough by its kind, and for "drop" the line falls between damage 2 and 3. The same verdict must
// then show in the shake and in the number of drops.
TEST_F(JuiceFxTest, StrongHitsFreezeAndShakeHarder) {
    auto* cam = world->add<FakeCamera>();
    Node2D* r = room({0, 0});
    struct Case {
        const char* kind;
        int damage;
        int combo;
        bool strong;
    };
    const Case cases[] = {
        {"melee", 1, 3, true},  // the third swing of the combo
        {"drop", 2, 0, false},  // a base-gun shot
        {"drop", 3, 0, true},   // heavy damage, before any weakness
        {"shot1", 1, 0, true}, {"melee", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.damage) + " " + std::to_string(c.combo));
        // Emptied for each case, so that the size check below counts the shakes of this one hit.
        cam->shakes.clear();
        HitInfo hit;
        hit.kind = c.kind;
        hit.damage = c.damage;
        hit.combo_index = c.combo;
        EXPECT_EQ(JuiceFx::is_strong(hit), c.strong);
        Node2D* enemy = body_at(r, {40, 40});
        JuiceFx::on_enemy_hit(enemy, hit);
        ASSERT_EQ(cam->shakes.size(), 1u);
        EXPECT_FLOAT_EQ(cam->shakes[0].first, c.strong ? 1.8f : 0.9f);
        // No frame runs between cases, and splatters of earlier hits may still be in the room. The
        // last one belongs to the current hit.
        auto splats = children_of<PaintSplatter>(r);
        ASSERT_FALSE(splats.empty());
        EXPECT_EQ(splats.back()->drops().size(), c.strong ? 11u : 6u);
    }
    // Read after the loop, whose last case is a light hit. The duration is in seconds, about 42
    // ms.
    EXPECT_NEAR(JuiceFx::ensure_hit_stop(r)->last_duration(), 0.042, 1e-9);
}

// The first call exceeds both limits: strength 6.0 is cut to 4.5 and duration 0.5 to 0.24. The
// second gives no duration and gets the default of 0.12.
TEST_F(JuiceFxTest, ShakeIsClampedAndSkippedUnderReducedMotion) {
    auto* cam = world->add<FakeCamera>();
    JuiceFx::shake(world, 6.0f, 0.5f);
    JuiceFx::shake(world, 1.0f);
    ASSERT_EQ(cam->shakes.size(), 2u);
    EXPECT_FLOAT_EQ(cam->shakes[0].first, 4.5f);
    EXPECT_FLOAT_EQ(cam->shakes[0].second, 0.24f);
    EXPECT_FLOAT_EQ(cam->shakes[1].second, 0.12f);

    settings->set_reduce_motion(true);
    JuiceFx::shake(world, 2.0f);
    // Still the two shakes from before the switch; the third call added none.
    EXPECT_EQ(cam->shakes.size(), 2u);
    EXPECT_FALSE(JuiceFx::hit_stop(world, 0.05));
    EXPECT_FALSE(JuiceFx::screen_flash(world));
    // Splatters still come, drawn still.
    Node2D* enemy = body_at(room({0, 0}), {10, 10});
    // The splatter is hosted by the enemy's parent, which is why the count below looks in the room
    // and not under the enemy.
    JuiceFx::on_enemy_died(enemy, Color::white());
    EXPECT_EQ(children_of<PaintSplatter>(enemy->parent()).size(), 1u);
}

// Two deaths in the first room must share one layer holding two stains, while a death in the
// second room starts a layer of its own with one.
TEST_F(JuiceFxTest, StainLayersAreSharedWithinARoomOnly) {
    Node2D* a = room({0, 0});
    Node2D* b = room({640, 0});
    JuiceFx::on_enemy_died(body_at(a, {10, 10}), Color::white());
    JuiceFx::on_enemy_died(body_at(a, {30, 10}), Color::white());
    JuiceFx::on_enemy_died(body_at(b, {700, 10}), Color::white());
    ASSERT_EQ(children_of<PaintStainLayer>(a).size(), 1u);
    ASSERT_EQ(children_of<PaintStainLayer>(b).size(), 1u);
    EXPECT_EQ(children_of<PaintStainLayer>(a)[0]->stain_count(), 2);  // no probe: one stain each
    EXPECT_EQ(children_of<PaintStainLayer>(b)[0]->stain_count(), 1);
    // Asking from a child of the room finds the layer already there instead of making another.
    EXPECT_EQ(JuiceFx::ensure_stain_layer(a->child(0)), children_of<PaintStainLayer>(a)[0]);
}

// The enemy's local position here is (230, 290). An effect that took the world point for a local
// one would land at (10230, -5710), an error that a room at the origin would hide.
TEST_F(JuiceFxTest, EffectsShowAtTheEnemyInARoomFarFromTheOrigin) {
    const Vec2 at{5230.0f, -2710.0f};
    Node2D* far = room({5000.0f, -3000.0f});
    far->set_scale({1.0f, 1.0f});
    Node2D* enemy = body_at(far, at);
    HitInfo hit;
    hit.direction = -1.0f;
    JuiceFx::on_enemy_hit(enemy, hit);
    // The empty argument passes no probe for solid cells, and the final true marks a boss, which
    // gives three bursts instead of one.
    JuiceFx::on_enemy_died(enemy, Color::white(), {}, true);

    auto splats = children_of<PaintSplatter>(far);
    ASSERT_EQ(splats.size(), 2u);
    for (PaintSplatter* s : splats) EXPECT_LT(s->global_position().distance_to(at), 0.01f);
    auto sparks = children_of<ImpactSpark>(far);
    ASSERT_EQ(sparks.size(), 4u);  // the hit, and three bursts of a boss
    EXPECT_EQ(sparks[0]->mode, ImpactSpark::Mode::HIT);
    // 6 px toward the side the hit came from.
    const Vec2 d = Vec2{-1.0f, -0.35f}.normalized();
    // The normalized x is about -0.944, so the spark sits about 5.66 px to the right of the enemy.
    // The vertical part of the direction is left out of the shift.
    EXPECT_LT(sparks[0]->global_position().distance_to(at - Vec2{d.x * 6.0f, 0.0f}), 0.01f);
    const Vec2 offsets[] = {{-14, 0}, {0, -5}, {14, 0}};
    // Index 0 is the hit's spark, so the bursts start at 1, in order from left to right.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sparks[static_cast<size_t>(i + 1)]->mode, ImpactSpark::Mode::BURST);
        EXPECT_LT(sparks[static_cast<size_t>(i + 1)]->global_position().distance_to(at + offsets[i]), 0.01f);
    }
    // A hit with no direction sprays to the right and slightly up.
    Node2D* other = body_at(far, at);
    HitInfo still;
    still.direction = 0.0f;
    JuiceFx::on_enemy_hit(other, still);
    // The newest splatter is the one from the hit without direction. As an example, (1, -0.35)
    // normalized is about (0.944, -0.330), which meets both bounds; y is negative upward.
    const Vec2 dir = children_of<PaintSplatter>(far).back()->direction;
    EXPECT_GT(dir.x, 0.9f);
    EXPECT_LT(dir.y, 0.0f);
}

TEST_F(JuiceFxTest, NothingIsSpawnedForNodesWithoutAPlace) {
    // Lives on the stack and never joins a tree, so it has no parent to host an effect and no
    // services to reach. The calls below must return quietly for it, as they must for null.
    Node2D loose("Suelto");
    HitInfo hit;
    JuiceFx::on_enemy_hit(&loose, hit);
    JuiceFx::on_enemy_died(nullptr, Color::white());
    JuiceFx::on_projectile_impact(&loose, {}, {}, 0);
    JuiceFx::on_pickup_collected(nullptr, Color::white());
    EXPECT_EQ(loose.child_count(), 0u);
    EXPECT_EQ(JuiceFx::attach_enemy(nullptr), nullptr);
    EXPECT_EQ(JuiceFx::ensure_stain_layer(&loose), nullptr);
    EXPECT_EQ(JuiceFx::ensure_hit_stop(&loose), nullptr);
    EXPECT_FALSE(JuiceFx::screen_flash(world));  // no post-process in this level
}

TEST_F(JuiceFxTest, WallImpactsUseTheLevelColourAndAnUnclampedScale) {
    Node2D* r = room({100, 0});
    Node2D* shot = body_at(r, {150, 20}, "Shot");
    // The impact point differs from the shot's own position by 10 px, so the last check shows
    // which of the two is used. The zero vector gives no direction, and the spark then faces left.
    // Level 3 selects both the colour and the scale of 1.85.
    JuiceFx::on_projectile_impact(shot, {160, 20}, {0, 0}, 3);
    auto sparks = children_of<ImpactSpark>(r);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_TRUE(sparks[0]->color.is_equal_approx(Color::from_rgba8(0xff, 0xf0, 0xa0)));
    EXPECT_FLOAT_EQ(sparks[0]->scale_factor, 1.85f);
    EXPECT_EQ(sparks[0]->direction, Vec2(-1.0f, 0.0f));
    EXPECT_LT(sparks[0]->global_position().distance_to({160, 20}), 0.01f);
}

// The body reports 80 by 30. The shadow comes out 52 wide, narrower than the body, and its half
// height is 30 / 2 = 15.
TEST_F(JuiceFxTest, AttachedChildrenAreMadeOnceAndTakeTheBodySize) {
    struct Body : Node2D, ShadowBody {
        Vec2 shadow_size() const override { return {80.0f, 30.0f}; }
    };
    auto* enemy = world->add<Body>();
    GroundShadow* shadow = JuiceFx::attach_enemy(enemy);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(JuiceFx::attach_enemy(enemy), shadow);
    EXPECT_FLOAT_EQ(shadow->shadow_width, 52.0f);
    EXPECT_FLOAT_EQ(shadow->half_height, 15.0f);
    PickupAura* aura = JuiceFx::attach_pickup_aura(enemy, Color::white(), 13.0f);
    // A repeated call hands back the first aura and leaves its radius at 13, although this call
    // asks for another colour and names no radius.
    EXPECT_EQ(JuiceFx::attach_pickup_aura(enemy, Color::black()), aura);
    EXPECT_FLOAT_EQ(aura->base_radius, 13.0f);
}

TEST_F(JuiceFxTest, APickupsAuraIsRingedInItsInkEvenWhenInkedAfterward) {
    const Color ink = Color::from_rgba8(0xf2, 0xea, 0xd8);
    auto* plain = world->add<Node2D>("Plain");
    PickupAura* bare = JuiceFx::attach_pickup_aura(plain, Color::white(), 8.0f);
    // The room inks what it placed once it is built, after the pickup made its aura.
    auto* drop = world->add<Node2D>("Drop");
    PickupAura* aura = JuiceFx::attach_pickup_aura(drop, Color::white(), 8.0f);
    // Zero alpha stands for no ring, the state before the node has an outline.
    EXPECT_EQ(aura->ring_ink.a, 0.0f);
    drop->set_outline(ink, 1.5f);
    // The aura takes up the outline while the tree is stepped, so one frame must pass before its
    // ring can be compared.
    frames(1);
    EXPECT_EQ(aura->ring_ink, ink);
    EXPECT_EQ(bare->ring_ink.a, 0.0f) << "no outline, no ring";
}

// The padding is 6 px on each side: 10 by 8 grows to 22 by 20, starting at (-6, -6). The offset
// moves back by the same 6, from (2, 3) to (-4, -3), so the texture's first pixel is still drawn
// at -4 + 6 = 2 and -3 + 6 = 3.
TEST_F(JuiceFxTest, OutlinePadWidensTheRegionAndKeepsThePicture) {
    Sprite2D sprite;
    JuiceFx::pad_sprite_for_outline(&sprite);  // no texture: nothing
    EXPECT_FALSE(sprite.has_region());
    sprite.set_texture(Texture::filled(10, 8, Color::white()));
    sprite.set_offset({2, 3});
    JuiceFx::pad_sprite_for_outline(&sprite);
    ASSERT_TRUE(sprite.has_region());
    EXPECT_EQ(sprite.region().position, Vec2(-6, -6));
    EXPECT_EQ(sprite.region().size, Vec2(22, 20));
    EXPECT_EQ(sprite.offset(), Vec2(-4, -3));
}

}  // namespace
}  // namespace kelvo
