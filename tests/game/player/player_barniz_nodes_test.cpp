// The three varnishes a painting may carry in an effect node: the same result with the node as
// without it, and never twice.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "game/cuadros/coloso_fresco/barniz_temple_cal.h"
#include "game/cuadros/coloso_fresco/register_coloso_fresco.h"
#include "game/cuadros/dorada/barniz_pan_de_oro.h"
#include "game/cuadros/dorada/register_dorada.h"
#include "game/cuadros/puntillista/barniz_pulso_luz.h"
#include "game/cuadros/puntillista/register_puntillista.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

class BarnizNodes : public HeroFixture {
protected:
    void ready_hero(const std::vector<std::string>& barnices) {
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR), PlayerTuning::packaged(), barnices);
        ASSERT_TRUE(settle());
    }
};

TEST_F(BarnizNodes, PulsoLuzNodeRaisesOnceAndNeverLowers) {
    ready_hero({"pulso_luz"});
    ASSERT_EQ(hero->max_health(), 9);
    // A room that adds the node to a hero already raised leaves it at 9.
    BarnizPulsoLuz* node = BarnizPulsoLuz::attach_to(*hero);
    step(3);
    EXPECT_TRUE(node->applied);
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(BarnizPulsoLuz::attach_to(*hero), node) << "at most one";

    // Unequipped: the hero lowers it and clears `applied`; equipped again: the node raises it.
    hero->unequip_barniz("pulso_luz");
    EXPECT_FALSE(node->applied);
    EXPECT_EQ(hero->max_health(), 8);
    hero->health = 4;
    hero->equip_barniz("pulso_luz");
    EXPECT_EQ(hero->max_health(), 8) << "left to the node";
    step();
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 5);
    EXPECT_EQ(PlayerTuning::packaged()->max_health, 8);
}

TEST_F(BarnizNodes, PulsoLuzNodeOnAHeroEnteringTheLevel) {
    build(flat_room());
    auto p = std::make_unique<Player>();
    p->tuning = PlayerTuning::packaged();
    auto si = std::make_unique<ScriptedInput>();
    in = si.get();
    p->input = std::move(si);
    p->equip_barniz("pulso_luz");
    p->add<BarnizPulsoLuz>();
    hero = level->add_child(std::move(p));
    int last_max = 0;
    hero->health_changed.connect([&](int, int m) { last_max = m; });
    step(2);
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 9);
}

TEST_F(BarnizNodes, PanDeOroDrainsTheDashCooldownOnce) {
    // 0.43 s at 1.33 times the rate: the next dash is possible 20 steps after the first, with the
    // node or without; both at once would allow it after 16.
    for (bool with_node : {false, true}) {
        for (const auto& [wait, again] : {std::pair{19, false}, std::pair{20, true}}) {
            reset();
            ready_hero({"pan_de_oro"});
            if (with_node) BarnizPanDeOro::attach_to(*hero);
            in->tap("dash");
            step();
            step(wait - 1);
            in->tap("dash");
            step();
            EXPECT_EQ(dashes, again ? 2 : 1) << (with_node ? "node, " : "hero, ") << wait;
        }
    }
}

TEST_F(BarnizNodes, PanDeOroRegainsPaintEveryFourSeconds) {
    for (bool with_node : {false, true}) {
        reset();
        ready_hero({"pan_de_oro"});
        if (with_node) BarnizPanDeOro::attach_to(*hero);
        hero->grant_pigment("lavado");
        hero->set_paint("lavado", 26);
        step(239);
        EXPECT_EQ(hero->paint_of("lavado"), 26) << with_node;
        step();
        EXPECT_EQ(hero->paint_of("lavado"), 27) << with_node;
        step(240);
        EXPECT_EQ(hero->paint_of("lavado"), 28) << with_node;
        // Full: nothing to regain and the count stays at zero.
        step(300);
        EXPECT_EQ(hero->paint_of("lavado"), 28);
        hero->set_paint("lavado", 27);
        step(239);
        EXPECT_EQ(hero->paint_of("lavado"), 27) << "the count started again from zero";
        step();
        EXPECT_EQ(hero->paint_of("lavado"), 28);
    }
}

TEST_F(BarnizNodes, TempleCalNodeAddsChargeOnlyWhileHoldingShoot) {
    ready_hero({"temple_cal"});
    BarnizTempleCal::attach_to(*hero);
    int charged_shots = 0;
    hero->shot_fired.connect([&](int level) { charged_shots += level > 0 ? 1 : 0; });
    in->hold("shoot");
    step();
    ASSERT_TRUE(hero->charging);
    hero->charge_t = 0.0f;
    step(60);
    // The paint gun's own rate plus the node's share, and not the hero's share on top of it.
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

TEST_F(BarnizNodes, WithoutItsNodeTheHeroAddsTheChargeShareItself) {
    struct Case {
        std::vector<std::string> barnices;
        float charge_after_one_second;
    };
    const Case cases[] = {
        {{}, 1.0f},
        {{"temple_cal"}, 1.25f},
        {{"carga_rapida"}, 1.25f},
        {{"temple_cal", "carga_rapida"}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barnices.empty() ? std::string("ninguno")
                                        : c.barnices.front() + " +" + std::to_string(c.barnices.size() - 1));
        reset();
        ready_hero(c.barnices);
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

TEST_F(BarnizNodes, RegisteredByTheirPaintings) {
    ClassRegistry r;
    register_coloso_fresco(r);
    register_puntillista(r);
    register_dorada(r);
    for (const char* id : {BarnizTempleCal::CLASS_ID, BarnizPulsoLuz::CLASS_ID, BarnizPanDeOro::CLASS_ID}) {
        std::unique_ptr<Node> n = r.create(id);
        ASSERT_TRUE(n) << id;
    }
    EXPECT_EQ(r.create(BarnizPulsoLuz::CLASS_ID)->name(), Player::PULSO_LUZ_NODE);
}

}  // namespace
}  // namespace kelvo::test
