// The garden's room builder: shadow zones from runs of "D", dot platforms and pond stones in
// reading order and as the room's solid cells, and the footing's own timings.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cuadros/puntillista/boss/puntillista_dots.h"
#include "game/cuadros/puntillista/mechanics/dot_platform.h"
#include "game/cuadros/puntillista/mechanics/pond_stone.h"
#include "game/cuadros/puntillista/mechanics/puntillista_rooms.h"
#include "game/cuadros/puntillista/mechanics/shadow_zone.h"
#include "game/levels/tile_layer.h"
#include "tests/game/cuadros/puntillista/puntillista_fixture.h"

namespace kelvo::test {
namespace {

using Span = PuntillistaRoomMechanics::ZoneSpan;
using State = DotPlatform::State;

// Checks how letters in a room's text become shade, platforms and stones, then steps rooms to
// follow their state as the hero comes and goes. The hero's distance drives nearly everything: it
// sets a platform's starting state, when it gathers or lets go, and whether footing runs at all.
// Tests therefore place the hero before building the room and move it afterwards. Solidity is read
// through the room's is_solid_px and solid_probe, which have to agree with the platform's own
// state.
TEST(PuntillistaShadowZones, EachRunReachesDownToTheHighestGroundBeneathIt) {
    struct Case {
        const char* name;
        RoomRows rows;
        std::vector<Span> zones;
    };
    // A span is first column, last column, first row and number of rows. The count runs to the row
    // above the ground: with ground in row 4, a run in row 1 gives 3. It is never below 2 here,
    // even with ground directly beneath, and without ground it reaches the last row.
    const Case cases[] = {
        {"ground right beneath: two rows", {"..DDD..", "#######"}, {{2, 4, 0, 2}}},
        {"no ground: down to the last row", {"..DD..", "......", "......", "......"}, {{2, 3, 0, 4}}},
        {"uneven ground: the highest under any column", {".DDD.", ".....", "...#.", ".....", "#####"}, {{1, 3, 0, 2}}},
        {"a short row counts as open", {".DD", ".", "#", "###"}, {{1, 2, 0, 3}}},
        {"two runs in a row", {"DD.DD", ".....", "#####"}, {{0, 1, 0, 2}, {3, 4, 0, 2}}},
        {"stacked rows overlap", {"DDD", "DDD", "...", "...", "###"}, {{0, 2, 0, 4}, {0, 2, 1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PuntillistaRoomMechanics::shadow_spans(c.rows), c.zones);
    }
}

TEST(PuntillistaDotPlatforms, TheScatterIsFixedBySeedAndLiesAroundTheCell) {
    for (int seed : {0, 1, 7}) {
        const auto a = DotPlatform::scatter_for(seed);
        // A second call with the same seed must match the first, so the scatter cannot depend on
        // earlier calls.
        EXPECT_EQ(a, DotPlatform::scatter_for(seed));
        for (const Vec2& p : a) {
            // Distances are measured from 4 px above the cell centre, the same point the solidity
            // checks below probe. Each dot lies in a ring between 12 and 22 px around it.
            const float d = (p - Vec2{0.0f, -4.0f}).length();
            EXPECT_GE(d, 12.0f - 1e-3f);
            EXPECT_LE(d, 22.0f + 1e-3f);
        }
    }
    EXPECT_NE(DotPlatform::scatter_for(0), DotPlatform::scatter_for(1));
}

class PuntillistaRooms : public GardenTest {
protected:
    // 30 by 12 with a floor on row 11; the hero stands far left unless moved.
    static RoomRows field(std::initializer_list<std::pair<Cell, char>> cells) { return grid(30, 12, 11, cells); }
};

TEST_F(PuntillistaRooms, TheBuilderTintsZonesAndPlacesFootingInReadingOrder) {
    // Far from everything, so the platforms start scattered and the last check can find one not
    // solid.
    hero->place_at(Vec2{-2000.0f, 0.0f});
    LevelRoom* room = add_garden_room(field({{{4, 2}, 'D'},
                                             {{5, 2}, 'D'},
                                             {{6, 2}, 'D'},
                                             {{5, 5}, 'P'},
                                             {{20, 3}, 'P'},
                                             {{2, 9}, 'P'},
                                             {{10, 4}, 'N'},
                                             {{3, 8}, 'N'},
                                             {{12, 8}, 'N'}}));
    ASSERT_TRUE(room->layer);
    EXPECT_EQ(room->layer->modulate(), PuntillistaRoomMechanics::GROUND_TINT);

    auto zones = all<ShadowZone>(*room);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0]->name(), "ShadowZone_4_2");
    // Columns 4 to 6 and rows 2 to 10 in 16 px cells: x 64, y 32, width 3 * 16 = 48, height 9 * 16
    // = 144. The platform in column 5 does not cut the zone short; it runs on to the floor at row
    // 11.
    EXPECT_EQ(zones[0]->shade_rect, (Rect2{64.0f, 32.0f, 48.0f, 144.0f}));

    struct Want {
        const char* name;
        int seed;
        bool shade;
    };
    // Seeds follow reading order, top row first, not the order the cells are written above: row 3
    // gets 0, row 5 gets 1, row 9 gets 2. Only column 5 lies under the shade of columns 4 to 6.
    const Want platforms[] = {{"DotPlatform_20_3", 0, false}, {"DotPlatform_5_5", 1, true}, {"DotPlatform_2_9", 2, false}};
    auto ps = all<DotPlatform>(*room);
    ASSERT_EQ(ps.size(), 3u);
    for (size_t i = 0; i < ps.size(); ++i) {
        DotPlatform* p = nullptr;
        for (DotPlatform* q : ps)
            if (q->name() == platforms[i].name) p = q;
        ASSERT_TRUE(p) << platforms[i].name;
        EXPECT_EQ(p->color_seed, platforms[i].seed);
        EXPECT_EQ(p->in_shadow, platforms[i].shade);
    }
    // Each stone's phase grows by 0.9 in reading order. Two stones share row 8, so there the
    // column decides: 3 comes before 12.
    const std::pair<const char*, float> stones[] = {{"PondStone_10_4", 0.0f}, {"PondStone_3_8", 0.9f}, {"PondStone_12_8", 1.8f}};
    auto ss = all<PondStone>(*room);
    ASSERT_EQ(ss.size(), 3u);
    for (const auto& [name, phase] : stones) {
        bool found = false;
        for (PondStone* s : ss)
            if (s->name() == name) {
                found = true;
                EXPECT_FLOAT_EQ(s->phase_offset, phase);
            }
        EXPECT_TRUE(found) << name;
    }
    // Stones always answer solid; a scattered platform does not.
    EXPECT_TRUE(room->is_solid_px(Vec2{10 * 16 + 8, 4 * 16 + 4}));
    EXPECT_FALSE(room->is_solid_px(Vec2{20 * 16 + 8, 3 * 16 + 4}));
}

TEST_F(PuntillistaRooms, APlatformGathersNearTheHeroHoldsAWhileWarnsAndScatters) {
    hero->place_at(Vec2{16.0f, 160.0f});
    LevelRoom* room = add_garden_room(field({{{20, 5}, 'P'}}));
    DotPlatform* p = first<DotPlatform>(*room);
    ASSERT_TRUE(p);
    // The platform's centre is at x 328 and the hero is 312 px to its left, too far for it to
    // start gathered.
    EXPECT_EQ(p->state(), State::DISPERSED);
    // At 150 px away, one step is enough to begin gathering.
    hero->place_at(Vec2{20 * 16 + 8 - 150.0f, 88.0f});
    step();
    EXPECT_EQ(p->state(), State::ASSEMBLING);
    EXPECT_TRUE(p->is_warning());
    EXPECT_FALSE(room->is_solid_px(p->global_position() + Vec2{0, -4}));
    hero->place_at(Vec2{-2000.0f, 88.0f});  // leaves at once: the gathering still completes
    float t = 0.0f;
    float solid_at = -1.0f, warn_at = -1.0f, gone_at = -1.0f;
    while (t < 4.0f && gone_at < 0.0f) {
        step();
        t += DT;
        if (solid_at < 0.0f && p->state() == State::SOLID) solid_at = t;
        if (warn_at < 0.0f && p->state() == State::DISPERSING) warn_at = t;
        // Waits for the warning first, so only the scattering that follows it is timed.
        if (gone_at < 0.0f && warn_at >= 0.0f && p->state() == State::DISPERSED) gone_at = t;
        // Checked on every step, so the room's answer and the collision layer must change together
        // with is_solid() and never lag behind it.
        EXPECT_EQ(room->is_solid_px(p->global_position() + Vec2{0, -4}), p->is_solid());
        EXPECT_EQ(p->collision_layer() != 0u, p->is_solid());
    }
    EXPECT_NEAR(solid_at, 0.5f, 1.5f * DT);
    // Gathering takes 0.5 s, the platform holds 1.0 s with the hero gone, and the warning lasts
    // another 0.5 s. Each change can only land on a step, hence the wider tolerance for the later
    // ones.
    EXPECT_NEAR(warn_at, 1.5f, 2.5f * DT);
    EXPECT_NEAR(gone_at, 2.0f, 2.5f * DT);
}

TEST_F(PuntillistaRooms, ComingBackDuringTheWarningHoldsThePlatformAndShadeNeverLetsItGather) {
    hero->place_at(Vec2{20 * 16 + 8, 40.0f});  // within 64 px: it starts solid
    LevelRoom* room = add_garden_room(field({{{20, 5}, 'P'}, {{4, 2}, 'D'}, {{5, 2}, 'D'}, {{5, 6}, 'P'}}));
    DotPlatform* open = nullptr;
    DotPlatform* shaded = nullptr;
    // Tells the two apart by in_shadow, so the order in which they were built does not matter.
    for (DotPlatform* q : all<DotPlatform>(*room)) (q->in_shadow ? shaded : open) = q;
    ASSERT_TRUE(open && shaded);
    // Only the one that can gather is something that warns.
    EXPECT_TRUE(open->is_in_group(Telegraphed::GROUP));
    EXPECT_FALSE(shaded->is_in_group(Telegraphed::GROUP));
    EXPECT_EQ(open->state(), State::SOLID);
    hero->place_at(Vec2{20 * 16 + 8 + 300.0f, 40.0f});
    while (open->state() != State::DISPERSING) step();
    // At 100 px the hero is back in range while the warning still runs, and a single step must
    // make the platform solid again without another gathering.
    hero->place_at(Vec2{20 * 16 + 8 + 100.0f, 40.0f});
    step();
    EXPECT_EQ(open->state(), State::SOLID);

    hero->place_at(shaded->global_position());
    // Four times the 0.5 s an unshaded platform needs to gather, with the hero right on top of it.
    seconds(2.0);
    EXPECT_EQ(shaded->state(), State::DISPERSED);
    EXPECT_FALSE(room->is_solid_px(shaded->global_position() + Vec2{0, -4}));
}

TEST_F(PuntillistaRooms, FarScatteredPlatformsAndStonesSleep) {
    hero->place_at(Vec2{20 * 16 + 8 + 600.0f, 40.0f});
    LevelRoom* room = add_garden_room(field({{{20, 5}, 'P'}, {{22, 8}, 'N'}}));
    DotPlatform* p = first<DotPlatform>(*room);
    PondStone* s = first<PondStone>(*room);
    seconds(1.0);
    // The hero is 600 px from the platform and 568 px from the stone, and neither clock may
    // advance at all.
    EXPECT_FLOAT_EQ(p->clock(), 0.0f);
    EXPECT_FLOAT_EQ(s->clock(), 0.0f);
    // Now 300 and 268 px away. That is enough to wake both, though in the test above a solid
    // platform lets go with the hero at 300 px.
    hero->place_at(Vec2{20 * 16 + 8 + 300.0f, 40.0f});
    seconds(1.0);
    EXPECT_NEAR(p->clock(), 1.0f, 1.5f * DT);
    EXPECT_NEAR(s->clock(), 1.0f, 1.5f * DT);
}

TEST_F(PuntillistaRooms, GardenDotsDieOnSolidFootingAndPassThroughScatteredPlatforms) {
    hero->place_at(Vec2{-2000.0f, 0.0f});
    LevelRoom* room = add_garden_room(field({{{20, 5}, 'P'}, {{10, 5}, 'N'}}));
    for (float x : {10.0f, 20.0f}) {
        SCOPED_TRACE(x);
        auto made = std::make_unique<PuntillistaRingDot>();
        made->velocity = Vec2{0.0f, 120.0f};
        // The dot learns about footing only through this probe, so it is set before the dot joins
        // the room.
        made->solid_probe = room->solid_probe();
        PuntillistaRingDot* dot = room->add_child(std::move(made));
        dot->set_position(Vec2{x * 16 + 8, 40.0f});
        WeakRef<PuntillistaRingDot> weak(dot);
        // At 120 px/s the dot covers 72 px, from y 40 to about 112. It meets the top of row 5, at
        // y 80, after a third of a second, so there is time both to hit the stone and to pass the
        // platform's centre at y 88.
        seconds(0.6);
        if (x == 10.0f) {
            EXPECT_FALSE(weak.get()) << "the stone stops it";
        } else {
            ASSERT_TRUE(weak.get()) << "a scattered platform lets it through";
            EXPECT_GT(dot->position().y, 5 * 16 + 8);
        }
    }
}

}  // namespace
}  // namespace kelvo::test
