// The fresco painting's enemies: the scaffolder's drop and its crawl along a plank, the rubble lump
// that splits in two, and the cherub's reach and flakes.

#include <gtest/gtest.h>

#include "game/cuadros/coloso_fresco/enemies/andamiero.h"
#include "game/cuadros/coloso_fresco/enemies/escombrito.h"
#include "game/cuadros/coloso_fresco/enemies/querubin.h"
#include "game/enemies/enemy_drop.h"
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"

namespace kelvo::test {
namespace {

// Each test builds a small room out of character cells, fetches the enemy in it by type and then
// moves time on with `step` or `seconds`, reading the enemy's state between frames.
class ColosoFrescoEnemies : public FrescoTest {
protected:
    // A room 30 wide, 24 tall, with a ceiling on row 2, the floor on `floor_row` and `cells`.
    static RoomRows hall(int floor_row, std::initializer_list<std::pair<Cell, char>> cells) {
        // The ceiling goes in after the cells and replaces the whole of row 2, so a cell asked for
        // on that row would be lost. Its 30 characters have to match the grid's width.
        RoomRows rows = grid(30, 24, floor_row, cells);
        rows[2] = std::string(30, '#');
        return rows;
    }
    // Gives the first enemy of type T in the room's list, or null when there is none. The room
    // keeps ownership, so the pointer is no good after `free_now`.
    template <class T>
    T* enemy(LevelRoom& room) {
        for (const auto& e : room.enemies)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
};

TEST_F(ColosoFrescoEnemies, TheScaffolderDropsTowardTheHeroWithinItsRopeAndAboveTheGround) {
    struct Case {
        const char* name;
        int floor_row;
        float hero_below;
        float expected_drop;
    };
    // The hanging line is row 3's centre, y 56.
    const Case cases[] = {
        {"the hero's height", 22, 90.0f, 90.0f},
        {"never deeper than the rope", 22, 124.0f, 112.0f},
        {"a hero just under the line still gets the least drop", 22, 20.0f, 32.0f},
        {"stops where its bottom would meet the ground", 7, 70.0f, 48.0f},
    };
    // The drop is the hero's distance below the line, kept between 32 and 112, then cut short by
    // the ground. With the floor on row 7 its top is y 112, and a drop of 48 puts the centre at
    // 104, leaving 8 px for the lower half of the body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_fresco_room(hall(c.floor_row, {{{15, 3}, 'Z'}}));
        auto* a = enemy<Andamiero>(*room);
        ASSERT_TRUE(a);
        EXPECT_FLOAT_EQ(a->ceiling_y, 56.0f);
        hero->place_at(Vec2{a->global_position().x + 10.0f, 56.0f + c.hero_below});
        // Waits for the scaffolder to notice the hero; the 60 step limit makes a missed trigger
        // fail the next assertion instead of hanging the test.
        for (int i = 0; i < 60 && a->state == Andamiero::State::CRAWL; ++i) step();
        ASSERT_EQ(a->state, Andamiero::State::WARN);
        EXPECT_NEAR(a->drop_target_y - a->ceiling_y, c.expected_drop, 0.01f);
        seconds(a->warning_time + 0.71);
        EXPECT_EQ(a->state, Andamiero::State::REEL);
        seconds(1.2);
        EXPECT_EQ(a->state, Andamiero::State::CRAWL);
        EXPECT_FLOAT_EQ(a->global_position().y, a->ceiling_y);
        // The next case builds its room at the same origin, so this one has to go first, and the
        // hero is parked far away until the new scaffolder's position is known.
        room->free_now();
        hero->place_at(Vec2{-1000.0f, -1000.0f});
    }
}

TEST_F(ColosoFrescoEnemies, TheScaffolderOnAOneCellPlankTurnsAtBothEnds) {
    LevelRoom* room = add_fresco_room(grid(30, 24, 22, {{{12, 8}, 'Z'}, {{12, 9}, 'n'}}));
    auto* a = enemy<Andamiero>(*room);
    ASSERT_TRUE(a);
    const float home = a->global_position().x;
    bool went_left = false, went_right = false;
    // Three seconds of steps are sampled because the turns are seen only through the sign of
    // `dir`: both signs must turn up while the body stays within 1 px of where it began.
    for (int i = 0; i < 180; ++i) {
        step();
        EXPECT_NEAR(a->global_position().x, home, 1.0f);
        went_left |= a->dir < 0;
        went_right |= a->dir > 0;
    }
    EXPECT_TRUE(went_left && went_right);
}

TEST_F(ColosoFrescoEnemies, ALumpSplitsIntoTwoSmallLumpsThatCountAsTheRoomsEnemies) {
    LevelRoom* room = add_fresco_room(grid(30, 12, 10, {{{4, 9}, '#'}, {{4, 8}, '#'}, {{4, 7}, '#'}, {{10, 9}, 'X'}}));
    auto* lump = enemy<Escombrito>(*room);
    ASSERT_TRUE(lump);
    // Pressed against the wall on its left, so 8 px to that side lies inside the wall.
    const float x = 5.0f * TILE + 6.0f;
    lump->set_global_position(Vec2{x, lump->global_position().y});
    // The small lumps have a different height, so centres cannot be compared; the bottom edge,
    // centre plus half the height, is what must stay on the same ground.
    const float feet = lump->global_position().y + lump->size.y / 2.0f;
    const size_t before = room->enemies.size();
    // The blow is far above what the lump can take. The two halves are in `split_children`
    // straight away, but they are looked for in the room's list only after a step.
    lump->take_hit(hit(99));
    ASSERT_EQ(lump->split_children.size(), 2u);
    Escombrito* left = lump->split_children[0].get();
    Escombrito* right = lump->split_children[1].get();
    ASSERT_TRUE(left && right);
    // The wall's face is at x 80 and the lump at 86, so a spot 8 px to the left would be 78,
    // inside the wall. The left half therefore starts at the lump's own x, while the right one has
    // free space and is moved aside.
    EXPECT_FLOAT_EQ(left->global_position().x, x);
    EXPECT_FLOAT_EQ(right->global_position().x, x + Escombrito::SPLIT_AHEAD);
    EXPECT_EQ(left->dir, -1);
    EXPECT_EQ(right->dir, 1);
    step();
    EXPECT_EQ(room->enemies.size(), before + 2);
    for (Escombrito* m : {left, right}) {
        EXPECT_TRUE(m->is_mini);
        EXPECT_EQ(m->health, 1);
        EXPECT_EQ(m->max_health, 1);
        EXPECT_EQ(m->contact_damage, 1);
        EXPECT_EQ(m->size, Escombrito::MINI_SIZE);
        EXPECT_FLOAT_EQ(m->global_position().y + m->size.y / 2.0f, feet);
    }
    // A small lump that dies leaves no more lumps.
    WeakRef<Escombrito> r(right);
    right->take_hit(hit(1));
    step();
    EXPECT_FALSE(r);
    size_t lumps = 0;
    for (const auto& e : room->enemies) lumps += dynamic_cast<Escombrito*>(e.get()) ? 1 : 0;
    EXPECT_EQ(lumps, 1u);
    // Touching one hurts by 1.
    hero->place_at(left->global_position());
    // Earlier blows are dropped so that `front()` is the one dealt by this contact.
    hero->hurts.clear();
    step();
    ASSERT_FALSE(hero->hurts.empty());
    EXPECT_EQ(hero->hurts.front().amount, 1);
}

TEST_F(ColosoFrescoEnemies, TheCherubsReachReachesEightPxAboveItAndLeavingResetsItsCycle) {
    // Without sway the cherub stays put, which keeps the hero's offset exact to the half pixel
    // that the reach cases depend on.
    auto still = std::make_shared<EnemyData>();
    still->sway_amplitude = Vec2{};
    still->cooldown = 2.0f;
    still->warning_time = 0.5f;
    struct Case {
        float hero_dy;
        bool in_reach;
    };
    // The upper limit is tested on both sides, -8 in and -8.5 out, and below the cherub 40 px is
    // in reach while 8 tiles and 1 px, 129 px, is not.
    for (const Case& c : {Case{-8.0f, true}, Case{-8.5f, false}, Case{40.0f, true}, Case{8.0f * TILE + 1.0f, false}}) {
        SCOPED_TRACE(c.hero_dy);
        LevelRoom* room = add_fresco_room(grid(30, 24, 22, {{{12, 6}, '+'}}), 0.0f, [&](LevelRoom& r) {
            for (const auto& e : r.enemies)
                if (auto* q = dynamic_cast<Querubin*>(e.get())) q->data = still;
        });
        auto* q = enemy<Querubin>(*room);
        ASSERT_TRUE(q);
        step();
        hero->place_at(q->global_position() + Vec2{0.0f, c.hero_dy});
        step(10);
        EXPECT_EQ(q->cycle_clock() > 0.0f, c.in_reach);
        room->free_now();
    }

    // This cherub keeps its own data instead of `still`, so the times below are those of the
    // painting's record.
    LevelRoom* room = add_fresco_room(grid(30, 24, 22, {{{12, 6}, '+'}}));
    auto* q = enemy<Querubin>(*room);
    ASSERT_TRUE(q);
    step();
    hero->place_at(q->global_position() + Vec2{0.0f, 60.0f});
    seconds(1.7);
    ASSERT_TRUE(q->is_warning());
    hero->place_at(Vec2{-1000.0f, -1000.0f});
    step();
    EXPECT_FLOAT_EQ(q->cycle_clock(), 0.0f);
    // 1.7 s had already run before the hero left, so a cycle that was merely paused or went on by
    // itself would have shed its flakes within this second.
    seconds(1.0);
    EXPECT_EQ(q->flakes_shed, 0);
    EXPECT_EQ(children_of<EnemyDrop>(*room), 0u);
    // Staying in reach for a whole cycle sheds two flakes.
    hero->place_at(q->global_position() + Vec2{0.0f, 60.0f});
    seconds(2.05);
    // The counter rises once for a shedding, not once for a flake: one shedding puts two drops in
    // the room.
    EXPECT_EQ(q->flakes_shed, 1);
    EXPECT_EQ(children_of<EnemyDrop>(*room), 2u);
}

}  // namespace
}  // namespace kelvo::test
