// The walkers in small built rooms: where the walking step turns (wall, ledge, step up, a floor one
// tile wide), the frames under reduced motion, and the big blot that wakes, walks to the sketch and
// erases it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/sprite2d.h"
#include "game/enemies/charquito.h"
#include "game/enemies/garabato.h"
#include "game/enemies/manchon.h"
#include "game/enemies/manchon_mayor.h"
#include "game/props/boceto.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {
namespace {

class Walkers : public EnemyTest {};

TEST_F(Walkers, TheStepTurnsAtWallsLedgesAndStepsWithoutOverlapping) {
    // A puddle (22 px wide, 32 px/s) starts at column 8 of a floor on row 7, walking left.
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, char>> cells;
        int floor_from, floor_to;  // the floor's columns
        float left_limit;          // its box's left side never goes past this
        float right_limit;         // nor its right side past this
    };
    const Case cases[] = {
        {"a wall at column 3", {{{3, 6}, '#'}, {{3, 5}, '#'}, {{14, 6}, '#'}, {{14, 5}, '#'}}, 0, 19, 64.0f, 224.0f},
        {"a step up one tile high", {{{3, 6}, '#'}, {{14, 6}, '#'}}, 0, 19, 64.0f, 224.0f},
        {"the floor's ends", {}, 4, 12, 64.0f, 208.0f},
        {"a floor one tile wide", {}, 8, 8, 125.0f, 147.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = grid(20, 9, -1, {{{8, 6}, 'q'}});
        for (int col = c.floor_from; col <= c.floor_to; ++col) rows[7][static_cast<size_t>(col)] = '#';
        for (auto [cell, ch] : c.cells) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = ch;
        LevelRoom* room = add_room(rows);
        Charquito* walker = first<Charquito>(*room);
        ASSERT_TRUE(walker);
        float least = 1e9f, most = -1e9f;
        int turns = 0, dir = walker->dir;
        for (int i = 0; i < 60 * 12; ++i) {
            step();
            least = std::min(least, walker->rect().left());
            most = std::max(most, walker->rect().right());
            if (walker->dir != dir) ++turns, dir = walker->dir;
        }
        EXPECT_GE(least, c.left_limit);
        EXPECT_LE(most, c.right_limit);
        if (c.floor_from == c.floor_to) {
            // It turns on every step and stays on its tile.
            EXPECT_EQ(turns, 60 * 12);
            EXPECT_FLOAT_EQ(walker->global_position().x, 136.0f);
        } else {
            // It walks up to the obstacle: the turn comes once its probe, 1 px beyond its side, is in it.
            EXPECT_GE(least, c.left_limit + 1.0f);
            EXPECT_LT(least, c.left_limit + 1.0f + 32.0f / 60.0f);
            EXPECT_LE(most, c.right_limit - 1.0f);
            EXPECT_GT(most, c.right_limit - 1.0f - 32.0f / 60.0f);
            EXPECT_GE(turns, 2);
        }
        // Always on its floor.
        EXPECT_FLOAT_EQ(walker->rect().bottom(), 112.0f);
        room->free_now();
        step();
    }
}

TEST_F(Walkers, WithoutASolidProbeAWalkerNeverMoves) {
    RoomRows rows = grid(20, 8, 7, {{{8, 6}, 'a'}});
    LevelRoom* room = add_room(rows, [](LevelRoom& r) { dynamic_cast<EnemyBase*>(r.enemies.front().get())->solid_probe = {}; });
    Garabato* walker = first<Garabato>(*room);
    const float x = walker->global_position().x;
    step(60);
    EXPECT_EQ(walker->global_position().x, x);
}

TEST_F(Walkers, ReducedMotionStopsTheWalkCyclesButNotTheBlotsStep) {
    services->reduced = true;
    RoomRows rows = grid(40, 8, 7, {{{5, 6}, 'q'}, {{15, 6}, 'a'}, {{25, 6}, 'm'}});
    LevelRoom* room = add_room(rows);
    auto keys = [&](EnemyBase* e) {
        std::set<std::string> seen;
        for (int i = 0; i < 90; ++i) {
            step();
            seen.insert(e->sprite_key);
        }
        return seen;
    };
    EXPECT_EQ(keys(first<Charquito>(*room)), (std::set<std::string>{"enemigos/charquito1"}));
    EXPECT_EQ(keys(first<Garabato>(*room)), (std::set<std::string>{"enemigos/garabato1"}));
    EXPECT_EQ(keys(first<Manchon>(*room)), (std::set<std::string>{"enemigos/manchon1", "enemigos/manchon2"}));
    services->reduced = false;
    EXPECT_EQ(keys(first<Charquito>(*room)), (std::set<std::string>{"enemigos/charquito1", "enemigos/charquito2"}));
}

TEST_F(Walkers, TheBlotIsPinnedAtItsFeetAndFacesItsWay) {
    RoomRows rows = grid(20, 8, 7, {{{8, 6}, 'm'}});
    LevelRoom* room = add_room(rows);
    Manchon* blot = first<Manchon>(*room);
    ASSERT_TRUE(blot->sprite);
    EXPECT_EQ(blot->sprite->position(), (Vec2{0.0f, blot->size.y / 2.0f}));
    blot->dir = 1;
    step();
    EXPECT_LT(blot->sprite->scale().x, 0.0f);
}

class BigBlot : public EnemyTest {
protected:
    // The sketch at column 6 and the big blot at column 36 of a long floor.
    LevelRoom* room_with_sketch() {
        RoomRows rows = grid(60, 8, 7, {{{6, 6}, 'O'}, {{36, 6}, 'M'}});
        return add_room(rows);
    }
};

TEST_F(BigBlot, WakesAtItsReachWalksToTheSketchAndErasesItOnce) {
    LevelRoom* room = room_with_sketch();
    auto* blot = first<ManchonMayor>(*room);
    auto* sketch = first<Boceto>(*room);
    ASSERT_TRUE(blot && sketch);
    EXPECT_FLOAT_EQ(blot->target_x, sketch->global_position().x);
    int arrivals = 0, erased = 0;
    blot->reached_target.connect([&] { ++arrivals; });
    sketch->erased.connect([&] { ++erased; });
    const float start = blot->global_position().x;
    // 320 px and a hair away: it stands.
    hero->place_at(Vec2{start + 320.5f, 96.0f});
    seconds(2.0);
    EXPECT_FALSE(blot->awake);
    EXPECT_EQ(blot->global_position().x, start);
    // Exactly 320 px: awake for good, even once the hero leaves.
    hero->place_at(Vec2{start + 320.0f, 96.0f});
    step();
    EXPECT_TRUE(blot->awake);
    hero->place_at(Vec2{start + 2000.0f, 96.0f});
    seconds(30.0);
    EXPECT_TRUE(blot->reached);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(std::fabs(blot->global_position().x - blot->target_x), ManchonMayor::REACH);
    EXPECT_GT(std::fabs(blot->global_position().x - blot->target_x), ManchonMayor::REACH - 1.0f);
    EXPECT_EQ(erased, 1);
    const float there = blot->global_position().x;
    seconds(2.0);
    EXPECT_EQ(blot->global_position().x, there);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(BigBlot, KilledOnTheWayItErasesNothing) {
    LevelRoom* room = room_with_sketch();
    auto* blot = first<ManchonMayor>(*room);
    WeakRef<Boceto> sketch(first<Boceto>(*room));
    hero->place_at(blot->global_position() + Vec2{100.0f, 0.0f});
    seconds(3.0);
    blot->take_hit(hit(100));
    seconds(30.0);
    ASSERT_TRUE(sketch.is_valid());
    EXPECT_EQ(sketch->mode(), Boceto::Mode::IDLE);
}

TEST_F(BigBlot, WithoutASketchItPatrolsFromTheStart) {
    RoomRows rows = grid(60, 8, 7, {{{36, 6}, 'M'}});
    LevelRoom* room = add_room(rows);
    auto* blot = first<ManchonMayor>(*room);
    EXPECT_TRUE(std::isnan(blot->target_x));
    const float start = blot->global_position().x;
    seconds(1.0);
    EXPECT_LT(blot->global_position().x, start - 10.0f);
    EXPECT_FALSE(blot->awake);
}

}  // namespace
}  // namespace kelvo::test
