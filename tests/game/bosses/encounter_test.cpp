// The boss encounter and its door: the order of a start with and without an introduction, a death
// in the fight undoing it all, the defeat, and introduction callbacks that come late.

#include <gtest/gtest.h>

#include <functional>

#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/collision_layers.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Puts a door, a stub boss and the encounter into one world and logs sounds, camera changes,
// signals and pattern calls in the shared `events` list, so that a single comparison checks both
// what happened and in which order.
class Encounter : public BossTest {
protected:
    void SetUp() override {
        auto d = std::make_unique<BossDoor>();
        // With 16 px cells this is column 3, rows 17 to 19, the same place as the door in
        // arena_rows().
        d->rect_px = Rect2{Vec2{48.0f, 272.0f}, Vec2{16.0f, 48.0f}};
        d->services = services;
        door = world->add_child(std::move(d));
        // One phase with one pattern, so the first pattern is bound to be "a" and no phase change
        // gets in the way.
        boss = add_stub(record(6, {{1.0f, {"a"}}}), Vec2{400.0f, 304.0f});
        enc = world->add<BossEncounter>();
        enc->trigger_x = 92.0f;
        enc->entry_point = Vec2{100.0f, 300.0f};
        enc->camera_region = Rect2{Vec2{64.0f, 0.0f}, Vec2{640.0f, 352.0f}};
        enc->camera_region_cb = [this](Rect2 r) {
            regions.push_back(r);
            // A region of zero width is how the encounter hands the camera back to the room.
            events.push_back(r.size.x > 0.0f ? "camera arena" : "camera room");
        };
        // The mode is read while the signal is being emitted, which shows whether the boss had
        // begun presenting by then.
        enc->started.connect([this] { events.push_back(std::string("started, boss ") + mode_name()); });
        enc->reset_done.connect([this] { events.push_back("reset_done"); });
        enc->cleared.connect([this] { events.push_back("cleared"); });
        enc->setup(hero, boss, door);
        // Set after setup() and different from `entry_point`, so a test can tell a restored
        // checkpoint from the one the fight puts in its place.
        hero->checkpoint = Vec2{20.0f, 300.0f};
        hero->place_at(Vec2{40.0f, 300.0f});
        step();
        // Drops whatever building the scene recorded; each test starts from an empty list.
        events.clear();
    }

    const char* mode_name() const {
        switch (boss->mode) {
            case Mode::WAITING:
                return "waiting";
            case Mode::PRESENTING:
                return "presenting";
            default:
                return "other";
        }
    }

    // The hook keeps the callback it was given, to call it when a test says.
    void keep_hook() {
        enc->intro_hook = [this](Node* b, std::function<void()> done) {
            events.push_back(std::string("hook, boss ") + (b == boss ? mode_name() : "wrong"));
            callbacks.push_back(std::move(done));
        };
    }

    // Puts the hero at x 93, one past the line at 92. The encounter goes by position, so this
    // starts it even if the hero was already beyond the line.
    void cross_trigger() {
        hero->place_at(Vec2{enc->trigger_x + 1.0f, 300.0f});
        step();
    }

    // The world owns these three.
    BossDoor* door = nullptr;
    StubBoss* boss = nullptr;
    BossEncounter* enc = nullptr;
    std::vector<Rect2> regions;
    // One entry for each start that ran the hook, oldest first.
    std::vector<std::function<void()>> callbacks;
};

TEST_F(Encounter, StartingRunsInOrderWithAndWithoutAnIntroduction) {
    hero->place_at(Vec2{enc->trigger_x, 300.0f});
    step();
    EXPECT_FALSE(enc->active);  // standing on the line is not past it

    cross_trigger();
    EXPECT_TRUE(enc->active);
    EXPECT_EQ(events, (std::vector<std::string>{"sfx door_close", "sfx boss_intro", "camera arena", "started, boss presenting"}));
    EXPECT_EQ(hero->checkpoint, enc->entry_point);
    EXPECT_TRUE(door->closed);
    EXPECT_EQ(door->collision_layer(), layers::SOLID_WORLD);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].position, enc->camera_region.position);

    // Undoes the first start so that the same scene can start again, this time with a hook; the
    // events of the undoing are cleared before the crossing.
    hero->died.emit();
    events.clear();
    keep_hook();
    cross_trigger();
    // No "sfx boss_intro" here: with a hook the boss stays waiting until the callback is called,
    // whereas without one it is presenting before `started` goes out.
    EXPECT_EQ(events,
              (std::vector<std::string>{"sfx door_close", "camera arena", "started, boss waiting", "hook, boss waiting"}));
    EXPECT_EQ(boss->mode, Mode::WAITING);
    ASSERT_EQ(callbacks.size(), 1u);
    callbacks[0]();
    EXPECT_EQ(boss->mode, Mode::PRESENTING);
}

TEST_F(Encounter, ADeathInTheFightPutsEverythingBackAndTheNextCrossingStartsAgain) {
    keep_hook();
    cross_trigger();
    callbacks.back()();
    fight(*boss, true);
    // Takes 2 from the 6 health, so that finding 6 after the death means it was refilled.
    boss->take_hit(hit(2));
    events.clear();
    hero->died.emit();
    EXPECT_EQ(hero->checkpoint, (Vec2{20.0f, 300.0f}));
    EXPECT_FALSE(enc->active);
    EXPECT_FALSE(door->closed);
    EXPECT_EQ(door->collision_layer(), layers::NONE);
    EXPECT_EQ(boss->mode, Mode::WAITING);
    EXPECT_EQ(boss->health, 6);
    // "exit a" shows that the running pattern is ended through its exit() and not just dropped. No
    // step runs between the death and these checks, so the whole reset happens inside the signal.
    EXPECT_EQ(events, (std::vector<std::string>{"exit a", "camera room", "reset_done"}));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[1].size, Vec2{});

    // The hero respawns before the line; crossing it again runs the whole start, hook included.
    hero->place_at(Vec2{40.0f, 300.0f});
    step();
    events.clear();
    cross_trigger();
    EXPECT_TRUE(enc->active);
    // One callback from each crossing.
    EXPECT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(count("sfx door_close"), 1u);
}

TEST_F(Encounter, ADeathOutsideTheFightOrAfterTheDefeatChangesNothing) {
    hero->died.emit();
    EXPECT_TRUE(events.empty());
    cross_trigger();
    fight(*boss, true);
    events.clear();
    // All 6 health in one hit. The checks that follow run before the next step, so the defeat has
    // to clear the encounter, open the door and restore the checkpoint within take_hit().
    EXPECT_TRUE(boss->take_hit(hit(6)));
    EXPECT_EQ(count("cleared"), 1u);
    EXPECT_TRUE(enc->done);
    EXPECT_FALSE(enc->active);
    EXPECT_FALSE(door->closed);
    EXPECT_EQ(hero->checkpoint, (Vec2{20.0f, 300.0f}));
    step();
    events.clear();
    hero->died.emit();
    hero->place_at(Vec2{40.0f, 300.0f});
    step();
    cross_trigger();
    // Calling start() directly must be refused as well, not only the crossing.
    enc->start();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(door->closed);
    // The camera keeps the arena after the defeat.
    EXPECT_EQ(regions.size(), 1u);
}

TEST_F(Encounter, AnIntroductionCallbackActsOnceAndOnlyForItsOwnStart) {
    struct Case {
        const char* name;
        std::function<void()> run;
        Mode expected;
    };
    // In each case callbacks[0] belongs to the case's first start, because the list is emptied
    // before every run.
    const Case cases[] = {
        {"called after the hero died",
         [this] {
             cross_trigger();
             hero->died.emit();
             callbacks[0]();
         },
         Mode::WAITING},
        {"the old one called during the next start",
         [this] {
             cross_trigger();
             hero->died.emit();
             hero->place_at(Vec2{40.0f, 300.0f});
             step();
             // A second start is now active with its own callback in callbacks[1]; the first
             // start's callback must not begin the fight for it.
             cross_trigger();
             callbacks[0]();
         },
         Mode::WAITING},
        {"called twice across a reset",
         [this] {
             cross_trigger();
             callbacks[0]();
             // Only the boss is reset and the encounter stays active, so what stops the second
             // call is that the callback has already been used.
             boss->reset();
             callbacks[0]();
         },
         Mode::WAITING},
        {"called once in time",
         [this] {
             cross_trigger();
             callbacks[0]();
         },
         Mode::PRESENTING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks.clear();
        keep_hook();
        c.run();
        EXPECT_EQ(boss->mode, c.expected);
        // Back to the start for the next case.
        hero->died.emit();
        // Needed where the encounter is no longer active, since a death then resets nothing.
        boss->reset();
        // Has to come before the step: a hero still standing past x 92 would start the encounter
        // again.
        hero->place_at(Vec2{40.0f, 300.0f});
        step();
    }
}

TEST_F(Encounter, TheDoorSoundsOnlyWhenItShuts) {
    door->close();
    door->close();
    door->open();
    door->open();
    EXPECT_EQ(count("sfx door_close"), 1u);
    // The only event of the four calls is the first close(), so opening makes no sound and neither
    // does closing a shut door.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(door->is_in_group(BossDoor::GROUP));
    // The door's position is the centre of its rectangle: 48 + 16 / 2 = 56 and 272 + 48 / 2 = 296.
    EXPECT_EQ(door->global_position(), (Vec2{56.0f, 296.0f}));
}

}  // namespace
}  // namespace kelvo::test
