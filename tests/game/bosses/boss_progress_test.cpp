// Each base-game boss beaten in its painting's last room as the level runner plays it: the
// workshop's eraser clears the workshop, the other two mark their painting restored and grant its
// pigment.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/bosses/boss_base.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

class BossProgress : public BossTest {};

TEST_F(BossProgress, AScriptedHeroBeatsEachBossAndTheRunnerRecordsItsPainting) {
    struct Case {
        const char* painting;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"taller", {"mark_intro_cleared"}},
        {"acuarela", {"mark_defeated acuarela", "grant_pigment lavado"}},
        {"carboncillo", {"mark_defeated carboncillo", "grant_pigment trazo_carbon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.painting);
        auto def = game->cuadros().get_def(c.painting);
        ASSERT_TRUE(def);
        services->progress = true;
        services->calls.clear();
        auto* runner = world->add<LevelRunner>();
        auto* camera = world->add<RoomCamera>();
        runner->services = services;
        runner->cuadro_def = def;
        ASSERT_TRUE(runner->configure(LevelRunner::sources_of(*def), hero, camera));
        runner->start(runner->room_count() - 1);
        step();
        LevelRoom* room = runner->current_room();
        ASSERT_TRUE(room);
        WeakRef<BossBase> boss(dynamic_cast<BossBase*>(room->boss.get()));
        ASSERT_TRUE(boss);
        int completed = 0;
        runner->level_completed.connect([&](double, int) { ++completed; });
        // The hero walks in past the door and stays there, landing a shot now and then.
        hero->place_at(room->global_position() + Vec2{160.0f, 300.0f});
        for (int i = 0; i < 60 * 240 && boss && boss->alive(); ++i) {
            if (boss->can_be_hurt() && i % 30 == 0) boss->take_hit(hit(1));
            step();
        }
        EXPECT_FALSE(boss && boss->alive());
        step(3);
        EXPECT_EQ(completed, 1);
        ASSERT_EQ(services->calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(services->calls[i].rfind(c.calls[i], 0), 0u) << services->calls[i];
        runner->queue_free();
        camera->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
