// The hero in rooms built by the level runner from room text: through an exit into the next room,
// frozen during the pan, and back to the entry after a pit death.

#include <gtest/gtest.h>

#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// A room 30 cells wide and 12 high: floor along the bottom, entry at the left, exit at the right,
// and optionally a hole at columns 12-15.
RoomRows room(bool hole) {
    RoomRows rows(12, std::string(30, '.'));
    rows[11] = std::string(30, '#');
    if (hole) rows[11].replace(12, 4, "....");
    rows[10][2] = 'S';
    rows[10][29] = 'E';
    return rows;
}

class InRooms : public HeroFixture {
protected:
    LevelRunner* runner = nullptr;
    void start(std::vector<RoomRows> rooms) {
        runner = level->add<LevelRunner>();
        auto* camera = level->add<RoomCamera>();
        spawn(Vec2{});
        std::vector<RoomSource> sources;
        for (auto& r : rooms) sources.push_back(RoomSource::text(std::move(r)));
        ASSERT_TRUE(runner->configure(std::move(sources), hero, camera));
        runner->start(0);
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            step();
            tree.flush_deferred();
        }
    }
};

TEST_F(InRooms, RunsIntoTheNextRoomAndIsFrozenDuringThePan) {
    start({room(false), room(false)});
    in->hold("move_right");
    int guard = 0;
    while (!runner->panning() && ++guard < 600) run(1);
    ASSERT_TRUE(runner->panning());
    EXPECT_TRUE(hero->frozen);
    const Vec2 held = hero->global_position();
    run(5);
    EXPECT_EQ(hero->global_position(), held);
    while (runner->panning() && ++guard < 900) run(1);
    EXPECT_EQ(runner->current, 1);
    EXPECT_FALSE(hero->frozen);
    const float x0 = x();
    run(10);
    EXPECT_GT(x(), x0) << "running again in the new room";
}

TEST_F(InRooms, PitDeathRespawnsAtTheEntry) {
    start({room(true)});
    const Vec2 entry = runner->current_room()->entry_pos;
    hero->health = 2;
    int deaths_seen = 0;
    hero->died.connect([&] { ++deaths_seen; });
    in->hold("move_right");
    int guard = 0;
    while (deaths_seen == 0 && ++guard < 600) run(1);
    ASSERT_EQ(deaths_seen, 1);
    EXPECT_EQ(hero->deaths, 1);
    EXPECT_EQ(hero->health, 8);
    EXPECT_EQ(hero->global_position(), entry);
    EXPECT_EQ(hero->checkpoint, entry);
}

TEST_F(InRooms, TheRescueNeverReturnsToARoomTheLevelFreed) {
    assist(false, true);
    // The second room's entry hangs over its hole: the hero falls before it ever stands there.
    RoomRows over_the_hole = room(true);
    over_the_hole[10][2] = '.';
    over_the_hole[10][13] = 'S';
    start({room(false), over_the_hole});
    std::vector<Vec2> rescued_at;
    hero->pit_rescued.connect([&] { rescued_at.push_back(hero->global_position()); });
    in->hold("move_right");
    int guard = 0;
    while (!runner->panning() && ++guard < 600) run(1);
    in->release("move_right");
    while (rescued_at.empty() && ++guard < 900) run(1);
    ASSERT_EQ(runner->current, 1);
    ASSERT_EQ(rescued_at.size(), 1u);
    EXPECT_EQ(rescued_at[0], runner->current_room()->entry_pos) << "not the first room's floor, freed with it";
}

}  // namespace
}  // namespace kelvo::test
