// The garden with the real hero: the light-pulse point across rooms and from the pause menu, a
// pond stone that sinks under the hero and carries it, and a slippery patch under a runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/cuadros/puntillista/enemies/dot_slip_patch.h"
#include "game/cuadros/puntillista/mechanics/barniz_pulso_luz.h"
#include "game/cuadros/puntillista/mechanics/dot_platform.h"
#include "game/cuadros/puntillista/mechanics/pond_stone.h"
#include "game/cuadros/puntillista/mechanics/puntillista_rooms.h"
#include "game/levels/level_room.h"
#include "game/props/boceto.h"
#include "tests/game/level_services_fakes.h"
#include "tests/game/player/hero_fixture.h"

namespace kelvo::test {
namespace {

class PuntillistaHero : public HeroFixture {
protected:
    // A garden room from rows, built for the hero and added to the level.
    LevelRoom* garden_room(const RoomRows& rows, const std::string& name = "sala_prueba.txt") {
        auto room = std::make_unique<LevelRoom>("SalaJardin");
        room->game = game;
        room->services = services;
        room->level_id = "puntillista";
        room->cuadro_def = game->cuadros().get_def("puntillista");
        room->setup(rows, name, hero);
        return level->add_child(std::move(room));
    }
    static RoomRows floor_rows() {
        RoomRows rows(14, "#......................................#");
        rows[12] = std::string(40, '#');
        rows[13] = std::string(40, '#');
        return rows;
    }
    std::shared_ptr<FakeLevelServices> services = std::make_shared<FakeLevelServices>();
    int pulse_nodes() const {
        int n = 0;
        for (const auto& c : hero->children()) n += dynamic_cast<BarnizPulsoLuz*>(c.get()) ? 1 : 0;
        return n;
    }
};

TEST_F(PuntillistaHero, TheLightPulseGivesOnePointOnEntryAcrossRoomsAndFromThePauseMenu) {
    struct Case {
        const char* name;
        bool equipped;
    };
    for (const Case& c : {Case{"equipped on entry", true}, Case{"equipped later", false}}) {
        SCOPED_TRACE(c.name);
        reset();
        spawn(standing(100, 192), game->player_tuning(),
              c.equipped ? std::vector<std::string>{"pulso_luz"} : std::vector<std::string>{});
        step();
        const int expected = c.equipped ? 9 : 8;
        EXPECT_EQ(hero->max_health(), expected) << "before the first room";
        for (int room = 0; room < 2; ++room) {
            LevelRoom* r = garden_room(floor_rows());
            step(2);
            EXPECT_EQ(pulse_nodes(), 1) << "one node, whoever made it";
            EXPECT_EQ(hero->max_health(), expected);
            EXPECT_EQ(hero->health, expected);
            r->queue_free();
            step();
        }
        // The pause menu equips and unequips through the hero.
        if (!c.equipped) hero->equip_barniz("pulso_luz");
        step();
        EXPECT_EQ(hero->max_health(), 9);
        EXPECT_EQ(hero->health, 9);
        hero->unequip_barniz("pulso_luz");
        step();
        EXPECT_EQ(hero->max_health(), 8);
        EXPECT_EQ(hero->health, 8);
        EXPECT_EQ(PuntillistaRoomMechanics::ensure_barniz_on(hero), PuntillistaRoomMechanics::ensure_barniz_on(hero));
        EXPECT_EQ(pulse_nodes(), 1);
        EXPECT_EQ(game->player_tuning()->max_health, 8) << "the packaged record is never written";
    }
    EXPECT_EQ(PuntillistaRoomMechanics::ensure_barniz_on(nullptr), nullptr);
}

TEST_F(PuntillistaHero, RescuingTheLightPulseSketchGivesThePointAtOnce) {
    RoomRows rows = floor_rows();
    rows[11][30] = 'O';
    spawn(standing(100, 192), game->player_tuning());
    LevelRoom* room = garden_room(rows);
    auto* sketch = dynamic_cast<Boceto*>(room->boceto.get());
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->barniz_id, "pulso_luz");
    step();
    EXPECT_EQ(hero->max_health(), 8);
    sketch->rescue();
    EXPECT_EQ(hero->max_health(), 9) << "before the next step";
    EXPECT_EQ(pulse_nodes(), 1);
}

TEST_F(PuntillistaHero, AStoneSinksUnderTheHeroCarryingItAndRisesWhenItLeaves) {
    RoomRows rows = floor_rows();
    rows[8][20] = 'N';
    spawn(standing(20 * 16 + 8, 8 * 16), game->player_tuning());
    services->reduced = true;  // no bob: only the dip moves it
    LevelRoom* room = garden_room(rows);
    PondStone* stone = nullptr;
    for (const auto& c : room->children())
        if (auto* s = dynamic_cast<PondStone*>(c.get())) stone = s;
    ASSERT_TRUE(stone);
    ASSERT_TRUE(settle());
    float t = 0.0f;
    while (stone->dip() < PondStone::DIP_MAX - 1e-4f && t < 1.0f) {
        step();
        t += 1.0f / 60.0f;
    }
    EXPECT_NEAR(t, 3.5f / 24.0f, 2.0f / 60.0f);
    step();
    EXPECT_TRUE(hero->on_floor()) << "carried down with it";
    EXPECT_NEAR(feet(), stone->global_position().y - 8.0f, 0.6f);
    in->hold("move_right");
    step(40);
    in->release("move_right");
    step(20);
    EXPECT_FLOAT_EQ(stone->dip(), 0.0f);
}

TEST_F(PuntillistaHero, AHeroStandingOnAPlatformKeepsItSolidUnderItsFeet) {
    RoomRows rows = floor_rows();
    rows[6][20] = 'P';
    // On the plank top (8 px above the cell centre), within 64 px: the platform starts solid.
    spawn(standing(20 * 16 + 8, 6 * 16), game->player_tuning());
    LevelRoom* room = garden_room(rows);
    DotPlatform* p = nullptr;
    for (const auto& c : room->children())
        if (auto* q = dynamic_cast<DotPlatform*>(c.get())) p = q;
    ASSERT_TRUE(p);
    ASSERT_TRUE(settle());
    EXPECT_NEAR(feet(), 6 * 16.0f, 0.6f);
    // The one-way plank carries the real hero for as long as it stands there.
    step(60 * 4);
    EXPECT_EQ(p->state(), DotPlatform::State::SOLID);
    EXPECT_TRUE(hero->on_floor());
    EXPECT_NEAR(feet(), 6 * 16.0f, 0.6f);
}

TEST_F(PuntillistaHero, APatchUnderARunnerAgainstTheHerosOwnControl) {
    spawn(standing(60, 192), game->player_tuning());
    LevelRoom* room = garden_room(floor_rows());
    ASSERT_TRUE(settle());
    // Runs the length of the floor holding right; the patches lie from x 200 on.
    auto top_speed = [&](bool patches) {
        hero->place_at(standing(60, 192));
        hero->set_velocity(Vec2{});
        std::vector<DotSlipPatch*> laid;
        if (patches)
            for (float x : {200.0f, 226.0f, 252.0f}) {
                DotSlipPatch* p = room->add<DotSlipPatch>();
                p->player = WeakRef<LevelHero>(hero);
                p->life_span = 100.0f;
                p->set_position(Vec2{x, 192.0f});
                laid.push_back(p);
            }
        settle();
        in->hold("move_right");
        float top = 0.0f;
        for (int i = 0; i < 90; ++i) {
            step();
            top = std::max(top, hero->velocity().x);
        }
        in->release("move_right");
        step(30);
        for (DotSlipPatch* p : laid) p->queue_free();
        step();
        return top;
    };
    const float plain_top = top_speed(false);
    const float slip_top = top_speed(true);
    EXPECT_NEAR(plain_top, 150.0f, 1.0f);
    // The push is a nudge the hero's own running holds back: at most a few px/s more.
    EXPECT_GE(slip_top, plain_top);
    EXPECT_LT(slip_top, plain_top + 10.0f);
}

}  // namespace
}  // namespace kelvo::test
