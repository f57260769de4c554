// The props with the real hero: checkpoints it finds with its own poll, spikes and fire that hurt
// and push it, water that slows it, and the sketch and easel granting into its loadout.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/scripted_input.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/easel.h"
#include "game/props/fire_jet.h"
#include "game/props/hazard.h"
#include "game/props/water_zone.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

// A room 30 cells wide with its floor along row 7 (floor line y 112): the hero stands at y 92.
class HeroPropsTest : public test::PropTest {
protected:
    static constexpr float STAND_Y = 92.0f;

    void SetUp() override {
        PropTest::SetUp();
        hero->falls = false;
        hero->place_at(Vec2{-1000, -1000});
        auto p = std::make_unique<Player>();
        // A plain node stands in for the hero's drawing, which these tests never look at.
        p->visual = WeakRef<Node2D>(world->add<Node2D>("SinDibujo"));
        auto in = std::make_unique<ScriptedInput>();
        input = in.get();
        p->input = std::move(in);
        player = world->add_child(std::move(p));
    }

    LevelRoom* build(std::initializer_list<std::pair<Cell, char>> cells, Vec2 start) {
        RoomRows rows = grid(30, 8, cells);
        rows[7] = std::string(30, '#');
        LevelRoom* room = add_room(rows, "taller/sala_heroe.txt", player);
        player->place_at(start);
        player->checkpoint = start;
        player->room_bottom = 128.0f;
        return room;
    }

    void play(int steps) {
        for (int i = 0; i < steps; ++i) {
            input->begin_frame();
            step();
        }
    }
    // Runs until `done` or `limit` steps; false when it timed out.
    template <class F>
    bool play_until(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            play(1);
        }
        return done();
    }

    Player* player = nullptr;
    ScriptedInput* input = nullptr;
};

TEST_F(HeroPropsTest, TheCheckpointTouchedLastIsWhereTheHeroComesBackAfterADeath) {
    LevelRoom* room = build({{{4, 6}, 'C'}, {{14, 6}, 'C'}}, Vec2{24, STAND_Y});
    auto* first = dynamic_cast<Checkpoint*>(room->checkpoints.at(0).get());
    auto* second = dynamic_cast<Checkpoint*>(room->checkpoints.at(1).get());
    input->hold("move_right");
    ASSERT_TRUE(play_until([&] { return first->reached(); }));
    // The pole's foot is the hero's feet: the floor line.
    EXPECT_EQ(player->checkpoint, (Vec2{72, STAND_Y}));
    EXPECT_EQ(player->checkpoint.y + LevelHero::SIZE.y / 2, 112.0f);
    ASSERT_TRUE(play_until([&] { return player->global_position().x > 300.0f; }));
    EXPECT_TRUE(second->reached());
    EXPECT_EQ(player->checkpoint, (Vec2{232, STAND_Y}));
    EXPECT_EQ(played("checkpoint"), 2u);

    input->release_all();
    int died = 0;
    player->died.connect([&] { ++died; });
    player->take_damage(100, player->global_position().x);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(player->global_position(), (Vec2{232, STAND_Y}));

    // Back at the first flag: it is the respawn point again, without a second sound.
    input->hold("move_left");
    ASSERT_TRUE(play_until([&] { return player->global_position().x < 60.0f; }));
    EXPECT_EQ(player->checkpoint, (Vec2{72, STAND_Y}));
    EXPECT_EQ(played("checkpoint"), 2u);
}

TEST_F(HeroPropsTest, SpikesHurtTheHeroAndThrowItBackUpAndAwayOnce) {
    LevelRoom* room = build({{{10, 6}, '^'}}, Vec2{100, STAND_Y});
    auto* spikes = dynamic_cast<Hazard*>(room->spikes.at(0).get());
    ASSERT_NE(spikes, nullptr);
    std::vector<int> hurts;
    player->hurt_taken.connect([&](int amount) { hurts.push_back(amount); });
    input->hold("move_right");
    ASSERT_TRUE(play_until([&] { return !hurts.empty(); }));
    const float hit_x = player->global_position().x;
    EXPECT_LT(hit_x, spikes->global_position().x);
    EXPECT_EQ(hurts, std::vector<int>{2});
    EXPECT_EQ(player->health, player->max_health() - 2);
    EXPECT_EQ(player->state, Player::State::HURT);
    EXPECT_LT(player->velocity().x, 0.0f);  // away from the strip
    EXPECT_LT(player->velocity().y, 0.0f);  // and up

    input->release_all();
    play(15);
    EXPECT_LT(player->global_position().x, hit_x - 10.0f);
    EXPECT_LT(player->global_position().y, STAND_Y);
    play(45);
    EXPECT_EQ(hurts.size(), 1u);
}

TEST_F(HeroPropsTest, AHeroHeldInAFireColumnIsBurnedOncePerBurnThroughItsInvulnerability) {
    LevelRoom* room = build({{{10, 6}, 'f'}}, Vec2{168, STAND_Y});
    auto* jet = dynamic_cast<FireJet*>(room->jets.at(0).get());
    std::vector<double> hurt_at;
    int steps = 0;
    player->hurt_taken.connect([&](int) { hurt_at.push_back(steps / 60.0); });
    for (steps = 1; steps <= 2 * 192; ++steps) {
        player->place_at(Vec2{jet->global_position().x, STAND_Y});
        play(1);
    }
    // Burns start at 2.2 s and 5.4 s and last 1 s, shorter than the hero's 1.2 s of invulnerability.
    ASSERT_EQ(hurt_at.size(), 2u);
    EXPECT_NEAR(hurt_at[0], 2.2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(hurt_at[1], 5.4, 1.0 / 60 + 1e-6);
    EXPECT_EQ(player->health, player->max_health() - 6);
}

TEST_F(HeroPropsTest, WaterSlowsTheHerosRunWhileItIsUnder) {
    // A basin from column 8 to 20, rows 3 to 6: even low water covers a standing hero's centre.
    LevelRoom* room = build({{{8, 3}, '~'}, {{20, 6}, '~'}}, Vec2{24, STAND_Y});
    auto* water = dynamic_cast<WaterZone*>(room->waters.at(0).get());
    ASSERT_EQ(water->zone, (Rect2{128, 48, 208, 64}));
    input->hold("move_right");
    ASSERT_TRUE(play_until([&] { return player->global_position().x > 110.0f; }));
    const float dry_speed = player->velocity().x;
    EXPECT_FLOAT_EQ(player->move_scale, 1.0f);
    ASSERT_TRUE(play_until([&] { return player->global_position().x > 250.0f; }));
    EXPECT_TRUE(water->applied());
    EXPECT_FLOAT_EQ(player->move_scale, WaterZone::MOVE_SCALE);
    EXPECT_FLOAT_EQ(player->gravity_scale, WaterZone::GRAVITY_SCALE);
    EXPECT_NEAR(player->velocity().x, dry_speed * WaterZone::MOVE_SCALE, 1.0f);
    ASSERT_TRUE(play_until([&] { return player->global_position().x > 360.0f; }));
    EXPECT_FLOAT_EQ(player->move_scale, 1.0f);
    EXPECT_FLOAT_EQ(player->gravity_scale, 1.0f);
}

TEST_F(HeroPropsTest, TheSketchsVarnishAndTheEaselsPieceGoToTheHerosLoadout) {
    LevelRoom* room = build({{{8, 6}, 'O'}, {{16, 6}, 'Y'}}, Vec2{24, STAND_Y});
    ASSERT_NE(room->boceto.get(), nullptr);
    ASSERT_NE(room->easel.get(), nullptr);
    input->hold("move_right");
    ASSERT_TRUE(play_until([&] { return player->global_position().x > 300.0f; }));
    EXPECT_TRUE(player->has_barniz(Boceto::BARNIZ));
    EXPECT_TRUE(game_state->has_barniz_equipped(Boceto::BARNIZ));
    EXPECT_TRUE(player->has_capa_piece("veladura_piernas"));
    EXPECT_TRUE(player->can_air_dash());
    EXPECT_TRUE(game_state->has_capa_piece("veladura_piernas"));
    ASSERT_EQ(banner->calls.size(), 2u);
    EXPECT_EQ(banner->calls[1].text, Easel::TEXT);
}

}  // namespace
}  // namespace kelvo
