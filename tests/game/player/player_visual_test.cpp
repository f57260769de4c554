// The hero's drawing: the sprite key of each state, the shooting pose, the suit colour, the
// deformations and the invulnerability blink, with and without reduced motion.

#include <gtest/gtest.h>

#include <set>

#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "game/player/player_visual.h"
#include "game/records/pigment_colors.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// Steps the real hero through scripted input and reads back from its drawing what would be shown:
// the sprite key, the material's parameters, the alphas and the body's scale. Each test calls
// ready_hero, which rebuilds the room, settles the hero on the floor and caches `vis`; a second
// call replaces that pointer along with the hero. From there a test taps a key or changes a field
// of the hero, steps, and reads `vis`, because such changes reach the drawing on a step.
class Visual : public HeroFixture {
protected:
    PlayerVisual* vis = nullptr;
    void ready_hero(bool calm = false) {
        reset();
        if (calm) {
            // A Settings service already in the tree is reused, so a second call does not add
            // another.
            auto* s = tree.service_as<Settings>(Settings::NAME);
            if (!s) s = tree.add_service(std::make_unique<Settings>());
            s->autosave = false;
            // Set before the hero is built, so its drawing starts out calm; a change while it is
            // in the tree has its own test.
            s->reduce_motion = true;
        }
        build(flat_room());
        spawn(standing(300.0f, FLAT_FLOOR), game->player_tuning());
        ASSERT_TRUE(settle());
        step();
        vis = dynamic_cast<PlayerVisual*>(hero->visual.get());
        ASSERT_TRUE(vis);
    }
};

TEST_F(Visual, SpriteKeyFollowsTheHero) {
    ready_hero();
    EXPECT_EQ(vis->current_key, "heroe_extra/idle");
    ASSERT_TRUE(vis->sprite && vis->sprite->texture());

    in->tap("shoot");
    step();
    EXPECT_EQ(vis->current_key, "heroe/shoot");
    // With the step of the tap this makes 9 steps, 9/60 = 0.15 s, the last at which the pose must
    // still hold.
    step(8);
    EXPECT_EQ(vis->current_key, "heroe/shoot") << "held 0.15 s";
    step(2);
    EXPECT_EQ(vis->current_key, "heroe_extra/idle");

    in->tap("melee");
    step();
    EXPECT_EQ(vis->current_key, "heroe/slash1");
    step(40);

    in->hold("move_right");
    step(10);
    // rfind at position 0 is a prefix test. It accepts both "heroe/" and "heroe_extra/", so the
    // next check has to rule out idle.
    EXPECT_EQ(vis->current_key.rfind("heroe", 0), 0u);
    EXPECT_NE(vis->current_key, "heroe_extra/idle") << "a running frame";
    in->release("move_right");
    step(30);

    in->hold("jump");
    // Three steps take him off the floor, which makes the same melee key give the spin instead of
    // "heroe/slash1".
    step(3);
    EXPECT_EQ(vis->current_key, "heroe/jump");
    in->tap("melee");
    step();
    EXPECT_EQ(vis->current_key, "heroe/slash3") << "the air spin";
    in->release("jump");
    step(60);

    in->tap("dash");
    step();
    EXPECT_EQ(vis->current_key, "heroe/dash");
    step(5);
    EXPECT_GT(vis->afterimage_count(), 0u);
}

TEST_F(Visual, SuitTakesTheHeldPigmentsColour) {
    ready_hero();
    EXPECT_EQ(vis->current_pigment, "base");
    hero->grant_pigment("lavado");
    hero->set_pigment("lavado");
    step();
    EXPECT_EQ(vis->current_pigment, "lavado");
    const ShaderParam* p = vis->material_of_sprite()->param("tint_amount");
    ASSERT_TRUE(p);
    const ShaderParam* c = vis->material_of_sprite()->param("pigment_color");
    ASSERT_TRUE(c);
    // Read from the game's own table, so a change to that colour does not break the test.
    const Color want = game->pigment_colors().color_of("lavado");
    EXPECT_NEAR(c->v[0], want.r, 1e-4f);
    EXPECT_NEAR(c->v[2], want.b, 1e-4f);
}

TEST_F(Visual, OutlineAndBlinkTakeThePaintingsColours) {
    ready_hero();
    auto colour = [&](const char* name) {
        const ShaderParam* p = vis->material_of_sprite()->param(name);
        // A missing parameter reads as white, which matches neither `pale` nor `dark` below.
        return p ? Color{p->v[0], p->v[1], p->v[2], 1.0f} : Color::white();
    };
    EXPECT_EQ(colour("ink_color"), Player::DEFAULT_OUTLINE_INK);
    EXPECT_EQ(colour("blink_color"), Player::DEFAULT_BLINK_COLOR);
    // A pale ink on a dark painting, as the gallery has it, and a dark blink on a pale one.
    const Color pale = Color::from_rgba8(0xf2, 0xea, 0xd8);
    const Color dark = Color::from_rgba8(0x3a, 0x2c, 0x78);
    hero->outline_ink = pale;
    hero->blink_color = dark;
    step();
    EXPECT_EQ(colour("ink_color"), pale);
    EXPECT_EQ(colour("blink_color"), dark);
}

TEST_F(Visual, TheOutlineIsHeavierWhilePaleAndHeaviestInTheDodge) {
    ready_hero();
    auto ink = [&] { return vis->material_of_sprite()->param("ink_texels")->v[0]; };
    EXPECT_EQ(ink(), PlayerVisual::INK_TEXELS);
    ASSERT_TRUE(hero->take_damage(1, 100.0f));
    // A set keeps the distinct values, so the comparison after the loop proves both that the two
    // weights occur and that no weight between them does.
    std::set<float> blinking;
    for (int i = 0; i < 30; ++i) {
        step();
        blinking.insert(ink());
    }
    EXPECT_EQ(blinking, (std::set<float>{PlayerVisual::INK_TEXELS, PlayerVisual::BLINK_INK_TEXELS}));
    // With the loop that is 150 steps, 2.5 s, past the 1.2 s of invulnerability, so the dodge
    // below is not read in the middle of a blink.
    step(120);
    EXPECT_EQ(ink(), PlayerVisual::INK_TEXELS);
    // The dodge of "veladura_cuerpo": the body lets the painting through, the outline holds his shape.
    hero->grant_capa_piece("veladura_cuerpo");
    in->tap("dash");
    step();
    ASSERT_TRUE(hero->is_dodge_phasing());
    EXPECT_EQ(vis->body_alpha(), PlayerVisual::DODGE_BODY_ALPHA);
    EXPECT_EQ(ink(), PlayerVisual::DODGE_INK_TEXELS);
}

TEST_F(Visual, FollowsTheReducedMotionSettingWhileInTheTree) {
    auto* s = tree.add_service(std::make_unique<Settings>());
    s->autosave = false;
    ready_hero();
    EXPECT_FLOAT_EQ(vis->motion_amplitude(), 1.0f);
    s->set_reduce_motion(true);
    // There is no step in between: the setter itself must bring the change to the drawing.
    EXPECT_FLOAT_EQ(vis->motion_amplitude(), 0.3f);
}

TEST_F(Visual, BlinkAndDeformationsUnderReducedMotion) {
    // The normal pass comes first because ready_hero turns reduce_motion on but does not turn it
    // off.
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        ready_hero(calm);
        EXPECT_FLOAT_EQ(vis->motion_amplitude(), calm ? 0.3f : 1.0f);
        ASSERT_TRUE(hero->take_damage(1, 100.0f));
        // The blink swaps his look, never his opacity: a faded hero is lost against the painting.
        std::set<float> lights, alphas;
        for (int i = 0; i < 30; ++i) {
            step();
            if (!hero->is_invulnerable() || hero->is_dodge_phasing()) continue;
            lights.insert(vis->blink_light());
            // The two alphas multiply, so a fade in either one adds a second value to the set.
            alphas.insert(vis->modulate().a * vis->body_alpha());
        }
        EXPECT_EQ(alphas, (std::set<float>{1.0f}));
        if (calm)
            EXPECT_EQ(lights, (std::set<float>{PlayerVisual::CALM_BLINK_LIGHT}));
        else
            EXPECT_EQ(lights, (std::set<float>{0.0f, PlayerVisual::BLINK_LIGHT}));
        // A hard landing squashes the body, a third as much when calm.
        step(90);
        hero->place_at(Vec2{300.0f, 60.0f});
        step();
        float lowest = 1.0f;
        for (int i = 0; i < 60; ++i) {
            step();
            // Starting from 1, the minimum ignores any stretch and keeps the deepest squash.
            lowest = std::min(lowest, vis->body->scale().y);
        }
        // Normal motion expects a squash of 0.14 within 0.03, a height near 0.86; calm expects
        // 0.042 within 0.009, near 0.958. The tolerance shrinks too, so an unreduced squash fails
        // the calm pass.
        EXPECT_NEAR(1.0f - lowest, 0.14f * vis->motion_amplitude(), 0.03f * vis->motion_amplitude());
    }
}

}  // namespace
}  // namespace kelvo::test
