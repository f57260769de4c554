// The room camera's easing and shakes, and the warning watcher.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_tree.h"
#include "game/levels/room_camera.h"
#include "game/levels/telegraph_audio.h"
#include "game/levels/telegraphed.h"
#include "game/props/erasing_tile.h"
#include "room_probes.h"

namespace kelvo {
namespace {

class RoomCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = tree.root()->add<LevelHero>();
        camera = tree.root()->add<RoomCamera>();
        camera->services = fake;
    }
    std::shared_ptr<test::FakeLevelServices> fake = std::make_shared<test::FakeLevelServices>();
    SceneTree tree;
    LevelHero* hero = nullptr;
    RoomCamera* camera = nullptr;
};

TEST_F(RoomCameraTest, ShakesKeepTheStrongerAndTheLonger) {
    camera->shake(3.0f, 0.2f);
    camera->shake(2.0f, 0.12f);
    EXPECT_EQ(camera->shake_strength(), 3.0f);
    EXPECT_FLOAT_EQ(camera->shake_time_left(), 0.2f);
    tree.step_frame(0.1);
    const Vec2 off = camera->shake_offset();
    EXPECT_NE(off, Vec2{});
    EXPECT_LE(std::fabs(off.x), 3.0f);
    EXPECT_LE(std::fabs(off.y), 3.0f);
    EXPECT_EQ(camera->position(), Vec2{});  // a shake never moves the camera itself
    tree.step_frame(0.11);
    EXPECT_EQ(camera->shake_strength(), 0.0f);
    EXPECT_EQ(camera->shake_offset(), Vec2{});
}

TEST_F(RoomCameraTest, ReducedMotionRefusesShakesAndEndsOneUnderWay) {
    fake->reduced = true;
    camera->shake(3.0f, 0.2f);
    EXPECT_EQ(camera->shake_strength(), 0.0f);
    fake->reduced = false;
    camera->shake(3.0f, 0.2f);
    tree.step_frame(0.02);
    ASSERT_NE(camera->shake_offset(), Vec2{});
    fake->reduced = true;
    tree.step_frame(0.02);
    EXPECT_EQ(camera->shake_offset(), Vec2{});
    EXPECT_EQ(camera->shake_time_left(), 0.0f);
}

TEST_F(RoomCameraTest, LeadEasesTowardTheFacingAndPositionTowardTheHero) {
    hero->place_at(Vec2{400, 200});
    camera->set_target(hero);
    camera->snap_to(camera->desired_point());
    hero->facing = -1;
    const float dt = 1.0f / 60.0f;
    float lead = camera->lead();
    for (int i = 0; i < 30; ++i) {
        tree.step_physics();
        lead += (-36.0f - lead) * (1.0f - std::exp(-3.0f * dt));
        ASSERT_NEAR(camera->lead(), lead, 1e-4f) << i;
    }
    EXPECT_LT(camera->position().x, 400.0f);  // the view leads to the left
    EXPECT_GT(camera->position().x, 400.0f - 36.0f);

    // Without a target the camera never moves by itself.
    camera->set_target(nullptr);
    const Vec2 kept = camera->position();
    for (int i = 0; i < 10; ++i) tree.step_physics();
    EXPECT_EQ(camera->position(), kept);
}

// A warner that is a plain 2D node, or a fire jet by its sound.
class Warner : public Node2D, public Telegraphed {
public:
    explicit Warner(float x, const char* sound = "warning_bubble") : sound_(sound) {
        set_position({x, 0});
        add_to_group(GROUP);
    }
    bool is_warning() const override {
        ++asked;
        return warning;
    }
    const char* warning_sound() const override { return sound_; }
    bool warning = false;
    mutable int asked = 0;

private:
    const char* sound_;
};

class TelegraphAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = tree.root()->add<LevelHero>();
        watcher = tree.root()->add<TelegraphAudio>();
        watcher->set_player(hero);
        watcher->services = fake;
        room = tree.root()->add<Node2D>("Sala1");
    }
    size_t sounds() const { return fake->sounds.size(); }
    std::shared_ptr<test::FakeLevelServices> fake = std::make_shared<test::FakeLevelServices>();
    SceneTree tree;
    LevelHero* hero = nullptr;
    TelegraphAudio* watcher = nullptr;
    Node2D* room = nullptr;
};

TEST_F(TelegraphAudioTest, OneSoundPerOnsetWithinHearing) {
    auto* near = room->add<Warner>(400.0f);
    auto* far = room->add<Warner>(430.0f + 0.5f);
    near->warning = far->warning = true;  // already warning when first seen
    for (int i = 0; i < 5; ++i) tree.step_physics();
    EXPECT_EQ(fake->sounds, (std::vector<std::string>{"warning_bubble"}));
    hero->place_at({100, 0});  // coming closer during the warning does not make it heard
    tree.step_physics();
    EXPECT_EQ(sounds(), 1u);
    near->warning = far->warning = false;
    tree.step_physics();
    near->warning = true;
    tree.step_physics();
    far->warning = true;
    tree.step_physics();
    EXPECT_EQ(sounds(), 3u);  // both warn again, now within hearing
}

TEST_F(TelegraphAudioTest, AVolleyThatWarnsAtOnceSoundsOnce) {
    std::vector<Warner*> volley;
    for (float x : {-200.0f, 0.0f, 200.0f}) volley.push_back(room->add<Warner>(x));
    auto* jet = room->add<Warner>(50.0f, "fire_jet");
    for (Warner* w : volley) w->warning = true;
    jet->warning = true;
    tree.step_physics();
    EXPECT_EQ(fake->sounds, (std::vector<std::string>{"warning_bubble", "fire_jet"}));
    volley[1]->warning = false;
    tree.step_physics();
    volley[1]->warning = true;  // one of them warning anew, alone
    tree.step_physics();
    EXPECT_EQ(sounds(), 3u);
}

TEST_F(TelegraphAudioTest, FireJetsSoundTheirOwnAndInactiveRoomsAreForgotten) {
    auto* a = room->add<Warner>(10.0f, "fire_jet");
    auto* b = room->add<Warner>(20.0f);
    a->warning = b->warning = true;
    tree.step_physics();
    EXPECT_EQ(fake->sounds, (std::vector<std::string>{"fire_jet", "warning_bubble"}));

    room->set_process_mode(ProcessMode::Disabled);  // its room became inactive
    const int asked = a->asked;
    tree.step_physics();
    EXPECT_EQ(a->asked, asked);
    EXPECT_EQ(watcher->remembered(), 0u);
    room->set_process_mode(ProcessMode::Inherit);
    tree.step_physics();
    EXPECT_EQ(sounds(), 4u);  // still warning when the room runs again: sounds at once

    // A pause stops the watcher itself, so nothing is forgotten across it.
    tree.set_paused(true);
    tree.step_physics();
    tree.set_paused(false);
    tree.step_physics();
    EXPECT_EQ(sounds(), 4u);
}

TEST_F(TelegraphAudioTest, BossesErasingTilesAndNonWarnersAreIgnored) {
    auto* boss = room->add<test::ProbeBoss>();
    boss->add_to_group(Telegraphed::GROUP);
    auto* tile = room->add<ErasingTile>();
    tile->touch();  // trembling: warning, with a crumble sound of its own
    ASSERT_TRUE(tile->is_warning());
    room->add<Node2D>("Muda")->add_to_group(Telegraphed::GROUP);
    tree.step_physics();
    EXPECT_EQ(sounds(), 0u);

    // A painting's cracking panel joins the erasing floors' group, yet it warns like anything else.
    auto* panel = room->add<Warner>(0.0f);
    panel->add_to_group(ErasingTile::GROUP);
    panel->warning = true;
    tree.step_physics();
    EXPECT_EQ(fake->sounds, (std::vector<std::string>{"warning_bubble"}));
    panel->warning = false;

    // Without a hero every warning is heard.
    watcher->set_player(nullptr);
    auto* far = room->add<Warner>(5000.0f);
    far->warning = true;
    tree.step_physics();
    EXPECT_EQ(sounds(), 2u);
}

}  // namespace
}  // namespace kelvo
