// The ghost ship's room builder and pieces: decks in neighbouring columns, their drag and their
// warning, nets, batteries firing in a ripple, and the ballast varnish's node on the hero.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/cuadros/grisalla/mechanics/bala_canon.h"
#include "game/cuadros/grisalla/mechanics/barniz_lastre_firme.h"
#include "game/cuadros/grisalla/mechanics/bateria_canon.h"
#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"
#include "game/cuadros/grisalla/mechanics/farol_puerta.h"
#include "game/cuadros/grisalla/mechanics/grisalla_rooms.h"
#include "game/cuadros/grisalla/mechanics/jarcia_red.h"
#include "game/levels/telegraph_audio.h"
#include "tests/game/cuadros/grisalla/grisalla_fixture.h"

namespace kelvo::test {
namespace {

using Deck = CubiertaBasculante;

class GrisallaMechanics : public GrisallaTest {
protected:
    // Decks are looked up by name, so the one in column 3, row 5 is "Cubierta_3_5". A missing
    // child and a child of another class both give null, so one null check covers both.
    Deck* deck_at(LevelRoom& room, int c, int r) {
        return dynamic_cast<Deck*>(room.find_child("Cubierta_" + std::to_string(c) + "_" + std::to_string(r), false));
    }
    // Steps until the deck is tilted; false if it never tilts.
    bool until_tilted(Deck& d) {
        // The 600 steps bound the wait, so a deck that stays level gives false instead of hanging
        // the test. The hero stands through each step, so it is still on the plank when the tilt
        // begins.
        for (int i = 0; i < 600 && !d.is_tilted(); ++i) step_standing(1);
        return d.is_tilted();
    }
};

TEST_F(GrisallaMechanics, NeighbouringDecksTiltOppositeWaysAtStaggeredMoments) {
    LevelRoom* room = add_grisalla_room(grid(12, 8, 7, {{{3, 5}, 't'}, {{4, 5}, 't'}, {{6, 2}, 'r'}}));
    struct Case {
        int col;
        float phase;
        int tilt_dir;
    };
    // The direction follows the parity of column plus row: 3 + 5 = 8 is even and tilts right (1),
    // 4 + 5 = 9 is odd and tilts left (-1). The phases differ by 1.5 s, which later separates the
    // two warnings.
    for (const Case& c : {Case{3, 2.1f, 1}, Case{4, 0.6f, -1}}) {
        SCOPED_TRACE(c.col);
        Deck* d = deck_at(*room, c.col, 5);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->phase, c.phase, 1e-4f);
        EXPECT_EQ(d->tilt_dir, c.tilt_dir);
        EXPECT_TRUE(room->erasers.count(Cell{c.col, 5}));
        // The cell counts as solid and the body is one-way, filling the top half of the cell.
        EXPECT_TRUE(room->is_solid_px(Vec2{c.col * TILE + 8.0f, 5 * TILE + 12.0f}));
        EXPECT_TRUE(d->is_one_way());
        // The plank ends 8 px down the cell, yet the probe above, 12 px down, still found solid
        // ground: solidity goes by the whole cell, not by the plank's shape.
        EXPECT_EQ(d->plank_rect(), (Rect2{c.col * TILE, 5 * TILE, 16.0f, 8.0f}));
    }
    EXPECT_NE(room->find_child("Jarcia_6_2", false), nullptr);
    // The probe sits near the net cell's lower left corner, 2 px in and 14 px down, so a net that
    // filled just the middle or the top of its cell would fail here.
    EXPECT_TRUE(room->is_solid_px(Vec2{6 * TILE + 2.0f, 2 * TILE + 14.0f}));
    // The first warning comes after the level time plus the phase: 4.3 s and 2.8 s.
    Deck* left = deck_at(*room, 3, 5);
    Deck* right = deck_at(*room, 4, 5);
    std::map<Deck*, float> first_warn;
    for (int i = 1; i <= 300; ++i) {
        step();
        for (Deck* d : {left, right})
            if (d->is_warning() && !first_warn.count(d)) first_warn[d] = static_cast<float>(i) * DT;
    }
    // Both times are 2.2 s plus the phase: 2.2 + 2.1 = 4.3 and 2.2 + 0.6 = 2.8. A deck that gave
    // no warning reads as 0 from the map and fails too. The tolerance of one and a half steps
    // absorbs the rounding to whole steps.
    EXPECT_NEAR(first_warn[left], 4.3f, 1.5f * DT);
    EXPECT_NEAR(first_warn[right], 2.8f, 1.5f * DT);
}

// Unlike decks and nets, a battery must leave its cell open. An entry in erasers would make the
// cell count as solid, so both the set and a probe at the cell's centre are checked.
TEST_F(GrisallaMechanics, ARoomOfBatteriesOnlyRegistersNoSolidCells) {
    LevelRoom* room = add_grisalla_room(grid(12, 8, 7, {{{2, 2}, 'z'}, {{5, 2}, 'z'}}));
    EXPECT_TRUE(room->erasers.empty());
    EXPECT_EQ(all<BateriaCanon>(*room).size(), 2u);
    EXPECT_FALSE(room->is_solid_px(Vec2{2 * TILE + 8.0f, 2 * TILE + 8.0f}));
}

TEST_F(GrisallaMechanics, TheCaptainsDoorHasOneLanternLightingTheSideTheRoomIsEnteredFrom) {
    struct Case {
        const char* name;
        int entry_col;
        float side;  // -1: the pool lies left of the door
    };
    for (const Case& c : {Case{"entered from the left", 1, -1.0f}, Case{"entered from the right", 18, 1.0f}}) {
        SCOPED_TRACE(c.name);
        // A door three cells high in column 10, standing on the floor of row 7.
        LevelRoom* room =
            add_grisalla_room(grid(20, 8, 7, {{{10, 4}, 'B'}, {{10, 5}, 'B'}, {{10, 6}, 'B'}, {{c.entry_col, 6}, 'S'}}));
        const auto lanterns = all<FarolPuerta>(*room);
        ASSERT_EQ(lanterns.size(), 1u);
        const float door_x = 10.5f * TILE;
        const float dx = lanterns[0]->position().x - door_x;
        // The product is positive when the lantern is on the expected side: entered from the left,
        // dx is negative and side is -1. Both x values are measured from the room's own left edge,
        // with the door's middle at 10.5 × 16 = 168.
        EXPECT_GT(dx * c.side, 0.0f);
        // Its pool still reaches behind the door.
        EXPECT_GT(FarolPuerta::POOL.x, std::fabs(dx) + TILE / 2.0f);
    }
    // No door, no lantern.
    EXPECT_TRUE(all<FarolPuerta>(*add_grisalla_room(grid(12, 8, 7, {}), 2000.0f)).empty());
}

TEST_F(GrisallaMechanics, ATiltedDeckDragsAStandingHeroDownhill) {
    struct Case {
        const char* name;
        bool ballast;
        bool wall_downhill;
        bool jumping;
        float expected_px_per_s;
    };
    // The test runs for half a second, so 26 px/s means 13 px of drift and the ballast varnish's
    // 13 px/s means 6.5 px. The 0.6 px tolerance is far smaller than the gap between those two.
    const Case cases[] = {
        {"bare", false, false, false, 26.0f},
        {"with the ballast varnish", true, false, false, 13.0f},
        {"against a wall on the low side", false, true, false, 0.0f},
        {"in the air", false, false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A deck in column 10, row 10 (tilting right: 10 + 10 is even), in a floorless gap.
        RoomRows rows = grid(24, 14, 13, {{{10, 10}, 't'}, {{11, 10}, '.'}});
        if (c.wall_downhill)
            for (int r = 8; r <= 10; ++r) rows[static_cast<size_t>(r)][12] = '#';
        // The hero is shared by all the cases, so the varnish list is set in both directions;
        // otherwise the ballast would carry over into the cases after it.
        hero->barnices = c.ballast ? std::vector<std::string>{"lastre_firme"} : std::vector<std::string>{};
        // The address difference gives the case's index, so the rooms start at x = 0, 1000, 2000
        // and 3000. This works because c is a reference into the array; a copy would have an
        // unrelated address.
        LevelRoom* room = add_grisalla_room(rows, 1000.0f * static_cast<float>(&c - cases));
        Deck* d = deck_at(*room, 10, 10);
        ASSERT_NE(d, nullptr);
        d->phase = 0.0f;
        hero->place_at(room->position() + Vec2{10 * TILE + 8.0f, 10 * TILE - 30.0f});
        settle_hero();
        ASSERT_TRUE(hero->is_on_floor());
        // The starting x is read after the tilt has begun, so neither the fall onto the plank nor
        // the level and warning time counts towards the measured drift.
        ASSERT_TRUE(until_tilted(*d));
        const float x0 = hero->global_position().x;
        if (c.jumping) {
            // The airborne case runs the same 30 steps as the standing ones, but the hero is moved
            // by hand. The upward velocity is set anew before each move, with no sideways part, so
            // a change in x could come only from the deck.
            for (int i = 0; i < 30; ++i) {
                hero->set_velocity(Vec2{0.0f, -100.0f});
                hero->move_and_slide(DT);
                step();
            }
        } else {
            step_standing(30);
        }
        // Half a second: a hero on one plank slides off it after about 0.7 s.
        EXPECT_NEAR(hero->global_position().x - x0, c.expected_px_per_s * 0.5f, 0.6f);
        room->queue_free();
        step();
    }
}

TEST_F(GrisallaMechanics, ADeckWarningSoundsOnceAndOnlyNearTheHero) {
    for (float away : {100.0f, 220.0f}) {
        SCOPED_TRACE(away);
        events.clear();
        LevelRoom* room = add_grisalla_room(grid(40, 8, 7, {{{2, 5}, 't'}}));
        auto* watcher = world->add_child(std::make_unique<TelegraphAudio>());
        watcher->set_player(hero);
        watcher->services = services;
        // The hero's x is measured from the plank's middle at 2 × 16 + 8 = 40. The second case is
        // therefore exactly 220 px away, which must already be silent because the creak's limit is
        // exclusive.
        hero->place_at(Vec2{2 * TILE + 8.0f + away, 40.0f});
        Deck* d = deck_at(*room, 2, 5);
        d->phase = 0.0f;
        // With the phase at 0 the warning starts at 2.2 s. The 5.8 s waited here take in that
        // warning and stop before a second one could raise the counts.
        seconds(2.2 + 0.5 + 3.0 + 0.1);
        // One warning so far: the deck's own creak within 220 px, the watcher's bubble within its range.
        EXPECT_EQ(count("sfx erase_tell"), away < 220.0f ? 1u : 0u);
        EXPECT_EQ(count("sfx warning_bubble"), 1u);
        room->queue_free();
        watcher->queue_free();
        step();
    }
}

TEST_F(GrisallaMechanics, BatteriesFireInARippleOntoTheFloorUnderThem) {
    // Columns 0, 1, 2 and 14 over a floor on row 7; the first warnings come at 6.0, 5.55, 5.1, 5.7 s.
    LevelRoom* room = add_grisalla_room(grid(20, 8, 7, {{{0, 2}, 'z'}, {{1, 2}, 'z'}, {{2, 2}, 'z'}, {{14, 2}, 'z'}}));
    std::map<int, float> first;
    for (int i = 1; i <= 400; ++i) {
        step();
        for (BateriaCanon* b : all<BateriaCanon>(*room))
            if (b->is_warning() && !first.count(b->col_index)) first[b->col_index] = static_cast<float>(i) * DT;
    }
    // Each column warns 0.45 s before the one to its left: 6.0, 5.55, 5.1. Column 14 covers the
    // wrap: 14 × 0.45 = 6.3 is 0.3 past a full 6.0, and 6.0 - 0.3 = 5.7.
    const std::map<int, float> expected{{0, 6.0f}, {1, 5.55f}, {2, 5.1f}, {14, 5.7f}};
    for (const auto& [col, t] : expected) EXPECT_NEAR(first[col], t, 1.5f * DT) << col;
}

TEST_F(GrisallaMechanics, ABatteryWarningSoundsOnceAndOnlyWithinHearing) {
    // The limit of 420 px is inclusive in the check below, so 421 is the first whole pixel that
    // must be silent.
    for (float away : {100.0f, 421.0f}) {
        SCOPED_TRACE(away);
        events.clear();
        LevelRoom* room = add_grisalla_room(grid(8, 8, 7, {{{3, 2}, 'z'}}));
        auto* watcher = world->add_child(std::make_unique<TelegraphAudio>());
        watcher->set_player(hero);
        watcher->services = services;
        auto* b = first<BateriaCanon>(*room);
        ASSERT_NE(b, nullptr);
        hero->place_at(Vec2{b->global_position().x + away, 40.0f});
        // Stopping at the first ball keeps a second warning out of the count. Column 3 should warn
        // at 6.0 - 3 × 0.45 = 4.65 s, which leaves time for the shot within the limit of 7 × 60
        // steps.
        for (int i = 0; i < 7 * 60 && !first<BalaCanon>(*room); ++i) step();  // its first warning and shot
        ASSERT_NE(first<BalaCanon>(*room), nullptr);
        EXPECT_EQ(count("sfx warning_bubble"), away <= 420.0f ? 1u : 0u);
        room->queue_free();
        watcher->queue_free();
        step();
    }
}

TEST_F(GrisallaMechanics, ABatteryDropsItsBallFromAboveTheFloorItFinds) {
    struct Case {
        const char* name;
        int floor_row;
        float ball_above_battery;
    };
    // Both numbers fit a start 170 px above the floor. With floor 8 px under the battery's middle,
    // that is 170 - 8 = 162 above it; with none found, the floor is taken to be 240 px down, and
    // 240 - 170 = 70 below it.
    for (const Case& c : {Case{"right on a floor tile", 5, 162.0f}, Case{"nothing within 240 px", -1, -70.0f}}) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_grisalla_room(grid(8, 30, c.floor_row, {{{3, 4}, 'z'}}));
        auto* b = first<BateriaCanon>(*room);
        ASSERT_NE(b, nullptr);
        for (int i = 0; i < 500 && !first<BalaCanon>(*room); ++i) step();
        auto* ball = first<BalaCanon>(*room);
        ASSERT_NE(ball, nullptr);
        // The ball has already moved by the time the loop sees it, so one step of its fall is
        // taken back to recover where it started.
        EXPECT_NEAR(b->global_position().y - (ball->global_position().y - ball->velocity.y * DT), c.ball_above_battery, 1.0f);
        EXPECT_EQ(ball->damage, 2);
        room->queue_free();
        step();
    }
}

TEST_F(GrisallaMechanics, EveryRoomOfThePaintingLeavesOneBallastNodeOnTheHero) {
    const auto def = grisalla_def();
    ASSERT_NE(def, nullptr);
    float x = 0.0f;
    for (const std::string& path : def->rooms) {
        LevelRoom* room = add_grisalla_room(LevelBuilder::read_rows(std::string(KELVO_SOURCE_ROOT) + "/" + path), x);
        x += room->width_px() + 64.0f;
    }
    // A room with none of the ship's pieces puts it there too.
    add_grisalla_room(grid(6, 4, 3, {}), x);
    step();
    size_t nodes = 0;
    // The rooms all stay in the level and share one hero, so a builder that added a node without
    // looking for an existing one would show up here as a count above one.
    for (const auto& c : hero->children()) nodes += dynamic_cast<BarnizLastreFirme*>(c.get()) ? 1 : 0;
    EXPECT_EQ(nodes, 1u);
    EXPECT_NE(hero->find_child("BarnizLastreFirme", false), nullptr);
    EXPECT_EQ(BocetoGrisalla::ensure_effect_on(nullptr), nullptr);
}

}  // namespace
}  // namespace kelvo::test
