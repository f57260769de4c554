// The varnish "pan_de_oro" as the altarpiece's rooms give it: one effect node under the hero however
// many rooms are entered and sketches rescued, and its effect applied once, by that node.

#include <gtest/gtest.h>

#include "game/cuadros/dorada/mechanics/barniz_pan_de_oro.h"
#include "game/cuadros/dorada/mechanics/dorada_rooms.h"
#include "game/levels/level_room.h"
#include "game/props/boceto.h"
#include "tests/game/player/hero_fixture.h"

namespace kelvo::test {
namespace {

class DoradaPanDeOro : public HeroFixture {
protected:
    // A room of the painting beside the hero's floor; with a sketch when `sketch` is set.
    LevelRoom* enter_room(bool sketch, float x) {
        RoomRows rows(6, std::string(12, '.'));
        rows[5] = std::string(12, '#');
        if (sketch) rows[4][6] = 'O';
        auto room = std::make_unique<LevelRoom>("SalaDorada");
        room->game = game;
        room->cuadro_def = game->cuadros().get_def("dorada");
        room->set_position(Vec2{x, 600.0f});
        room->setup(rows, "sala_03.txt", hero);
        LevelRoom* raw = room.get();
        level->add_child_node(std::move(room));
        step();
        return raw;
    }
    int pan_nodes() const {
        int n = 0;
        for (const auto& c : hero->children()) n += dynamic_cast<BarnizPanDeOro*>(c.get()) ? 1 : 0;
        return n;
    }
    void ready_hero(const std::vector<std::string>& barnices) {
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR), game->player_tuning(), barnices);
        ASSERT_TRUE(settle());
    }
};

TEST_F(DoradaPanDeOro, OneNodeAfterEnteringTwiceAndAfterARescue) {
    ready_hero({});
    EXPECT_EQ(pan_nodes(), 0);
    EXPECT_EQ(DoradaRoomMechanics::ensure_barniz_on(nullptr), nullptr);
    enter_room(false, 0.0f);
    ASSERT_EQ(pan_nodes(), 1);
    BarnizPanDeOro* first = DoradaRoomMechanics::ensure_barniz_on(hero);
    EXPECT_EQ(first->name(), "BarnizPanDeOro");
    EXPECT_EQ(first->hero(), hero);
    EXPECT_FALSE(first->active()) << "not equipped yet";
    LevelRoom* second = enter_room(true, 400.0f);
    EXPECT_EQ(pan_nodes(), 1);
    auto* sketch = dynamic_cast<Boceto*>(second->boceto.get());
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(sketch->barniz_id, "pan_de_oro");
    sketch->rescue();
    step();
    EXPECT_TRUE(hero->has_barniz("pan_de_oro"));
    EXPECT_EQ(pan_nodes(), 1);
    EXPECT_EQ(DoradaRoomMechanics::ensure_barniz_on(hero), first);
    EXPECT_TRUE(first->active());
}

TEST_F(DoradaPanDeOro, AnEquippedHeroInTheRoomsDrainsAndRegainsOnce) {
    ready_hero({"pan_de_oro"});
    enter_room(false, 0.0f);
    enter_room(false, 400.0f);
    ASSERT_EQ(pan_nodes(), 1);

    // The dash cooldown falls 1.33 times as fast, never 1.66.
    in->tap("dash");
    step();
    const float after_dash = hero->dash_cooldown_left();
    ASSERT_GT(after_dash, 0.2f);
    step(10);
    EXPECT_NEAR(after_dash - hero->dash_cooldown_left(), 10.0f * DT * 1.33f, 1e-4f);

    // One point every four seconds while some pigment needs it.
    hero->grant_pigment("lavado");
    hero->set_paint("lavado", 20);
    step(239);
    EXPECT_EQ(hero->paint_of("lavado"), 20);
    step();
    EXPECT_EQ(hero->paint_of("lavado"), 21);

    // Unequipped half-way, the count goes back to zero: equipped again, a full four seconds.
    step(120);
    hero->unequip_barniz("pan_de_oro");
    step(30);
    EXPECT_EQ(DoradaRoomMechanics::ensure_barniz_on(hero)->regen_time(), 0.0f);
    hero->equip_barniz("pan_de_oro");
    step(239);
    EXPECT_EQ(hero->paint_of("lavado"), 21);
    step();
    EXPECT_EQ(hero->paint_of("lavado"), 22);
}

}  // namespace
}  // namespace kelvo::test
