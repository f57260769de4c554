// Pigments and paint, capa pieces, varnish slots, the saved progress, and the maximum-health bonus.

#include <gtest/gtest.h>

#include "game/core/game_state.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// Builds the hero by hand instead of calling spawn, so that saved progress is in place before the
// hero joins the level.
class Loadout : public HeroFixture {
protected:
    std::vector<std::string> switched;
    // The raw input pointer is taken before its owner is moved into the player. The signal is
    // connected after loading, so switched records no pigment change that load_progress itself
    // might make.
    void ready_hero(const GameState* gs = nullptr) {
        build(flat_room());
        auto p = std::make_unique<Player>();
        p->tuning = game->player_tuning();
        auto si = std::make_unique<ScriptedInput>();
        in = si.get();
        p->input = std::move(si);
        // Must follow the tuning assignment: with "pulso_luz" the hero ends up with a tuning
        // record of its own, and assigning the shared one afterwards would overwrite it.
        if (gs) p->load_progress(*gs);
        p->set_position(standing(300, FLAT_FLOOR));
        hero = level->add_child(std::move(p));
        hero->pigment_changed.connect([this](const std::string& id) { switched.push_back(id); });
        ASSERT_TRUE(settle());
    }
};

TEST_F(Loadout, ProgressGivesFullPigmentsAndSwitchingCycles) {
    GameState gs;
    gs.pigments = {"lavado", "trazo_carbon"};
    ready_hero(&gs);
    EXPECT_EQ(hero->pigments, (std::vector<std::string>{"base", "lavado", "trazo_carbon"}));
    EXPECT_EQ(hero->current_pigment, "base");
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    EXPECT_EQ(hero->paint_of("trazo_carbon"), 28);
    // Starting on base, three presses visit the other two pigments and wrap back to base.
    for (const char* want : {"lavado", "trazo_carbon", "base"}) {
        in->tap("weapon_next");
        step(2);
        EXPECT_EQ(hero->current_pigment, want);
    }
    // Base is the first entry, so one press back wraps to the last.
    in->tap("weapon_prev");
    step();
    EXPECT_EQ(hero->current_pigment, "trazo_carbon");
    EXPECT_EQ(switched, (std::vector<std::string>{"lavado", "trazo_carbon", "base", "trazo_carbon"}));
}

TEST_F(Loadout, PaintGoesToTheCurrentOrTheEmptiestPigment) {
    ready_hero();
    // add_paint returns the amount actually taken, and base takes none.
    EXPECT_EQ(hero->add_paint(5), 0) << "only base owned";
    in->tap("weapon_next");
    step();
    EXPECT_EQ(hero->current_pigment, "base");

    hero->grant_pigment("lavado");
    hero->grant_pigment("trazo_carbon");
    EXPECT_EQ(hero->current_pigment, "base") << "granting does not select";
    hero->set_paint("lavado", 20);
    hero->set_paint("trazo_carbon", 12);
    // Base is current, so the paint goes to the emptiest pigment: 12 against 20 picks
    // "trazo_carbon", which rises to 16.
    EXPECT_EQ(hero->add_paint(4), 4);
    EXPECT_EQ(hero->paint_of("trazo_carbon"), 16);
    // set_paint clamps to 0..28: 40 becomes 28, and -3 below becomes 0.
    hero->set_paint("lavado", 40);
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    hero->set_paint("trazo_carbon", -3);
    EXPECT_EQ(hero->paint_of("trazo_carbon"), 0);
    // "lavado" is still at 28 from the clamp, so now both are full and nothing can be taken.
    hero->set_paint("trazo_carbon", 28);
    EXPECT_EQ(hero->add_paint(4), 0);
    EXPECT_FALSE(hero->needs_paint());
    // With a pigment current, paint goes to it alone, even when full.
    hero->set_paint("trazo_carbon", 10);
    hero->set_pigment("lavado");
    EXPECT_EQ(hero->add_paint(3), 0);
    EXPECT_EQ(hero->paint_of("trazo_carbon"), 10);
    // Granting an owned pigment refills it and keeps the current one.
    hero->set_paint("lavado", 1);
    hero->grant_pigment("lavado");
    EXPECT_EQ(hero->paint_of("lavado"), 28);
    EXPECT_EQ(hero->current_pigment, "lavado");
}

TEST_F(Loadout, ThreeVarnishSlots) {
    ready_hero();
    // The repeated "marea_serena" uses no slot, so "grafito_firme" gets the third one and
    // "carga_rapida" finds none free.
    for (const char* id : {"marea_serena", "tinta_viva", "marea_serena", "grafito_firme", "carga_rapida"}) hero->equip_barniz(id);
    EXPECT_EQ(hero->barnices, (std::vector<std::string>{"marea_serena", "tinta_viva", "grafito_firme"}));
    GameState gs;
    gs.barnices_equipped = {"", "punto_fino", "punto_fino", "iman_gotas", "pulso_fauve", "bruma_protectora"};
    // Syncing replaces the earlier three. The empty id and the repeat are skipped without costing
    // a slot, and the list is cut after three.
    hero->sync_barnices_from_state(gs);
    EXPECT_EQ(hero->barnices, (std::vector<std::string>{"punto_fino", "iman_gotas", "pulso_fauve"}));
}

TEST_F(Loadout, PulsoLuzRaisesTheMaximumOnAPrivateRecord) {
    GameState gs;
    gs.barnices_equipped = {"pulso_luz"};
    ready_hero(&gs);
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 9);
    EXPECT_NE(hero->tuning.get(), game->player_tuning().get());
    EXPECT_EQ(game->player_tuning()->max_health, 8) << "the packaged record is never written";

    // Removing the varnish at 9 of 9 leaves 8 of 8. Equipping it at 5 of 8 gives 6 of 9, because
    // the added point arrives filled.
    hero->unequip_barniz("pulso_luz");
    EXPECT_EQ(hero->max_health(), 8);
    EXPECT_EQ(hero->health, 8);
    hero->health = 5;
    hero->equip_barniz("pulso_luz");
    EXPECT_EQ(hero->max_health(), 9);
    EXPECT_EQ(hero->health, 6);
    gs.barnices_equipped.clear();
    // An empty saved list takes the varnish off, and its bonus goes with it.
    hero->sync_barnices_from_state(gs);
    EXPECT_EQ(hero->max_health(), 8);
}

TEST_F(Loadout, CapaPiecesFromProgressAndGrantedInPlay) {
    GameState gs;
    gs.capa_pieces = {"impasto_cabeza", "", "impasto_cabeza"};
    gs.capa_veladura = true;
    ready_hero(&gs);
    // The empty and repeated ids are dropped, and the capa_veladura flag alone adds
    // "veladura_piernas" after the listed pieces.
    EXPECT_EQ(hero->capa_pieces, (std::vector<std::string>{"impasto_cabeza", "veladura_piernas"}));
    EXPECT_TRUE(hero->air_dash_enabled);
    EXPECT_EQ(hero->max_air_dashes(), 1);

    reset();
    ready_hero();
    EXPECT_FALSE(hero->can_air_dash());
    hero->grant_capa_piece("veladura_piernas");
    EXPECT_TRUE(hero->has_capa_piece("veladura_piernas"));
    // Granted on the floor: the air dash is there on the very next jump.
    in->tap("jump");
    // Five steps into the jump the hero is airborne, so the dash that follows has to be an air
    // dash.
    step(5);
    in->tap("dash");
    step();
    EXPECT_EQ(hero->state, Player::State::DASH);
}

}  // namespace
}  // namespace kelvo::test
