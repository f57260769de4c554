// The ship's enemies: the rolling anchor's warning before a turn, the sailor's reach and lunge, the
// lantern fish's dart, and all three in the slowed time of a grey cloud.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cuadros/grisalla/enemies/ancla_rodante.h"
#include "game/cuadros/grisalla/enemies/marinero_gris.h"
#include "game/cuadros/grisalla/enemies/pez_farol.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "tests/game/cuadros/grisalla/grisalla_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

// Clouds here are cast with facing 0 so they stay where they are put, and durations are measured
// by counting steps until a state changes.
class GrisallaEnemies : public GrisallaTest {
protected:
    void still_cloud_at(Vec2 at) {
        auto c = std::make_unique<SombraGrisCloud>();
        c->facing = 0;
        world->add_child(std::move(c))->set_global_position(at);
    }
    // The time a condition takes to become true, stepping; -1 when it never does within `limit` s.
    template <class F>
    float time_until(F&& f, float limit = 10.0f) {
        // The step comes before the check, so a condition that already holds still costs one step
        // and the result is never 0. Callers can therefore take any value above 0 as success and
        // -1 as a timeout.
        for (int i = 1; i <= static_cast<int>(limit * 60.0f); ++i) {
            step();
            if (f()) return static_cast<float>(i) * DT;
        }
        return -1.0f;
    }
};

TEST_F(GrisallaEnemies, TheAnchorRollsAtItsSpeedAndAtAThirdOfItInACloud) {
    for (bool cloud : {false, true}) {
        SCOPED_TRACE(cloud);
        // The first pass's room stays in the tree, so the second is built 2000 px away to keep the
        // two anchors and the cloud apart.
        LevelRoom* room = add_grisalla_room(grid(60, 8, 7, {{{30, 6}, 'k'}}), cloud ? 2000.0f : 0.0f);
        auto* a = first<AnclaRodante>(*room);
        ASSERT_NE(a, nullptr);
        step();
        if (cloud) still_cloud_at(a->global_position());
        step();
        const float x0 = a->global_position().x;
        step(60);
        // The anchor starts out rolling left, hence start minus end. At 40 px/s, 60 steps cover 40
        // px; in the cloud 0.35 x 40 = 14 px, short enough to stay within the cloud's reach for
        // the whole measurement.
        EXPECT_NEAR(x0 - a->global_position().x, cloud ? 14.0f : 40.0f, 0.8f);
    }
}

TEST_F(GrisallaEnemies, TheAnchorWarnsForTheLastStretchBeforeAWallAndClangsAsItTurns) {
    // Rolling left toward a wall at column 3; the warning covers 40 x 0.5 + 12 + 2 = 34 px.
    LevelRoom* room = add_grisalla_room(grid(30, 8, 7, {{{3, 6}, '#'}, {{3, 5}, '#'}, {{12, 6}, 'k'}}));
    auto* a = first<AnclaRodante>(*room);
    ASSERT_NE(a, nullptr);
    step();
    const float wall = 4 * TILE;
    float warned_at = -1.0f;
    // Ends on the step the anchor turns, or after 600 steps if it never does. Only the first
    // warning position is kept, as the gap between the anchor's left edge and the wall's face.
    for (int i = 0; i < 600 && a->dir < 0; ++i) {
        step();
        if (a->is_warning() && warned_at < 0.0f) warned_at = a->global_position().x - a->size.x / 2.0f - wall;
    }
    EXPECT_EQ(a->dir, 1);
    // The 34 px are counted from the centre; less the half width of 12, the edge is 22 px from the
    // wall when the warning starts. A warning that never came leaves -1 and fails here too.
    EXPECT_NEAR(warned_at, 40.0f * 0.5f + 2.0f, 1.5f);
    EXPECT_EQ(count("sfx erase_tell"), 1u);
    EXPECT_EQ(count("sfx hit_enemy"), 1u);
    EXPECT_FALSE(a->is_warning());
}

TEST_F(GrisallaEnemies, TwoAnchorsNearingTurnsTogetherEachCreakOnce) {
    // Each anchor has eight open columns to the wall on its left, so both warnings fall due
    // together. Four seconds at 40 px/s is 160 px: enough for the 128 px to the wall and the turn,
    // too little to near the next wall.
    LevelRoom* room = add_grisalla_room(
        grid(40, 8, 7,
             {{{3, 6}, '#'}, {{12, 6}, 'k'}, {{36, 6}, '#'}, {{20, 4}, '#'}, {{20, 5}, '#'}, {{20, 6}, '#'}, {{29, 6}, 'k'}}));
    ASSERT_EQ(all<AnclaRodante>(*room).size(), 2u);
    seconds(4.0);
    EXPECT_EQ(count("sfx erase_tell"), 2u);
}

TEST_F(GrisallaEnemies, TheSailorReachesOnlyAHeroOnHisLevelAndLungesToAnEdge) {
    struct Case {
        const char* name;
        Vec2 offset;
        bool reach;
    };
    // The two height cases keep the 40 px distance of the accepted one, so only the height can
    // refuse them.
    const Case cases[] = {
        {"ahead on his level", {40.0f, 0.0f}, true},
        {"41 px above", {40.0f, -41.0f}, false},
        {"41 px below", {40.0f, 41.0f}, false},
        {"right on top of him", {4.0f, 0.0f}, false},
        {"beyond the trigger radius", {65.0f, 0.0f}, false},
    };
    LevelRoom* room = add_grisalla_room(grid(40, 8, 7, {{{20, 6}, 'j'}}));
    auto* s = first<MarineroGris>(*room);
    ASSERT_NE(s, nullptr);
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No step runs between placing the hero and asking, so the offset is exact and the sailor
        // has not reacted yet.
        hero->place_at(s->global_position() + c.offset);
        EXPECT_EQ(s->hero_in_reach(), c.reach);
    }
    // The floor ends at column 24: a lunge to the right stands at the edge until its time is out.
    RoomRows rows = grid(40, 8, 7, {{{20, 6}, 'j'}});
    // Row 7 is the floor; clearing it from column 25 on leaves the edge at 25 * TILE from the
    // room's origin.
    for (int col = 25; col < 40; ++col) rows[7][static_cast<size_t>(col)] = '.';
    LevelRoom* edge = add_grisalla_room(rows, 1000.0f);
    auto* t = first<MarineroGris>(*edge);
    step();
    hero->place_at(t->global_position() + Vec2{60.0f, 0.0f});
    ASSERT_GT(time_until([t] { return t->is_lunging(); }), 0.0f);
    // With the hero gone once the lunge has begun, its length depends on the sailor's own timer
    // alone.
    hero->place_at(Vec2{-1000.0f, -1000.0f});
    const float lunge = time_until([t] { return !t->is_lunging(); });
    EXPECT_NEAR(lunge, 0.45f, 2.0f * DT);
    EXPECT_LE(t->global_position().x + t->size.x / 2.0f, 1000.0f + 25 * TILE);
    // Together with the line above, this puts his front edge within the last 4 px of floor: he
    // neither falls off nor stops well short.
    EXPECT_GE(t->global_position().x + t->size.x / 2.0f, 1000.0f + 25 * TILE - 4.0f);
}

TEST_F(GrisallaEnemies, InACloudTheSailorsWindUpAndTheFishsDartTakeLonger) {
    struct Case {
        const char* name;
        bool cloud;
        float wind_up;
        float dart;
    };
    // Slowed time stretches durations by 1 / 0.35: the wind-up goes from 0.5 s to about 1.43 s and
    // the dart from 0.7 s to 2 s.
    for (const Case& c : {Case{"in the open", false, 0.5f, 0.7f}, Case{"in a cloud", true, 0.5f / 0.35f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        const float ox = c.cloud ? 3000.0f : 0.0f;
        LevelRoom* room = add_grisalla_room(grid(40, 12, 11, {{{20, 10}, 'j'}, {{10, 4}, 'e'}}), ox);
        auto* s = first<MarineroGris>(*room);
        auto* f = first<PezFarol>(*room);
        ASSERT_TRUE(s && f);
        step();
        if (c.cloud) still_cloud_at(s->global_position());
        hero->place_at(s->global_position() + Vec2{40.0f, 0.0f});
        ASSERT_GT(time_until([s] { return s->is_warning(); }), 0.0f);
        EXPECT_NEAR(time_until([s] { return s->is_lunging(); }), c.wind_up, 2.0f * DT);
        // The fish darts at the spot where the hero stood when the warning ended; in the cloud case
        // a cloud covers the whole dart.
        hero->place_at(f->global_position() + Vec2{30.0f, 10.0f});
        if (c.cloud) still_cloud_at(f->global_position());
        ASSERT_GT(time_until([f] { return f->is_warning(); }), 0.0f);
        ASSERT_GT(time_until([f] { return f->state == PezFarol::State::DASH; }), 0.0f);
        const Vec2 spot = hero->global_position();
        // This cloud may overlap the one cast on the fish, which does no harm to the timing, since
        // two clouds slow no more than one.
        if (c.cloud) still_cloud_at(spot);
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        EXPECT_NEAR(time_until([f] { return f->state == PezFarol::State::RETURN; }), c.dart, 2.0f * DT);
        // The hero left before the dart was over, so a match shows that the target was fixed at
        // its start and not followed.
        EXPECT_NEAR((f->dash_to - spot).length(), 0.0f, 0.01f);
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        room->queue_free();
        step();
    }
}

TEST_F(GrisallaEnemies, AFishWithoutASwayPeriodSwimsWithTheDefaultAndSaysSo) {
    auto d = std::make_shared<EnemyData>();
    d->sway_period = 0.0f;
    LogCapture logs;
    // The callback swaps the record in before the room enters the tree, so the fish never runs
    // there with its packaged one.
    LevelRoom* room = add_grisalla_room(grid(20, 10, 9, {{{10, 4}, 'e'}}), 0.0f, [&d](LevelRoom& r) {
        for (const auto& e : r.enemies)
            if (auto* f = dynamic_cast<PezFarol*>(e.get())) f->data = d;
    });
    auto* f = first<PezFarol>(*room);
    ASSERT_NE(f, nullptr);
    step(30);
    EXPECT_FLOAT_EQ(f->sway_period(), 3.0f);
    // One message after 30 steps: the fallback is reported once, not on every step.
    EXPECT_EQ(logs.count("sway_period"), 1u);
    EXPECT_TRUE(std::isfinite(f->global_position().x));
}

}  // namespace
}  // namespace kelvo::test
