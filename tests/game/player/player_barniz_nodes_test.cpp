// Every varnish is carried by an effect node: equipping makes the node (through the catalogue's
// class and the game's class registry), a painting attaching it again adds nothing, and each effect
// applies only while its varnish is equipped.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal.h"
#include "game/cuadros/dorada/mechanics/barniz_pan_de_oro.h"
#include "game/cuadros/puntillista/mechanics/barniz_pulso_luz.h"
#include "game/records/barniz_catalog.h"
#include "game/weapons/projectile.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// The tests equip varnishes on a hero in a flat room and check both the nodes it carries and what
// they change: health, cool-down, paint, charge, shots and drops. Equipping leads to a child node
// that effect_of finds by id, and unequipping turns that node inactive without removing it. Timed
// effects are measured by counting steps, 60 to the second. ready_hero does not reset the fixture,
// so tests that build more than one scene call reset first.
class BarnizNodes : public HeroFixture {
protected:
    void ready_hero(const std::vector<std::string>& barnices) {
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR), game->player_tuning(), barnices);
        ASSERT_TRUE(settle());
    }
    // Counts inactive nodes as well, so the number does not fall when a varnish is unequipped.
    int effect_children() const {
        int n = 0;
        for (const auto& c : hero->children()) n += dynamic_cast<BarnizNode*>(c.get()) ? 1 : 0;
        return n;
    }
};

TEST_F(BarnizNodes, EquippingMakesTheEffectNodeOnceAndAttachingAgainFindsIt) {
    ready_hero({"pulso_luz", "temple_cal", "carga_rapida"});
    EXPECT_EQ(effect_children(), 3);
    BarnizNode* pulso = hero->effect_of("pulso_luz");
    ASSERT_NE(pulso, nullptr);
    EXPECT_NE(dynamic_cast<BarnizPulsoLuz*>(pulso), nullptr);
    EXPECT_EQ(BarnizNode::attach_to<BarnizPulsoLuz>(*hero), pulso) << "at most one per varnish";
    EXPECT_EQ(effect_children(), 3);
    // A sketch rescued later equips through the same path; an unequipped varnish keeps its node.
    hero->unequip_barniz("carga_rapida");
    hero->equip_barniz("pan_de_oro");
    EXPECT_NE(dynamic_cast<BarnizPanDeOro*>(hero->effect_of("pan_de_oro")), nullptr);
    // The three from the start, carga_rapida's inactive node among them, plus the new one.
    EXPECT_EQ(effect_children(), 4);
    EXPECT_FALSE(hero->effect_of("carga_rapida")->active());
}

// The varnish adds 1 to the record's 8. Unequipping cuts health from 9 to 8, and equipping at 4
// heals by the same 1 that the maximum gains, not up to full.
TEST_F(BarnizNodes, PulsoLuzRaisesTheMaximumWhileEquipped) {
    ready_hero({"pulso_luz"});
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 9);

    // Unequipped: the maximum comes down and health stays within it; equipped again: the rise heals.
    hero->unequip_barniz("pulso_luz");
    EXPECT_EQ(hero->max_health(), 8);
    EXPECT_EQ(hero->health, 8);
    hero->health = 4;
    hero->equip_barniz("pulso_luz");
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 5);
    EXPECT_EQ(game->player_tuning()->max_health, 8) << "the packaged record is never written";
}

// Builds the hero by hand instead of calling spawn, because the varnish and its node must both be
// there before the hero joins the level. A maximum of 9 rather than 10 shows that the bonus was
// counted once.
TEST_F(BarnizNodes, PulsoLuzOnAHeroEnteringTheLevelWithItsNodeAlreadyAttached) {
    build(flat_room());
    auto p = std::make_unique<Player>();
    p->tuning = game->player_tuning();
    // The raw pointer is taken before the move, since the hero owns the input afterwards and the
    // test still has to script it.
    auto si = std::make_unique<ScriptedInput>();
    in = si.get();
    p->input = std::move(si);
    p->equip_barniz("pulso_luz");
    p->add<BarnizPulsoLuz>();
    hero = level->add_child(std::move(p));
    step(2);
    EXPECT_EQ(effect_children(), 1);
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 9);
}

TEST_F(BarnizNodes, PanDeOroDrainsTheDashCooldown) {
    // 0.43 s at 1.33 times the rate: the next dash is possible 20 steps after the first.
    for (const auto& [wait, again] : {std::pair{19, false}, std::pair{20, true}}) {
        reset();
        ready_hero({"pan_de_oro"});
        in->tap("dash");
        step();
        // The first dash took one step, so wait - 1 more place the second press exactly wait steps
        // after it. The cool-down is 25.8 steps, divided by 1.33 about 19.4: 19 steps fall short
        // and 20 are enough.
        step(wait - 1);
        in->tap("dash");
        step();
        EXPECT_EQ(dashes, again ? 2 : 1) << wait;
    }
}

TEST_F(BarnizNodes, PanDeOroRegainsPaintEveryFourSeconds) {
    ready_hero({"pan_de_oro"});
    hero->grant_pigment("lavado");
    hero->set_paint("lavado", 26);
    // Four seconds are 240 steps, so 239 must give nothing and the next one a point.
    step(239);
    EXPECT_EQ(hero->paint_of("lavado"), 26);
    step();
    EXPECT_EQ(hero->paint_of("lavado"), 27);
    step(240);
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    // Full: nothing to regain and the count stays at zero.
    step(300);
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    // Had the 300 steps at full paint been counted, the next point would come early instead of
    // after another 240 steps.
    hero->set_paint("lavado", 27);
    step(239);
    EXPECT_EQ(hero->paint_of("lavado"), 27) << "the count started again from zero";
    step();
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    // Unequipped, the node stays but regains nothing.
    hero->unequip_barniz("pan_de_oro");
    hero->set_paint("lavado", 20);
    // Ten seconds, enough for two points if the node still acted.
    step(600);
    EXPECT_EQ(hero->paint_of("lavado"), 20);
}

TEST_F(BarnizNodes, TempleCalAddsChargeOnlyWhileHoldingShoot) {
    ready_hero({"temple_cal"});
    int charged_shots = 0;
    // The press itself fires a level 0 shot, which is left out so that only the charged release
    // counts.
    hero->shot_fired.connect([&](int level) { charged_shots += level > 0 ? 1 : 0; });
    in->hold("shoot");
    step();
    ASSERT_TRUE(hero->charging);
    // Drops what the first step added, so that the next 60 steps measure exactly one second of
    // charge.
    hero->charge_t = 0.0f;
    step(60);
    EXPECT_NEAR(hero->charge_t, 1.25f, 1e-3f);
    in->release("shoot");
    step();
    EXPECT_EQ(hero->charge_t, 0.0f);
    EXPECT_EQ(charged_shots, 1);
    step(10);
    EXPECT_EQ(hero->charge_t, 0.0f) << "nothing is added while shoot is up";
    hero->unequip_barniz("temple_cal");
    in->hold("shoot");
    step();
    hero->charge_t = 0.0f;
    step(60);
    EXPECT_NEAR(hero->charge_t, 1.0f, 1e-3f);
}

// Each varnish adds 0.25 to a rate of 1. Two together give 1.5 and not 1.25 times 1.25, about
// 1.56, and the tolerance is tight enough to tell these apart. Attaching a node again must not add
// its share twice.
TEST_F(BarnizNodes, ChargeRateSharesAddUpOnce) {
    struct Case {
        std::vector<std::string> barnices;
        bool attach_again;
        float charge_after_one_second;
    };
    const Case cases[] = {
        {{}, false, 1.0f},
        {{"temple_cal"}, false, 1.25f},
        {{"temple_cal"}, true, 1.25f},
        {{"carga_rapida"}, false, 1.25f},
        {{"temple_cal", "carga_rapida"}, false, 1.5f},
    };
    for (const Case& c : cases) {
        // front() must not be called on an empty list, so the case without varnishes gets a label
        // of its own.
        SCOPED_TRACE(c.barnices.empty() ? std::string("ninguno")
                                        : c.barnices.front() + " +" + std::to_string(c.barnices.size() - 1));
        reset();
        ready_hero(c.barnices);
        if (c.attach_again) BarnizNode::attach_to<BarnizTempleCal>(*hero);
        in->hold("shoot");
        step();
        ASSERT_TRUE(hero->charging);
        hero->charge_t = 0.0f;
        step(60);
        EXPECT_NEAR(hero->charge_t, c.charge_after_one_second, 1e-3f);
        in->release("shoot");
        step();
    }
}

// Makes each row's class straight from the registry, then equips the same id on a hero, and
// compares the two. A row whose class is not registered, or whose class answers to another id,
// fails here.
TEST_F(BarnizNodes, EveryVarnishIsANodeOfTheClassItsRowNames) {
    // A varnish added to or removed from the catalogue changes this number.
    ASSERT_EQ(BarnizCatalog::items().size(), 15u);
    for (const BarnizInfo& row : BarnizCatalog::items()) {
        SCOPED_TRACE(row.id);
        ASSERT_FALSE(row.effect_class.empty());
        std::unique_ptr<BarnizNode> made = classes.create_as<BarnizNode>(std::string(row.effect_class));
        ASSERT_TRUE(made) << row.effect_class;
        EXPECT_EQ(made->barniz_id(), row.id);
        // Equipped alone, the hero carries exactly that node, and it acts.
        reset();
        ready_hero({std::string(row.id)});
        EXPECT_EQ(effect_children(), 1);
        BarnizNode* node = hero->effect_of(row.id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->name(), made->name());
        EXPECT_TRUE(node->active());
        EXPECT_EQ(node->player(), hero);
    }
    // An unknown id gives an empty class name instead of failing.
    EXPECT_EQ(BarnizCatalog::effect_class("no_existe"), "");
}

// The last row equips two varnishes together, so it checks their combined answers and not which of
// them gives which.
TEST_F(BarnizNodes, TheReachAndLootVarnishesAnswerForTheHero) {
    struct Case {
        std::vector<std::string> barnices;
        float lifespan_scale;
        float life_luck;
        float paint_luck;
        bool pulls;
    };
    const Case cases[] = {
        {{}, 1.0f, 0.0f, 0.0f, false},
        {{"esquirla_larga"}, 1.15f, 0.0f, 0.0f, false},
        {{"pulso_fauve"}, 1.0f, 0.1f, 0.0f, false},
        {{"aureola_calida", "iman_gotas"}, 1.0f, 0.0f, 0.15f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barnices.empty() ? std::string("ninguno") : c.barnices.front());
        reset();
        ready_hero(c.barnices);
        EXPECT_FLOAT_EQ(hero->life_drop_luck(), c.life_luck);
        EXPECT_FLOAT_EQ(hero->paint_drop_luck(), c.paint_luck);
        EXPECT_EQ(hero->pulls_drops(), c.pulls);
        in->tap("shoot");
        step();
        // One shot has been fired in this scene, so the last Projectile found is that one. Its
        // lifespan is checked while the varnishes are still equipped.
        const Projectile* shot = nullptr;
        for (const auto& n : level->children())
            if (auto* p = dynamic_cast<const Projectile*>(n.get())) shot = p;
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->lifespan, game->player_tuning()->shot_lifetime * c.lifespan_scale);
        // Unequipped, the node stays and its effect goes.
        for (const std::string& id : c.barnices) hero->unequip_barniz(id);
        EXPECT_EQ(hero->life_drop_luck(), 0.0f);
        EXPECT_EQ(hero->paint_drop_luck(), 0.0f);
        EXPECT_FALSE(hero->pulls_drops());
    }
}

}  // namespace
}  // namespace kelvo::test
