// The hero's sounds on a muted audio service: which ids the hero's actions and states request.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/audio.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// The tests drive the hero with scripted input and read from the log of a muted audio service
// which sounds it asked for, so no sound device is needed. ready_hero adds the service before the
// hero is spawned and clears the log once it has settled, so the log starts empty. TearDown goes
// the other way round, with the level freed before the service is removed.
class HeroAudio : public HeroFixture {
protected:
    Audio* audio = nullptr;
    void ready_hero(float x = 300.0f, float feet_y = FLAT_FLOOR) {
        audio = tree.add_service(std::make_unique<Audio>(AudioServer::DeviceChoice::Null));
        audio->mute_playback = true;
        build(flat_room());
        spawn(standing(x, feet_y), game->player_tuning());
        ASSERT_TRUE(settle());
        audio->sfx_log.clear();
    }
    void TearDown() override {
        level->free_now();
        if (audio) tree.root()->remove_child(audio);
    }
    int count(const std::string& id) const {
        return static_cast<int>(std::count(audio->sfx_log.begin(), audio->sfx_log.end(), id));
    }
    std::vector<std::string> log() const { return {audio->sfx_log.begin(), audio->sfx_log.end()}; }
};

TEST_F(HeroAudio, ChargeCuesOnceEachAndTheLoopWhileCharged) {
    ready_hero();
    in->hold("shoot");
    step(20);
    EXPECT_EQ(log(), (std::vector<std::string>{"shot"}));
    EXPECT_FALSE(audio->loop_playing("charge_loop"));
    step(20);
    EXPECT_EQ(count("charge_ready_1"), 1);
    EXPECT_TRUE(audio->loop_playing("charge_loop"));
    step(60);
    EXPECT_EQ(count("charge_ready_1"), 1);
    EXPECT_EQ(count("charge_ready_2"), 1);
    // Frozen (a room transition), the loop stops; unfrozen, it runs again.
    hero->frozen = true;
    step();
    EXPECT_FALSE(audio->loop_playing("charge_loop"));
    hero->frozen = false;
    step();
    // The charge survives the freeze: the loop comes back without a second ready cue, which the
    // last count confirms.
    EXPECT_TRUE(audio->loop_playing("charge_loop"));
    in->release("shoot");
    step(2);
    EXPECT_FALSE(audio->loop_playing("charge_loop"));
    EXPECT_EQ(count("shot_charged_2"), 1);
    EXPECT_EQ(count("charge_ready_2"), 1);
}

TEST_F(HeroAudio, SwingsJumpsAndEmptyShots) {
    ready_hero();
    for (int i = 0; i < 3; ++i) {
        in->tap("melee");
        // Twenty steps outlast an 18-step swing and stay inside the 15-step window after it, so
        // each tap moves the combo on.
        step(20);
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"melee_1", "melee_2", "melee_3"}));
    audio->sfx_log.clear();
    step(40);
    in->tap("jump");
    step(3);
    in->tap("melee");
    step();
    EXPECT_EQ(log(), (std::vector<std::string>{"jump", "melee_1"})) << "the air swing sounds the first";

    // Mashing shoot with too little paint: one brush sound within 200 ms.
    step(90);
    hero->grant_pigment("lavado");
    hero->set_pigment("lavado");
    hero->set_paint("lavado", 0);
    audio->sfx_log.clear();
    for (int i = 0; i < 3; ++i) {
        in->tap("shoot");
        // The three presses span 4 steps, about 67 ms.
        step(2);
    }
    EXPECT_EQ(count("dry_brush"), 1);
}

TEST_F(HeroAudio, HardLandingsSoundAndStandingStillIsSilent) {
    ready_hero();
    step(30);
    EXPECT_TRUE(log().empty());
    hero->place_at(Vec2{300.0f, 60.0f});
    // Lets on_floor() take in the new place; otherwise the loop below could end before the fall
    // began.
    step();
    ASSERT_FALSE(hero->on_floor());
    for (int i = 0; i < 120 && !hero->on_floor(); ++i) step();
    step();
    EXPECT_EQ(count("land"), 1);
}

}  // namespace
}  // namespace kelvo::test
