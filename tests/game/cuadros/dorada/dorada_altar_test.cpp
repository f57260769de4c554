// The altarpiece's room builder with its altar doors and gold switches: doors taking turns, runs of
// "A" cut into doors, a door held open by the hero in its doorway, the switches and which door each
// one locks, and the glow that follows the hero through the room.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/cuadros/dorada/mechanics/altar_door.h"
#include "game/cuadros/dorada/mechanics/dorada_rooms.h"
#include "game/cuadros/dorada/mechanics/gold_switch.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/fx/decor/aureole.h"
#include "game/levels/telegraph_audio.h"
#include "tests/game/cuadros/dorada/dorada_fixture.h"

namespace kelvo::test {
namespace {

using Door = AltarDoor;

class DoradaAltar : public DoradaTest {
protected:
    // Rows of `w` by `h` with a floor on the last row and `cells` (column, row, character) set.
    static RoomRows rows_with(int w, int h, const std::vector<std::tuple<int, int, char>>& cells) {
        // The tuples give column before row while the grid is indexed by row first, hence the swap
        // in the loop. Cells are not checked against the size, so they must lie within `w` by `h`.
        RoomRows rows = grid(w, h, h - 1, {});
        for (auto [c, r, ch] : cells) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = ch;
        return rows;
    }
    // A door filling rows 5 to 7 of each column.
    static std::vector<std::tuple<int, int, char>> doors_in(std::initializer_list<int> columns) {
        // Three cells on top of each other form one run, so each column gives a single door 48 px
        // high, named after its top row, 5.
        std::vector<std::tuple<int, int, char>> out;
        for (int c : columns)
            for (int r = 5; r <= 7; ++r) out.emplace_back(c, r, 'A');
        return out;
    }
    // The name carries the column and the top row of the run. Asking for a lower row of the same
    // door finds nothing and gives null, as does a cell without a door.
    static Door* door_at(LevelRoom& room, int c, int r) {
        return dynamic_cast<Door*>(room.find_child("AltarDoor_" + std::to_string(c) + "_" + std::to_string(r), false));
    }
    static GoldSwitch* switch_at(LevelRoom& room, int c, int r) {
        return dynamic_cast<GoldSwitch*>(room.find_child("GoldSwitch_" + std::to_string(c) + "_" + std::to_string(r), false));
    }
    // Steps until the door is in `state`; the seconds it took, or -1 within `limit` seconds.
    float until(Door& d, Door::State state, float limit = 10.0f) {
        // Steps before it looks, so a door already in `state` is seen after one step at the
        // earliest and a success is always above zero. Callers can then tell it from the -1 with a
        // plain comparison against 0.
        for (int i = 1; i <= static_cast<int>(limit * 60.0f); ++i) {
            step();
            if (d.state == state) return static_cast<float>(i) * DT;
        }
        return -1.0f;
    }
};

TEST_F(DoradaAltar, DoorsTakeTurnsByTheirPhaseOffsetsAndTheRoomSeesThemSolidExactlyWhenTheyAre) {
    LevelRoom* room = add_dorada_room(rows_with(24, 10, doors_in({4, 8, 12, 16})));
    // The warning sounds counted at the end come through this watcher, which needs the test's
    // services before the first step.
    auto* watcher = world->add<TelegraphAudio>();
    watcher->services = services;
    struct Case {
        int col;
        float phase;
        float first_warning;
        float first_closing;
    };
    // A door stays open for 3.2 s and warns for 0.6 s before it shuts, and its offset is taken off
    // the open time: 3.2 - 1.1 = 2.1. The last offset is longer than the open time and only the
    // excess counts, 3.3 - 3.2 = 0.1, so that door also starts open and warns at 3.1 s.
    const Case cases[] = {{4, 0.0f, 3.2f, 3.8f}, {8, 1.1f, 2.1f, 2.7f}, {12, 2.2f, 1.0f, 1.6f}, {16, 3.3f, 3.1f, 3.7f}};
    std::map<Door*, float> warned, closed;
    for (const Case& c : cases) {
        Door* d = door_at(*room, c.col, 5);
        ASSERT_NE(d, nullptr) << c.col;
        EXPECT_NEAR(d->phase_offset, c.phase, 1e-5f);
        EXPECT_TRUE(d->is_in_group(Telegraphed::GROUP));
        EXPECT_TRUE(d->is_in_group(Door::GROUP));
    }
    for (int i = 1; i <= 8 * 60; ++i) {
        step();
        for (const Case& c : cases) {
            Door* d = door_at(*room, c.col, 5);
            // Only the first time is kept, so a later cycle could not overwrite it.
            if (d->state == Door::State::WARN_CLOSE && !warned.count(d)) warned[d] = static_cast<float>(i) * DT;
            if (d->state == Door::State::CLOSED && !closed.count(d)) closed[d] = static_cast<float>(i) * DT;
            // Every cell of the run, the body's layer and its shape agree with the door.
            for (int r = 5; r <= 7; ++r)
                ASSERT_EQ(room->is_solid_px(Vec2{c.col * TILE + 8.0f, r * TILE + 8.0f}), d->is_solid()) << i;
            ASSERT_EQ(d->collision_layer(), d->is_solid() ? layers::SOLID_WORLD : layers::NONE);
            ASSERT_EQ(d->shape(0).enabled, d->is_solid());
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        Door* d = door_at(*room, c.col, 5);
        // The times are seen in whole frames, so one frame and a half is allowed for rounding.
        EXPECT_NEAR(warned[d], c.first_warning, 1.5f * DT);
        EXPECT_NEAR(closed[d], c.first_closing, 1.5f * DT);
    }
    // Heard through the watcher: each door's closing and opening warnings within 8 s, once each.
    EXPECT_EQ(count("sfx warning_bubble"), 8u);
    // This sound belongs to the shutting itself, not to a warning: one for each of the four doors,
    // as none shuts a second time within the 8 s.
    EXPECT_EQ(count("sfx hit_enemy"), 4u);
}

TEST_F(DoradaAltar, RunsOfACellsInOneColumnMakeOneDoorEach) {
    struct Expect {
        int col, first_row;
        float height;
    };
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, char>> cells;
        std::vector<Expect> doors;
    };
    const std::vector<Case> cases = {
        {"a single cell", {{5, 4, 'A'}}, {{5, 4, 16.0f}}},
        {"rows 3, 4, 5 and 7", {{6, 3, 'A'}, {6, 4, 'A'}, {6, 5, 'A'}, {6, 7, 'A'}}, {{6, 3, 48.0f}, {6, 7, 16.0f}}},
        {"side by side", {{3, 6, 'A'}, {4, 6, 'A'}}, {{3, 6, 16.0f}, {4, 6, 16.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_dorada_room(rows_with(12, 10, c.cells));
        EXPECT_EQ(all<Door>(*room).size(), c.doors.size());
        // Offsets grow by one step per door in the order they are built, by column and then from
        // the top down, so the expected doors have to be listed in that order.
        float phase = 0.0f;
        for (const Expect& e : c.doors) {
            Door* d = door_at(*room, e.col, e.first_row);
            ASSERT_NE(d, nullptr) << e.col << "," << e.first_row;
            EXPECT_FLOAT_EQ(d->door_height, e.height);
            EXPECT_FLOAT_EQ(d->door_width, 16.0f);
            EXPECT_NEAR(d->phase_offset, phase, 1e-5f);
            phase += DoradaRoomMechanics::DOOR_PHASE_STEP;
            // The position is the centre of the whole run. For the door at column 6, row 3, 48 px
            // high: x = 6.5 * 16 = 104 and y = 48 + 24 = 72.
            EXPECT_EQ(d->position(), (Vec2{(e.col + 0.5f) * TILE, e.first_row * TILE + e.height * 0.5f}));
            // The room keeps an entry for each cell a door covers, all leading to the same door:
            // 48 / 16 = 3 entries for rows 3, 4 and 5.
            for (float r = 0; r < e.height / TILE; ++r) {
                const auto it = room->erasers.find(Cell{e.col, e.first_row + static_cast<int>(r)});
                ASSERT_NE(it, room->erasers.end());
                EXPECT_EQ(it->second.node.get(), d);
            }
        }
        // The deletion is queued, so a step is needed to carry it out before the next case builds
        // its room.
        room->queue_free();
        step();
    }
}

TEST_F(DoradaAltar, AHeroInTheDoorwayHoldsTheClosingWarningUntilLeaving) {
    LevelRoom* room = add_dorada_room(rows_with(12, 10, doors_in({5})));
    Door* d = door_at(*room, 5, 5);
    ASSERT_NE(d, nullptr);
    // Only touching the doorway's edge with the full box still holds it (the hazards' 2-px inset is
    // not used here): the hero's right edge 1 px into the door.
    hero->place_at(Vec2{5 * TILE + 1.0f - 12.0f, 6.5f * TILE});
    ASSERT_GT(until(*d, Door::State::WARN_CLOSE), 0.0f);
    const size_t closings = count("sfx hit_enemy");
    // Three seconds are five times the 0.6 s warning, so a door that did not wait would have shut
    // long before.
    step(3 * 60);
    EXPECT_EQ(d->state, Door::State::WARN_CLOSE);
    // The timer stays at the end of the warning and is not started again. That is why the door
    // shuts in the very first step after the hero leaves.
    EXPECT_FLOAT_EQ(d->timer, d->warning_time);
    EXPECT_FALSE(d->is_solid());
    EXPECT_EQ(count("sfx hit_enemy"), closings);
    hero->place_at(Vec2{-1000.0f, -1000.0f});
    step();
    EXPECT_EQ(d->state, Door::State::CLOSED);
    EXPECT_TRUE(d->is_solid());
    EXPECT_EQ(count("sfx hit_enemy"), closings + 1);
}

TEST_F(DoradaAltar, ARouteSearchTellsApartTheBeatsOfOnlyTheDoorsNearTheHero) {
    // A nave of doors would make every frame a state of its own if the far ones counted too.
    LevelRoom* room = add_dorada_room(rows_with(70, 10, doors_in({5, 60})));
    Door* near = door_at(*room, 5, 5);
    Door* far = door_at(*room, 60, 5);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // The hero stands 40 px from the centre of the near door and more than 900 px from the other.
    // His box ends at x = 60, short of the doorway at 80, so he does not hold the door's warning.
    hero->place_at(Vec2{3 * TILE, 6.5f * TILE});
    // The samples fall at 1, 2, 3 and 4 s. The near door has no offset and shuts at 3.8 s, so its
    // key must differ from zero while it is open and also once it is closed.
    for (int beat = 0; beat < 4; ++beat) {
        step(60);
        EXPECT_NE(near->search_key(), 0) << beat;
        EXPECT_EQ(far->search_key(), 0) << beat;
    }
    // The same distance from the other door. The keys swap after one step, so they follow where
    // the hero is now and not which door was near first.
    hero->place_at(Vec2{58 * TILE, 6.5f * TILE});
    step();
    EXPECT_NE(far->search_key(), 0);
    EXPECT_EQ(near->search_key(), 0);
}

TEST_F(DoradaAltar, ADoorWarningToOpenIsStillSolidAndStopsBodiesUntilOpen) {
    LevelRoom* room = add_dorada_room(rows_with(12, 10, doors_in({5})));
    Door* d = door_at(*room, 5, 5);
    ASSERT_NE(d, nullptr);
    const PhysicsWorld* w = PhysicsWorld::of(*d);
    const Vec2 inside{5 * TILE + 8.0f, 6 * TILE + 8.0f};
    // Asks the physics world instead of the door, so it shows what a moving body would meet.
    auto blocked = [&] { return w->is_solid_point(inside, layers::SOLID_WORLD); };
    // The waits follow the door's cycle and each goes on from where the last one stopped, so their
    // order matters.
    ASSERT_GT(until(*d, Door::State::CLOSED), 0.0f);
    EXPECT_TRUE(blocked());
    ASSERT_GT(until(*d, Door::State::WARN_OPEN), 0.0f);
    EXPECT_TRUE(d->is_solid());
    EXPECT_TRUE(d->is_warning());
    EXPECT_TRUE(blocked());
    // The door was seen entering this warning just above, so the time measured here is the full
    // length of the warning.
    EXPECT_NEAR(until(*d, Door::State::OPEN), d->warning_time, 1.5f * DT);
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(room->is_solid_px(inside));
}

TEST_F(DoradaAltar, EveryKindOfHitLightsASwitchOnceAndLocksItsDoorForGood) {
    struct Case {
        const char* kind;
        const char* pigment;
    };
    // The hits differ in kind and pigment while the damage stays 1, as a switch must answer to any
    // of these alike.
    for (const Case& c : {Case{"drop", "base"}, Case{"melee", "base"}, Case{"reflected", "hoja_oro"},
                          Case{"hoja_oro", "hoja_oro"}, Case{"trazo", "trazo_carbon"}}) {
        SCOPED_TRACE(c.kind);
        auto cells = doors_in({8});
        cells.emplace_back(4, 6, 'T');
        LevelRoom* room = add_dorada_room(rows_with(14, 10, cells));
        GoldSwitch* sw = switch_at(*room, 4, 6);
        Door* d = door_at(*room, 8, 5);
        ASSERT_TRUE(sw && d);
        EXPECT_EQ(sw->collision_layer(), layers::SHOOTABLE);
        EXPECT_EQ(sw->collision_mask(), layers::NONE);
        EXPECT_TRUE(sw->is_in_group("targets"));
        // The door is shut first, so the switch has to open it and not merely keep an open door
        // from closing.
        ASSERT_GT(until(*d, Door::State::CLOSED), 0.0f);
        // Sounds from the earlier kinds are still in the count, so the checks compare with the
        // number before the hit.
        const size_t oks = count("sfx menu_ok");
        int fired = 0;
        // A call with another switch would add 100, so a total of 1 means one call with the right
        // one.
        sw->triggered.connect([&](GoldSwitch* who) { fired += who == sw ? 1 : 100; });
        HitInfo h = hit(1);
        h.kind = c.kind;
        h.pigment = c.pigment;
        EXPECT_TRUE(sw->take_hit(h));
        EXPECT_TRUE(sw->activated);
        EXPECT_FLOAT_EQ(sw->pulse_t, GoldSwitch::FIRST_PULSE);
        EXPECT_EQ(count("sfx menu_ok"), oks + 1);
        EXPECT_EQ(fired, 1);
        EXPECT_TRUE(d->locked_open);
        // No step has run since the hit: a locked door opens within the call, without its opening
        // warning, and the room's cells are clear at once.
        EXPECT_EQ(d->state, Door::State::OPEN);
        EXPECT_FALSE(room->is_solid_px(Vec2{8 * TILE + 8.0f, 6 * TILE + 8.0f}));
        // Hit again: a shorter pulse and nothing more.
        step(60);
        // A lit switch still takes the hit, but it neither sounds nor signals again.
        EXPECT_TRUE(sw->take_hit(h));
        EXPECT_FLOAT_EQ(sw->pulse_t, GoldSwitch::REPEAT_PULSE);
        EXPECT_EQ(count("sfx menu_ok"), oks + 1);
        EXPECT_EQ(fired, 1);
        // Locked: no more cycling, however long.
        step(15 * 60);
        EXPECT_EQ(d->state, Door::State::OPEN);
        EXPECT_FALSE(d->is_solid());
        EXPECT_EQ(sw->pulse_t, 0.0f);
        room->queue_free();
        step();
    }
}

TEST_F(DoradaAltar, AHeroSwingLightsASwitchLikeAShot) {
    // The swing's query is the one the hero makes: targets on the shootable layer under its box.
    LevelRoom* room = add_dorada_room(rows_with(14, 10, {{4, 6, 'T'}}));
    GoldSwitch* sw = switch_at(*room, 4, 6);
    ASSERT_NE(sw, nullptr);
    const PhysicsWorld* w = PhysicsWorld::of(*sw);
    const auto found =
        w->intersect_box(Rect2{Vec2{4 * TILE - 10.0f, 6 * TILE}, Vec2{30.0f, 16.0f}}, QueryParams::bodies_on(layers::SHOOTABLE));
    ASSERT_EQ(found.size(), 1u);
    Shootable* target = shootable_of(found.front());
    ASSERT_EQ(target, static_cast<Shootable*>(sw));
    HitInfo h = hit(1);
    h.kind = "melee";
    h.source = WeakRef<Node>(hero);
    StruckSet struck;
    strike_all(found, struck, h);
    EXPECT_TRUE(sw->activated);
    // The hero walks through it.
    EXPECT_FALSE(w->is_solid_point(sw->global_position(), hero->collision_mask()));
}

TEST_F(DoradaAltar, ASwitchInARoomWithoutDoorsOnlyLightsUp) {
    LevelRoom* room = add_dorada_room(rows_with(14, 10, {{4, 6, 'T'}, {9, 6, 'R'}}));
    GoldSwitch* sw = switch_at(*room, 4, 6);
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(all<Door>(*room).empty());
    // Neither a switch nor a mirror enters cells here, so with no door the list stays empty.
    EXPECT_TRUE(room->erasers.empty());
    // With no door to lock, the hit is still taken and the switch lights and sounds as usual.
    EXPECT_TRUE(sw->take_hit(hit(1)));
    EXPECT_TRUE(sw->activated);
    EXPECT_EQ(count("sfx menu_ok"), 1u);
    step(60);
    EXPECT_EQ(all<Door>(*room).size(), 0u);
}

TEST_F(DoradaAltar, EachSwitchLocksTheNearestDoorAndTheEarlierOneOnATie) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, char>> cells;
        Cell sw;
        Cell locked;
    };
    // The cells come in by value, so adding the switch changes a copy.
    auto with = [](std::vector<std::tuple<int, int, char>> cells, std::tuple<int, int, char> extra) {
        cells.push_back(extra);
        return cells;
    };
    // In the last case the switch at column 8 is 5 cells from column 3 and 1 from column 9. The
    // nearer door is the one built later, so distance counts first and building order only settles
    // ties.
    const std::vector<Case> cases = {
        // Columns 3 and 11 are both 4 cells from the switch in column 7: the lower column wins.
        {"a tie across columns", with(doors_in({3, 11}), {7, 6, 'T'}), {7, 6}, {3, 5}},
        // One column, two runs the same distance above and below: the higher run was built first.
        {"a tie in one column", {{6, 1, 'A'}, {6, 9, 'A'}, {6, 5, 'T'}}, {6, 5}, {6, 1}},
        {"the nearer door", with(doors_in({3, 9}), {8, 6, 'T'}), {8, 6}, {9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_dorada_room(rows_with(14, 12, c.cells));
        GoldSwitch* sw = switch_at(*room, c.sw.col, c.sw.row);
        ASSERT_NE(sw, nullptr);
        sw->take_hit(hit(1));
        // Goes over all the doors of the room, so a switch that locked a second one would fail
        // too.
        for (Door* d : all<Door>(*room)) {
            const bool wanted = d == door_at(*room, c.locked.col, c.locked.row);
            EXPECT_EQ(d->locked_open, wanted) << d->name();
        }
        room->queue_free();
        step();
    }
}

TEST_F(DoradaAltar, MirrorsAndCensersStandWhereTheirMarkersAre) {
    LevelRoom* room = add_dorada_room(rows_with(16, 12, {{3, 4, 'R'}, {8, 2, 'N'}, {12, 2, 'N'}}));
    auto* mirror = dynamic_cast<MirrorPanel*>(room->find_child("MirrorPanel_3_4", false));
    ASSERT_NE(mirror, nullptr);
    // A mirror stands at the centre of its cell, here (56, 72).
    EXPECT_EQ(mirror->position(), (Vec2{3.5f * TILE, 4.5f * TILE}));
    struct Case {
        int col;
        float phase;
    };
    for (const Case& c : {Case{8, 0.0f}, Case{12, 0.9f}}) {
        auto* censer = dynamic_cast<SwingingCenser*>(room->find_child("SwingingCenser_" + std::to_string(c.col) + "_2", false));
        ASSERT_NE(censer, nullptr) << c.col;
        // A censer is placed at the middle of its cell's top edge, not at the centre: column 8,
        // row 2 gives (136, 32).
        EXPECT_EQ(censer->position(), (Vec2{(c.col + 0.5f) * TILE, 2 * TILE}));
        // The second censer gets an offset of 0.9 s, so the two do not swing together.
        EXPECT_NEAR(censer->phase_offset, c.phase, 1e-5f);
        EXPECT_EQ(censer->player.get(), hero);
    }
}

TEST_F(DoradaAltar, AnAureoleLightsTheWallBehindTheHeroWhileHeIsInItsRoomAndOneBehindEachDropUntilTaken) {
    LevelRoom* room = add_dorada_room(rows_with(20, 10, {}));
    std::vector<Aureole*> glows = all<Aureole>(*room);
    ASSERT_EQ(glows.size(), 1u);
    Aureole* glow = glows.front();
    EXPECT_EQ(glow->target.get(), hero);
    EXPECT_EQ(glow->z_index(), draw_order::world::GLOW);
    // Given relative to the room, so it falls inside wherever the fixture puts the room.
    hero->place_at(room->position() + Vec2{6.0f * TILE, 7.0f * TILE});
    tree.step_frame(DT);
    EXPECT_TRUE(glow->is_visible());
    EXPECT_EQ(glow->global_position(), hero->global_position() + Aureole::HERO_OFFSET);
    // In the next room along, the glow of this one goes out: one glow, never two at a pan's seam.
    hero->place_at(room->position() + Vec2{room->width_px() + 40.0f, 7.0f * TILE});
    tree.step_frame(DT);
    EXPECT_FALSE(glow->is_visible());

    // A placed life drop has its own, which goes with it.
    LevelRoom* with_drop = add_dorada_room(rows_with(20, 10, {{6, 8, 'h'}}));
    ASSERT_EQ(with_drop->life_drops.size(), 1u);
    glows = all<Aureole>(*with_drop);
    ASSERT_EQ(glows.size(), 2u);
    // The order of the two glows is not relied on: the drop's is the one whose target is not the
    // hero. A weak reference is kept because this glow is about to be deleted.
    WeakRef<Aureole> drop_glow(glows[0]->target.get() == hero ? glows[1] : glows[0]);
    with_drop->life_drops.front().get()->queue_free();
    // Two frames are allowed, as the drop's deletion is only queued and its glow has to go after
    // it.
    tree.step_frame(DT);
    tree.step_frame(DT);
    EXPECT_EQ(drop_glow.get(), nullptr);
}

}  // namespace
}  // namespace kelvo::test
