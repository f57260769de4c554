// The eraser: its stripe and shaving choices, its packaged record, a reset in the middle of a jump,
// and a whole fight in its arena that clears the workshop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/bosses/boss_encounter.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/taller/boss/goma.h"
#include "game/cuadros/taller/boss/goma_patterns.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;
using Stripe = Goma::Stripe;

class TallerGoma : public BossTest {
protected:
    // The arena of the fixture with the eraser in place of the template boss.
    LevelRoom* add_goma_room() {
        RoomRows rows = arena_rows({{{30, 19}, 'G'}});
        return add_room(rows);
    }
    Goma* goma_of(LevelRoom& room) { return dynamic_cast<Goma*>(room.boss.get()); }
};

TEST_F(TallerGoma, LongestSafeRunCountsTheColumnsNoStripeCovers) {
    struct Case {
        const char* name;
        int first, last;
        std::vector<Stripe> stripes;
        int run;
    };
    const Case cases[] = {
        {"no stripe", 2, 37, {}, 36},
        {"one stripe at the left wall", 2, 37, {{2, 3}}, 33},
        {"two stripes split the floor", 0, 19, {{4, 3}, {12, 3}}, 5},
        {"stripes past the range count only inside it", 0, 9, {{-2, 3}, {8, 5}}, 7},
        {"every column covered", 0, 5, {{0, 3}, {3, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Goma::longest_safe_run(c.first, c.last, c.stripes), c.run);
    }
}

TEST_F(TallerGoma, StripesStartOnTheHeroAndKeepAWholeStripeBetweenThem) {
    struct Case {
        const char* name;
        int first, last, hero_col, width, count;
        Stripe first_stripe;
        size_t stripes;
    };
    const Case cases[] = {
        {"hero at the left wall", 2, 37, 2, 3, 2, {2, 3}, 2},          {"hero at the right wall", 2, 37, 40, 3, 2, {35, 3}, 2},
        {"a narrow arena has room for one", 0, 9, 4, 3, 2, {3, 3}, 1}, {"one stripe asked for", 2, 37, 20, 3, 1, {19, 3}, 1},
        {"three stripes of two", 2, 37, 10, 2, 3, {9, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> second_starts;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Rng rng(seed);
            const std::vector<Stripe> s = Goma::choose_stripes(c.first, c.last, c.hero_col, rng, c.width, c.count);
            ASSERT_EQ(s.size(), c.stripes);
            EXPECT_EQ(s.front(), c.first_stripe);
            for (size_t i = 0; i < s.size(); ++i) {
                EXPECT_GE(s[i].first, c.first);
                EXPECT_LE(s[i].first + s[i].second - 1, c.last);
                for (size_t j = 0; j < i; ++j) EXPECT_GE(std::abs(s[i].first - s[j].first), 2 * c.width);
            }
            EXPECT_GE(Goma::longest_safe_run(c.first, c.last, s), 4);
            if (s.size() > 1) second_starts.insert(s[1].first);
        }
        // The draw picks among the candidates, not always the same one.
        if (c.stripes > 1) {
            EXPECT_GT(second_starts.size(), 3u);
        }
    }
}

TEST_F(TallerGoma, ShavingsFallOnDistinctColumnsOutsideTheHole) {
    struct Case {
        const char* name;
        int first, last, count, hole;
        size_t expected;
    };
    const Case cases[] = {
        {"36 columns, 5 shavings, a hole of 3", 2, 37, 5, 3, 5},
        {"fewer free columns than shavings", 0, 4, 5, 3, 2},
        {"a hole wider than the floor", 0, 2, 5, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Rng rng(seed);
            Rng copy(seed);
            const int span = std::max(1, c.last - c.first + 1 - c.hole + 1);
            const int hole = c.first + static_cast<int>(copy.next_u32() % static_cast<uint32_t>(span));
            const std::vector<int> cols = Goma::choose_shaving_cols(c.first, c.last, c.count, c.hole, rng);
            ASSERT_EQ(cols.size(), c.expected);
            EXPECT_TRUE(std::is_sorted(cols.begin(), cols.end()));
            EXPECT_EQ(std::set<int>(cols.begin(), cols.end()).size(), cols.size());
            for (int col : cols) {
                EXPECT_TRUE(col < hole || col >= hole + c.hole) << col;
                EXPECT_GE(col, c.first);
                EXPECT_LE(col, c.last);
            }
        }
    }
}

TEST_F(TallerGoma, TheWorkshopBossKeepsNoIdAndFightsWithItsPackagedRecord) {
    LevelRoom* room = add_goma_room();
    Goma* goma = goma_of(*room);
    ASSERT_TRUE(goma);
    ASSERT_TRUE(goma->gd);
    EXPECT_NE(goma->gd->source.find("goma_data.json"), std::string::npos);
    EXPECT_EQ(goma->boss_id(), "");
    EXPECT_EQ(goma->gd->display_name, "La Goma");
    EXPECT_EQ(goma->gd->max_health, 24);
    EXPECT_EQ(goma->gd->size, (Vec2{46.0f, 32.0f}));
    ASSERT_EQ(goma->phases.size(), 2u);
    EXPECT_EQ(goma->phases[1].patterns, (std::vector<std::string>{"embestida", "borrado", "virutas"}));
    // Its body may touch the walls: the arena from the door (x 64) to the wall (x 624) has no margin.
    EXPECT_FLOAT_EQ(goma->min_x(), 64.0f + 23.0f);
    EXPECT_FLOAT_EQ(goma->max_x(), 624.0f - 23.0f);
    EXPECT_EQ(goma->floor_cols(), (std::pair<int, int>{4, 38}));
    EXPECT_FLOAT_EQ(goma->global_position().y, 320.0f - 16.0f);
}

TEST_F(TallerGoma, AResetInMidJumpRestoresTheFloorAndFreesMarksAndShavings) {
    LevelRoom* room = add_goma_room();
    Goma* goma = goma_of(*room);
    ASSERT_TRUE(goma);
    hero->place_at(Vec2{200.0f, 300.0f});
    const Vec2 home = goma->global_position();
    fight(*goma);
    goma->abort_pattern();
    // A first erase lands and leaves its stripes erased.
    goma->start_pattern(GomaErase::ID);
    auto* erase = dynamic_cast<GomaErase*>(goma->pattern.get());
    ASSERT_TRUE(erase);
    EXPECT_EQ(count("sfx erase_tell"), 1u);
    EXPECT_EQ(tree.nodes_in_group(Goma::MARKS_GROUP).size(), erase->stripes.size());
    for (int i = 0; i < 120 && erase->state != GomaErase::S::SETTLE; ++i) step();
    ASSERT_EQ(erase->state, GomaErase::S::SETTLE);
    EXPECT_GT(room->erased_count(), 0);
    EXPECT_TRUE(tree.nodes_in_group(Goma::MARKS_GROUP).empty());
    // The next one is caught in the air, with a shaving still hanging.
    for (int i = 0; i < 120 && goma->pattern; ++i) step();
    goma->start_pattern(GomaErase::ID);
    erase = dynamic_cast<GomaErase*>(goma->pattern.get());
    ASSERT_TRUE(erase);
    for (int i = 0; i < 120 && erase->state != GomaErase::S::AIR; ++i) step();
    step(12);
    ASSERT_EQ(erase->state, GomaErase::S::AIR);
    EXPECT_LT(goma->global_position().y, goma->rest_y() - 10.0f);
    auto v = std::make_unique<Viruta>();
    v->floor_y = 320.0f;
    world->add_child(std::move(v))->set_global_position(Vec2{100.0f, 40.0f});
    ASSERT_FALSE(tree.nodes_in_group(Goma::MARKS_GROUP).empty());
    goma->reset();
    step();
    EXPECT_EQ(room->erased_count(), 0);
    EXPECT_TRUE(tree.nodes_in_group(Goma::MARKS_GROUP).empty());
    EXPECT_TRUE(tree.nodes_in_group(Viruta::GROUP).empty());
    EXPECT_EQ(goma->global_position(), home);
    EXPECT_FALSE(goma->stunned);
    EXPECT_EQ(goma->squash, 0.0f);
    EXPECT_EQ(goma->mode, Mode::WAITING);
}

TEST_F(TallerGoma, TheEraseHurtsOnlyFromTheLandingForAMomentAndTheFloorComesBackWhereTheHeroIsNot) {
    LevelRoom* room = add_goma_room();
    Goma* goma = goma_of(*room);
    ASSERT_TRUE(goma);
    hero->place_at(Vec2{200.0f, 300.0f});
    fight(*goma);
    goma->abort_pattern();
    goma->start_pattern(GomaErase::ID);
    auto* erase = dynamic_cast<GomaErase*>(goma->pattern.get());
    ASSERT_TRUE(erase);
    // The hero's stripe is chosen first; the landing is on the last one chosen.
    EXPECT_EQ(erase->stripes.front().first, goma->col_of_x(200.0f) - 1);
    float hurt_for = 0.0f;
    bool hurt_in_air = false;
    for (int i = 0; i < 120 && goma->pattern; ++i) {
        step();
        if (!goma->pattern) break;
        if (erase->state == GomaErase::S::AIR && goma->contact_active()) hurt_in_air = true;
        if (erase->state == GomaErase::S::SETTLE && goma->contact_active()) hurt_for += DT;
    }
    EXPECT_FALSE(hurt_in_air);
    EXPECT_NEAR(hurt_for, GomaErase::LANDING_HURT, 1.5f * DT);
    const int erased = room->erased_count();
    ASSERT_GT(erased, 0);
    // The hero has sunk into the first stripe: the cells it stands in stay erased past the repaint.
    hero->place_at(Vec2{200.0f, 310.0f});
    seconds(3.5);
    EXPECT_GT(room->erased_count(), 0);
    EXPECT_LT(room->erased_count(), erased);
}

TEST_F(TallerGoma, TheChargeKeepsItsDirectionAndStopsAtTheWallItMayTouch) {
    LevelRoom* room = add_goma_room();
    Goma* goma = goma_of(*room);
    ASSERT_TRUE(goma);
    hero->place_at(Vec2{100.0f, 300.0f});
    fight(*goma);
    goma->abort_pattern();
    goma->start_pattern(GomaCharge::ID);
    auto* charge = dynamic_cast<GomaCharge*>(goma->pattern.get());
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->dir, -1);
    EXPECT_EQ(goma->pose_key(), "goma/prep");
    const float start = goma->global_position().x;
    step(10);
    EXPECT_GT(goma->global_position().x, start);  // backing off, away from the hero
    EXPECT_FALSE(goma->contact_active());
    hero->place_at(Vec2{600.0f, 300.0f});  // the hero crosses over during the warning
    for (int i = 0; i < 240 && charge->state != GomaCharge::S::BUMP; ++i) step();
    ASSERT_EQ(charge->state, GomaCharge::S::BUMP);
    EXPECT_FLOAT_EQ(goma->global_position().x, goma->min_x());
    EXPECT_TRUE(goma->stunned);
    EXPECT_EQ(goma->pose_key(), "goma/idle");
}

// The hero stands in the safe gap and shoots whenever the eraser can be hurt; it dodges nothing
// else, so the eraser must be beatable by steady fire before the hero's health would run out.
TEST_F(TallerGoma, AScriptedHeroBeatsTheEraserAndTheWorkshopIsCleared) {
    LevelRoom* room = add_goma_room();
    Goma* goma = goma_of(*room);
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(goma && enc);
    int cleared = 0;
    enc->cleared.connect([&] { ++cleared; });
    hero->checkpoint = Vec2{24.0f, 300.0f};
    hero->place_at(Vec2{24.0f, 300.0f});
    step();
    hero->place_at(Vec2{120.0f, 300.0f});  // over the trigger line, into the arena
    // The eraser's own record names no boss id: the workshop's record does. Asked before the
    // fight, as the eraser is freed at its defeat.
    ASSERT_TRUE(room->boss_contract);
    EXPECT_EQ(room->boss_contract->boss_id(), "");
    WeakRef<Goma> alive_ref(goma);
    float t = 0.0f;
    for (; t < 180.0f && alive_ref && alive_ref->alive(); t += DT) {
        if (alive_ref->can_be_hurt() && std::lround(t * 60.0f) % 20 == 0) alive_ref->take_hit(hit(1));
        step();
    }
    EXPECT_TRUE(!alive_ref || !alive_ref->alive());
    EXPECT_LT(t, 180.0f);
    step();
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace kelvo::test
