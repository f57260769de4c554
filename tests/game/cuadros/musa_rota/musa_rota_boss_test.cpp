// The broken muse: the rain's columns, her four attacks (the fan and its shards, the slanted beam
// and its splash, the shatter and its burst, the rain and its shards), her hurt pose while stunned,
// what a reset clears, the record that stands in for a broken file, and a whole fight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/musa_rota/boss/musa_fan_beam.h"
#include "game/cuadros/musa_rota/boss/musa_rota_boss.h"
#include "game/cuadros/musa_rota/boss/musa_shatter_rain.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "tests/game/cuadros/musa_rota/musa_rota_fixture.h"

namespace kelvo::test {
namespace {

class MusaRotaBossFight : public MusaTest {
protected:
    // The fixture's arena (door at column 3, walls at 0 and 39, floor top at y 320) with the muse
    // standing on column 30.
    LevelRoom* add_arena(std::initializer_list<std::pair<Cell, char>> extra = {}) { return add_musa_room(arena_rows(extra)); }
    static MusaRotaBoss* muse_of(LevelRoom& room) { return dynamic_cast<MusaRotaBoss*>(room.boss.get()); }
    // The muse fighting, her current pattern dropped and `id` started.
    MusaRotaBoss* fighting_with(LevelRoom& room, const char* id) {
        // Starting the fight can set off a pattern of the muse's own choosing. It is aborted first
        // so that the requested one begins from its first step. A room without a muse gives null,
        // and nothing is started.
        MusaRotaBoss* b = muse_of(room);
        if (!b) return nullptr;
        fight(*b);
        b->abort_pattern();
        b->start_pattern(id);
        return b;
    }
    template <class T>
    size_t in_group(const char* group) const {
        // Nodes already queued for deletion are left out, so a shard counts as gone as soon as it
        // is freed, even while it is still in the tree. The cast skips members of the group that
        // have another type.
        size_t n = 0;
        for (Node* node : tree.nodes_in_group(group)) n += dynamic_cast<T*>(node) && !node->is_queued_for_deletion() ? 1 : 0;
        return n;
    }
    // The angle is signed, taken from the cross and dot products, so the vectors need not have
    // unit length. With y pointing down, a turn from (1, 0) to (0, 1) is +90 degrees, clockwise on
    // screen.
    static float degrees_between(Vec2 a, Vec2 b) { return rad_to_deg(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)); }
};

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to put the previous sink back before the object is gone.
struct LogLines {
    std::vector<std::string> lines;
    LogSink previous;
    LogLines() {
        previous = set_log_sink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~LogLines() { set_log_sink(previous); }
};

TEST(MusaRotaRoseton, TheRainFallsOnTheHeroAndEveryOtherColumnAwayFromTheSafeGap) {
    struct Case {
        const char* name;
        int first, last, count, gap, hero;
        int hero_col;
        std::set<int> allowed;
        size_t size;
    };
    // For a hero in column 10 and a gap of 4, the candidates are every other column from 3 to 29.
    // Columns 9 and 11 fall away as the hero's neighbours, 13 and 15 because they lie in the gap,
    // columns 12 to 15.
    const std::set<int> right_of_ten{3, 5, 7, 17, 19, 21, 23, 25, 27, 29};
    // With the hero in column 29 there is no room for a gap on the right. It ends at 29 - 2 = 27
    // and covers 24 to 27, which removes 25 and 27 and leaves 3 to 23.
    std::set<int> left_of_wall;
    for (int c = 3; c <= 23; c += 2) left_of_wall.insert(c);
    // A hero at -7 is treated as standing in column 2. The gap then covers 4 to 7 and column 3 is
    // a neighbour, so the first candidate left is 9.
    std::set<int> from_the_left;
    for (int c = 9; c <= 29; c += 2) from_the_left.insert(c);
    const Case cases[] = {
        {"the gap two columns right of the hero", 2, 30, 6, 4, 10, 10, right_of_ten, 6},
        {"near the right wall the gap ends two columns left", 2, 30, 6, 4, 29, 29, left_of_wall, 6},
        {"a hero outside the arena is clamped first", 2, 30, 6, 4, -7, 2, from_the_left, 6},
        {"a count of one is the hero's column alone", 2, 30, 1, 4, 10, 10, {}, 1},
        {"a count below one too", 2, 30, 0, 4, 10, 10, {}, 1},
        {"an arena with nothing to draw from", 2, 6, 6, 4, 3, 3, {}, 1},
        {"fewer candidates than shards", 2, 14, 6, 4, 4, 4, {11, 13}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rng rng(77);
        const std::vector<int> cols = MusaRotaBoss::choose_roseton_cols(c.first, c.last, c.count, c.gap, c.hero, rng);
        ASSERT_EQ(cols.size(), c.size);
        EXPECT_TRUE(std::is_sorted(cols.begin(), cols.end()));
        // The set drops duplicates, so equal sizes prove that no column was drawn twice.
        EXPECT_EQ(std::set<int>(cols.begin(), cols.end()).size(), cols.size());
        EXPECT_NE(std::find(cols.begin(), cols.end(), c.hero_col), cols.end());
        // The hero's own column is exempt because it is not one of the drawn candidates. In the
        // case with too few candidates, 11 and 13 plus the hero's column make three, although six
        // were asked for.
        for (int col : cols)
            if (col != c.hero_col) EXPECT_EQ(c.allowed.count(col), 1u) << col;
    }
    // The same generator state and inputs give the same columns; another seed, in time, others.
    Rng a(5), b(5);
    // Drawing advances the generator, so the repeat needs a second one with the same seed; calling
    // twice with the first would compare two different states.
    const auto first = MusaRotaBoss::choose_roseton_cols(2, 30, 6, 4, 10, a);
    EXPECT_EQ(first, MusaRotaBoss::choose_roseton_cols(2, 30, 6, 4, 10, b));
    bool differs = false;
    // A single other seed might draw the same columns by chance, and seed 5 must do so. The loop
    // therefore tries seeds up to 19 and stops at the first that differs.
    for (uint64_t seed = 1; seed < 20 && !differs; ++seed) {
        Rng r(seed);
        differs = MusaRotaBoss::choose_roseton_cols(2, 30, 6, 4, 10, r) != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(MusaRotaBossFight, TheFanStandsFifteenDegreesApartAroundTheAimLineEachShardABitLower) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{200.0f, 300.0f});
    MusaRotaBoss* b = fighting_with(*room, MusaShardsPattern::ID);
    ASSERT_TRUE(b);
    auto* fan = dynamic_cast<MusaShardsPattern*>(b->pattern.get());
    ASSERT_TRUE(fan);
    EXPECT_EQ(b->pose, MusaShardsPattern::POSE);
    EXPECT_EQ(b->facing, -1);
    ASSERT_EQ(fan->shards.size(), 5u);
    // The hand is 26 px in front of the muse and 14 px above her middle. The x offset is negative
    // because she faces left, towards the hero at x = 200.
    const Vec2 hand = b->global_position() + Vec2{-26.0f, -14.0f};
    const Vec2 aim = (fan->aim_point - hand).normalized();
    for (size_t i = 0; i < 5; ++i) {
        MusaShardProj* s = fan->shards[i].get();
        ASSERT_TRUE(s);
        // k runs from -2 to 2, so the directions are -30, -15, 0, 15 and 30 degrees from the aim
        // line. Each shard starts 16 px out along its own direction and is then shifted by 5 × k
        // px, from 10 px up to 10 px down.
        const float k = static_cast<float>(i) - 2.0f;
        EXPECT_NEAR(degrees_between(aim, s->dir), 15.0f * k, 1e-3f);
        const Vec2 want = hand + s->dir * 16.0f + Vec2{0.0f, 5.0f * k};
        EXPECT_NEAR((s->global_position() - want).length(), 0.0f, 1e-3f);
        EXPECT_EQ(s->color_variant, static_cast<int>(i));
        EXPECT_FALSE(s->is_flying());
    }
    // The warning ends with the launch sound and every shard off together; the boss never hurts.
    for (int i = 0; i < 120 && fan->state == MusaShardsPattern::S::WARN; ++i) {
        EXPECT_FALSE(b->contact_active());
        step();
    }
    // One sound for five shards: the launch is heard once for the whole fan, not once per shard.
    EXPECT_EQ(count("sfx shot_charged_1"), 1u);
    for (auto& s : fan->shards) ASSERT_TRUE(s && s->is_flying());
}

TEST_F(MusaRotaBossFight, AFanOfNoShardsIsOneOnTheAimLineAndAHeroOnTheHandAimsLevel) {
    struct Case {
        const char* name;
        int count;
        bool hero_on_hand;
        size_t shards;
    };
    const Case cases[] = {{"no shards asked for", 0, false, 1}, {"the hero on the hand", 3, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_arena();
        MusaRotaBoss* b = muse_of(*room);
        ASSERT_TRUE(b);
        // The record is copied before it is changed, so the tuned count stays with this muse and
        // the record she was given keeps its values. The swap comes before the pattern starts,
        // because the shards are made at its start.
        auto tuned = std::make_shared<MusaRotaData>(*b->md);
        tuned->shards_count = c.count;
        b->md = tuned;
        fight(*b);
        b->abort_pattern();
        // A hero on the hand: 0 px from the boss gives a hand at the boss's own x, 14 px up.
        hero->place_at(c.hero_on_hand ? b->global_position() + Vec2{0.0f, -14.0f} : Vec2{200.0f, 300.0f});
        b->start_pattern(MusaShardsPattern::ID);
        auto* fan = dynamic_cast<MusaShardsPattern*>(b->pattern.get());
        ASSERT_TRUE(fan);
        ASSERT_EQ(fan->shards.size(), c.shards);
        // Integer division finds the middle shard: 1 / 2 = 0 and 3 / 2 = 1.
        const MusaShardProj* middle = fan->shards[c.shards / 2].get();
        // With the hero exactly on the hand, the aim vector has no length and so no direction. The
        // fan must then fall back to a level shot the way the muse faces.
        if (c.hero_on_hand) {
            EXPECT_NEAR(middle->dir.x, static_cast<float>(b->facing), 1e-5f);
            EXPECT_NEAR(middle->dir.y, 0.0f, 1e-5f);
        } else {
            // The middle shard gets no vertical shift, so it lies on the aim line itself, and the
            // line from it to the aim point must match its direction.
            EXPECT_NEAR(std::fabs(degrees_between((fan->aim_point - middle->global_position()), middle->dir)), 0.0f, 1e-3f);
        }
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaBossFight, AStunFreesTheAligningShardsButLeavesTheFlyingOnes) {
    for (bool during_flight : {false, true}) {
        SCOPED_TRACE(during_flight ? "in flight" : "aligning");
        LevelRoom* room = add_arena();
        hero->place_at(Vec2{120.0f, 300.0f});
        MusaRotaBoss* b = fighting_with(*room, MusaShardsPattern::ID);
        ASSERT_TRUE(b);
        // By 0.55 s the warning is over and the shards are in flight. Without this wait they are
        // still aligning when the hit lands.
        if (during_flight) seconds(0.55);
        ASSERT_EQ(in_group<MusaShardProj>(MusaShardProj::GROUP), 5u);
        EXPECT_TRUE(b->take_hit(pigment_hit(1, "revoque")));
        EXPECT_TRUE(b->is_stunned());
        EXPECT_EQ(b->pose, MusaRotaBoss::HURT);
        step();
        // Aligning shards belong to the pattern, and the stun ends it, so they go with it. Once
        // launched they no longer depend on it, and all five stay.
        EXPECT_EQ(in_group<MusaShardProj>(MusaShardProj::GROUP), during_flight ? 5u : 0u);
        // The idle pose comes back on the first step after the stun has run out.
        while (b->is_stunned()) step();
        EXPECT_EQ(b->pose, MusaRotaBoss::IDLE);
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaBossFight, AShardInGroundVanishesOnItsFirstStepOfFlightNotWhileAligning) {
    LevelRoom* room = add_arena();
    // The shard is made without a muse or a pattern, so the solid probe and the hero that it uses
    // are filled in before it enters the room.
    auto shard = std::make_unique<MusaShardProj>();
    shard->solid_probe = room->solid_probe();
    shard->player = WeakRef<LevelHero>(hero);
    MusaShardProj* s = room->add_child(std::move(shard));
    s->set_global_position(Vec2{200.0f, 330.0f});  // inside the floor
    // The shard deletes itself, which leaves the raw pointer dangling. The weak reference can
    // still be asked afterwards whether the shard exists.
    WeakRef<MusaShardProj> ref(s);
    // At y 330 the shard is 10 px below the floor's top at 320. It must survive 30 steps there,
    // because the ground does not count until it has been launched.
    step(30);
    ASSERT_TRUE(ref);
    s->launch();
    step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(MusaRotaBossFight, TheBeamHurtsNearItsSlantAndInASplashWiderThanItIsDrawn) {
    // Origin above the right, floor point at (200, 320), half width 18: the splash is drawn to
    // 1.4 × 18 = 25.2 px either side, but it hurts to 18 + 14 = 32 px.
    const Vec2 o{400.0f, 250.0f}, t{200.0f, 320.0f};
    const float w = 18.0f;
    // A unit vector at right angles to the slant. Moving from the middle of the beam along it
    // gives an exact distance from the slant and keeps well away from both ends.
    const Vec2 across = Vec2{-(t - o).y, (t - o).x}.normalized();
    const Vec2 mid = (o + t) * 0.5f;
    struct Case {
        const char* name;
        Vec2 hero;
        bool hit;
    };
    // The cases sit half a pixel either side of each limit: 31.5 and 32.5 around the splash's 32,
    // and 27.5 and 28.5 around the slant's 18 + 10 = 28. The high hero shares x = 168.5 with the
    // one the splash hits, so height alone decides. The last point is about 4 px from the slant's
    // line prolonged, but about 41 px beyond its end, so the beam must be tested as a segment.
    const Case cases[] = {
        {"standing on the floor point", Vec2{200.0f, 300.0f}, true},
        {"beyond the drawn splash, inside its reach", Vec2{200.0f - 31.5f, 300.0f}, true},
        {"just past its reach, away from the slant", Vec2{200.0f - 32.5f, 300.0f}, false},
        {"feet too high over the floor for the splash", Vec2{168.5f, 262.0f}, false},
        {"within w + 10 of the slant", mid + across * 27.5f, true},
        {"just beyond it", mid + across * 28.5f, false},
        {"past the origin's end", o + Vec2{40.0f, -10.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MusaBeamPattern::hits(c.hero, o, t, w), c.hit);
    }
}

TEST_F(MusaRotaBossFight, TheBeamAimsWhereTheHeroWasAtTheStartAndStopsSixteenPixelsInsideTheWalls) {
    struct Case {
        const char* name;
        float hero_x, target_x;
    };
    // The arena's inner edges are x = 64 and x = 624, so the target is held between 80 and 608: a
    // hero at 70 is aimed at 80, and one at 620 at 608.
    const Case cases[] = {
        {"in the open", 300.0f, 300.0f}, {"by the door", 70.0f, 64.0f + 16.0f}, {"by the far wall", 620.0f, 624.0f - 16.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_arena();
        hero->place_at(Vec2{c.hero_x, 300.0f});
        MusaRotaBoss* b = fighting_with(*room, MusaBeamPattern::ID);
        ASSERT_TRUE(b);
        auto* beam = dynamic_cast<MusaBeamPattern*>(b->pattern.get());
        ASSERT_TRUE(beam);
        EXPECT_FLOAT_EQ(beam->target_floor.x, c.target_x);
        EXPECT_FLOAT_EQ(beam->target_floor.y, 320.0f);
        EXPECT_NEAR(beam->beam_origin.y, b->global_position().y - 0.34f * 76.0f, 1e-3f);
        room->queue_free();
        step();
    }
    // A hero who moves away during the warning escapes; one who stays is hurt once per blow.
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{200.0f, 300.0f});
    MusaRotaBoss* b = fighting_with(*room, MusaBeamPattern::ID);
    auto* beam = dynamic_cast<MusaBeamPattern*>(b->pattern.get());
    seconds(0.3);
    // The floor point was fixed at x = 200 when the pattern began. Moving to 120 during the
    // warning puts the hero 80 px from it; a beam that followed the hero would still hit.
    hero->place_at(Vec2{120.0f, 300.0f});
    while (beam->state == MusaBeamPattern::S::WARN) step();
    EXPECT_EQ(count("sfx shot_charged_2"), 1u);
    while (beam->state == MusaBeamPattern::S::FIRE) step();
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(MusaRotaBossFight, TheShatterReformsBesideTheHeroTowardTheMiddleAndBurstsLow) {
    struct Case {
        const char* name;
        float hero_x, dest_x;
    };
    // The lowest x allowed is the arena's left edge, plus half the muse's width of 36, plus 4 px:
    // 64 + 18 + 4 = 86.
    const float min_x = 64.0f + 18.0f + 4.0f;
    // She reforms 16 px from the hero on the side towards the arena's middle, x = 344: 500 gives
    // 484 and 200 gives 216. By the door, 66 + 16 = 82 is too close to the wall and is raised to
    // 86.
    const Case cases[] = {{"right of the middle", 500.0f, 484.0f},
                          {"left of the middle", 200.0f, 216.0f},
                          {"by the door", 66.0f, min_x},
                          {"by the far wall", 615.0f, 599.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_arena();
        hero->place_at(Vec2{c.hero_x, 300.0f});
        MusaRotaBoss* b = muse_of(*room);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(MusaShatterPattern::choose_destination(*b), c.dest_x);
        room->queue_free();
        step();
    }
    // The whole attack: invisible and unhurtable while it gathers, then hurting in the burst, which
    // a hero jumping high over it escapes.
    for (float hero_y : {300.0f, 220.0f}) {
        SCOPED_TRACE(hero_y);
        LevelRoom* room = add_arena();
        hero->place_at(Vec2{200.0f, hero_y});
        // The hero is shared by both passes and the first one is hurt, so its list is emptied
        // before the second.
        hero->hurts.clear();
        MusaRotaBoss* b = fighting_with(*room, MusaShatterPattern::ID);
        auto* sh = dynamic_cast<MusaShatterPattern*>(b->pattern.get());
        ASSERT_TRUE(sh);
        EXPECT_EQ(b->pose, MusaShatterPattern::POSE);
        // An alpha of about one half after 0.15 s means that the dissolve fades evenly over
        // roughly 0.3 s.
        seconds(0.15);
        EXPECT_NEAR(b->sprite_alpha, 0.5f, 0.06f);
        while (sh->state == MusaShatterPattern::S::DISSOLVE) step();
        EXPECT_TRUE(b->vanished);
        EXPECT_FALSE(b->take_hit(hit(1)));
        EXPECT_FLOAT_EQ(sh->dest_x, 216.0f);
        while (sh->state == MusaShatterPattern::S::WARN) step();
        EXPECT_FALSE(b->vanished);
        EXPECT_FLOAT_EQ(b->global_position().x, 216.0f);
        EXPECT_TRUE(sh->hurts);
        // The events are not cleared between the passes, so the second pass, with the hero at 220,
        // expects a total of two sounds.
        EXPECT_EQ(count("sfx erase"), hero_y > 250.0f ? 1u : 2u);
        while (sh->state == MusaShatterPattern::S::BURST) step();
        EXPECT_FALSE(sh->hurts);
        const bool burst_hurt = !hero->hurts.empty();
        // The burst stays low: a hero at 300 is hurt, while one 80 px higher, at the same x, is
        // not.
        EXPECT_EQ(burst_hurt, hero_y > 250.0f);
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaBossFight, AStunWhileDissolvingEndsTheShatterOpaqueWhereSheStands) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{200.0f, 300.0f});
    MusaRotaBoss* b = fighting_with(*room, MusaShatterPattern::ID);
    ASSERT_TRUE(b);
    const float x = b->global_position().x;
    seconds(0.15);
    // Confirms that the hit lands while she is half faded; otherwise the check for full opacity
    // below would prove nothing.
    ASSERT_LT(b->sprite_alpha, 1.0f);
    EXPECT_TRUE(b->take_hit(pigment_hit(1, "revoque")));
    EXPECT_FALSE(b->pattern);
    EXPECT_FLOAT_EQ(b->sprite_alpha, 1.0f);
    EXPECT_FALSE(b->vanished);
    // She has not moved, because the jump to the destination comes later, at the end of the
    // warning. Ending the pattern early must leave her in place as well as restore her alpha.
    EXPECT_FLOAT_EQ(b->global_position().x, x);
}

TEST_F(MusaRotaBossFight, TheRainMarksItsColumnsUnderTheCeilingFallsAndIsDoneAfterItsLastShard) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{300.0f, 300.0f});
    MusaRotaBoss* b = fighting_with(*room, MusaRainPattern::ID);
    ASSERT_TRUE(b);
    auto* rain = dynamic_cast<MusaRainPattern*>(b->pattern.get());
    ASSERT_TRUE(rain);
    EXPECT_EQ(b->pose, MusaRainPattern::POSE);
    ASSERT_EQ(rain->drops.size(), rain->cols.size());
    EXPECT_EQ(rain->cols.size(), 6u);
    // Integer division gives the hero's column: 300 / 16 = 18. The shard for it hangs at 16 × 18 +
    // 8 = 296, close enough above the hero to strike.
    EXPECT_NE(std::find(rain->cols.begin(), rain->cols.end(), 300 / 16), rain->cols.end());
    for (size_t i = 0; i < rain->drops.size(); ++i) {
        MusaFallingShard* s = rain->drops[i].get();
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->global_position().x, 16.0f * static_cast<float>(rain->cols[i]) + 8.0f);
        EXPECT_FLOAT_EQ(s->global_position().y, b->ceiling_y + 20.0f);
        EXPECT_FLOAT_EQ(s->floor_y, 320.0f);
        EXPECT_TRUE(s->is_warning());
    }
    // The hero's own column is struck once; the hero's box grants no second hit to the same shard.
    int steps = 0;
    // Done, the pattern is exited and dropped by the boss.
    while (b->pattern.get() == rain && steps++ < 600) step();
    EXPECT_EQ(hero->hurts.size(), 1u);
    EXPECT_EQ(in_group<MusaFallingShard>(MusaFallingShard::GROUP), 0u);
    // Fewer than 240 steps shows that the rain ended because its last shard was gone, and not
    // because it ran into the four-second limit.
    EXPECT_LT(steps, 4 * 60);
}

TEST_F(MusaRotaBossFight, ShardsStillPendingAfterFourSecondsEndTheRainAndAreFreed) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{300.0f, 300.0f});
    MusaRotaBoss* b = muse_of(*room);
    auto slow = std::make_shared<MusaRotaData>(*b->md);
    // A warning of 10 s outlasts the four-second limit, so no shard falls in time and the limit
    // alone can end the rain.
    slow->rain_warning = 10.0f;
    b->md = slow;
    fight(*b);
    b->abort_pattern();
    b->start_pattern(MusaRainPattern::ID);
    auto* rain = dynamic_cast<MusaRainPattern*>(b->pattern.get());
    ASSERT_TRUE(rain);
    seconds(3.9);
    ASSERT_EQ(b->pattern.get(), rain);
    EXPECT_FALSE(rain->is_done());
    EXPECT_EQ(in_group<MusaFallingShard>(MusaFallingShard::GROUP), 6u);
    // This brings the total to 4.1 s. The two waits sit 0.1 s either side of the limit, so ending
    // too early fails the checks before this line and ending too late the one after it.
    seconds(0.2);
    EXPECT_NE(b->pattern.get(), rain);
    step();
    EXPECT_EQ(in_group<MusaFallingShard>(MusaFallingShard::GROUP), 0u);
}

TEST_F(MusaRotaBossFight, AResetFreesTheFlyingFanAndTheFallingRain) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{120.0f, 300.0f});
    MusaRotaBoss* b = fighting_with(*room, MusaShardsPattern::ID);
    ASSERT_TRUE(b);
    // The fan has to be in flight before the pattern is aborted, since shards that are still
    // aligning would be freed by the abort and leave the reset nothing to clear.
    seconds(0.55);
    ASSERT_EQ(in_group<MusaShardProj>(MusaShardProj::GROUP), 5u);
    b->abort_pattern();
    b->start_pattern(MusaRainPattern::ID);
    // Falling shards outlive the pattern only by a reset; here one is left over from it.
    auto leftover = std::make_unique<MusaFallingShard>();
    // The long warning keeps the leftover shard hanging, so the reset and not its own fall is what
    // removes it. With the rain's six it makes seven.
    leftover->warning_time = 30.0f;
    room->add_child(std::move(leftover));
    ASSERT_EQ(in_group<MusaFallingShard>(MusaFallingShard::GROUP), 7u);
    b->reset();
    step();
    EXPECT_EQ(in_group<MusaShardProj>(MusaShardProj::GROUP), 0u);
    EXPECT_EQ(in_group<MusaFallingShard>(MusaFallingShard::GROUP), 0u);
    EXPECT_EQ(b->mode, BossBase::Mode::WAITING);
    EXPECT_EQ(b->pose, MusaRotaBoss::IDLE);
}

TEST_F(MusaRotaBossFight, ABrokenRecordLogsOneLineAndTheMuseFightsOnWithHerPackagedPhases) {
    const MusaRotaData packaged = *load_boss_record<MusaRotaData>(std::string(KELVO_SOURCE_ROOT) + "/" + MusaRotaData::PACKAGED);
    EXPECT_FALSE(packaged.source.empty());
    EXPECT_EQ(packaged.boss_id, "musa_rota");
    EXPECT_EQ(packaged.reward_pigment, "esquirla_vitral");
    EXPECT_EQ(packaged.max_health, 44);
    EXPECT_EQ(packaged.size, (Vec2{36.0f, 76.0f}));
    EXPECT_FLOAT_EQ(packaged.weakness.at("revoque"), 3.0f);
    EXPECT_EQ(packaged.phases.size(), 3u);
    for (const char* path : {"no_existe.json", "ejemplo_jefe.json"}) {
        SCOPED_TRACE(path);
        // The sink goes in before the load so that it catches the complaint. It lives until the
        // end of the loop body, but the lines are counted straight after the load.
        LogLines log;
        auto d = load_boss_record<MusaRotaData>(fixture_path(path));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(d->unread);
        // And the fight goes on with it.
        auto made = std::make_unique<MusaRotaBoss>();
        made->boss_data = d;
        made->services = services;
        made->feedback = feedback;
        made->player = WeakRef<LevelHero>(hero);
        // The muse's middle is half her height above the floor: 320 - 76 / 2 = 282.
        made->set_position(Vec2{300.0f, 282.0f});
        MusaRotaBoss* b = world->add_child(std::move(made));
        // This muse is added to the world without a room, so the arena's edges and floor are set
        // by hand before the fight starts.
        b->arena_left = 64.0f;
        b->arena_right = 624.0f;
        b->floor_top = 320.0f;
        hero->place_at(Vec2{150.0f, 300.0f});
        step();
        fight(*b, true);
        ASSERT_TRUE(b->pattern);
        b->queue_free();
        step();
    }
}

TEST_F(MusaRotaBossFight, AScriptedHeroBeatsTheMuseAndThePaintingIsRestoredWithItsPigment) {
    auto def = musa_def();
    ASSERT_TRUE(def);
    services->progress = true;
    auto* runner = world->add<LevelRunner>();
    auto* camera = world->add<RoomCamera>();
    runner->services = services;
    runner->cuadro_def = def;
    ASSERT_TRUE(runner->configure(LevelRunner::sources_of(*def), hero, camera));
    // Rooms are counted from 0, so this starts in the painting's last room, the arena, without
    // playing through the others.
    runner->start(runner->room_count() - 1);
    step();
    LevelRoom* room = runner->current_room();
    ASSERT_TRUE(room);
    // The boss may be deleted after her defeat, so she is held by a weak reference, and the loop
    // and the final check test it before using her.
    WeakRef<MusaRotaBoss> boss(dynamic_cast<MusaRotaBoss*>(room->boss.get()));
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->boss_id(), "musa_rota");
    int completed = 0;
    runner->level_completed.connect([&](double, int) { ++completed; });
    hero->place_at(room->global_position() + Vec2{160.0f, 300.0f});
    std::set<std::string> seen;
    for (int i = 0; i < 60 * 300 && boss && boss->alive(); ++i) {
        if (boss->pattern) seen.insert(boss->pattern->id);
        // The last blow waits until every attack of the record has been seen.
        const bool last_blow = boss->health <= 1;
        // One blow at most every 30 steps takes her 44 health down slowly enough for several
        // attacks to run. The limit of 60 × 300 steps ends the loop if the fourth attack does not
        // come.
        if (boss->can_be_hurt() && i % 30 == 0 && (!last_blow || seen.size() == 4)) boss->take_hit(hit(1));
        step();
    }
    EXPECT_FALSE(boss && boss->alive());
    step(3);
    EXPECT_EQ(completed, 1);
    // Exactly two calls, in this order: the defeat is recorded first, then the pigment is granted.
    // rfind with position 0 matches just the start of the string, so the arguments that follow are
    // left open.
    ASSERT_EQ(services->calls.size(), 2u);
    EXPECT_EQ(services->calls[0].rfind("mark_defeated musa_rota", 0), 0u) << services->calls[0];
    EXPECT_EQ(services->calls[1].rfind("grant_pigment esquirla_vitral", 0), 0u) << services->calls[1];
    // Every attack of the record was seen on the way.
    EXPECT_EQ(seen, (std::set<std::string>{"abanico", "haz", "fragmento", "lluvia_roseton"}));
}

TEST_F(MusaRotaBossFight, TheWatcherNeverSoundsAFanShardAndSoundsTheRainOnce) {
    LevelRoom* room = add_arena();
    hero->place_at(Vec2{300.0f, 300.0f});
    add_watcher(hero);
    MusaRotaBoss* b = fighting_with(*room, MusaShardsPattern::ID);
    ASSERT_TRUE(b);
    // One second covers both the alignment and the launch, so a bubble from the watcher for a
    // shard in either state would raise the count above one.
    seconds(1.0);
    EXPECT_EQ(count("sfx warning_bubble"), 1u);  // the boss's own start of the pattern, not a shard
    b->abort_pattern();
    b->start_pattern(MusaRainPattern::ID);
    step(2);
    EXPECT_EQ(count("sfx warning_bubble"), 2u + 1u);  // six shards warning at once are one volley
}

}  // namespace
}  // namespace kelvo::test
