// The colossus's four attacks: the disc's heights, turn and return, the falling fresco with its
// gap, the stamp's cracks, and the wall that carries the hero to the far side.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/cuadros/coloso_fresco/boss/coloso_patterns.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"

namespace kelvo::test {
namespace {

// `ready` gives an idle colossus, `start` sets one pattern going and returns it by its type, and
// `past_warning` runs to the moment of the attack. Tests hold shots by weak reference, since those
// are freed while time runs.
class ColosoFrescoPatterns : public FrescoTest {
protected:
    // The colossus in its arena, fighting, with no pattern running yet.
    Coloso* ready(Vec2 hero_at = Vec2{200.0f, 300.0f}, int phase = 0) {
        hero->place_at(hero_at);
        LevelRoom* room = add_arena();
        Coloso* c = coloso_of(*room);
        if (!c) return nullptr;
        fight(*c);
        // Clears a pattern the fight may have begun. The phase is then written directly, so the
        // colossus needs no damage to reach it, and patterns started later read the new value.
        c->abort_pattern();
        c->phase_index = phase;
        return c;
    }
    template <class P>
    P* start(Coloso& c) {
        // The cast gives null when the running pattern is not a P, so callers assert on the result
        // before using it.
        c.start_pattern(P::ID);
        return dynamic_cast<P*>(c.pattern.get());
    }
    // Steps until the pattern's warning is over.
    void past_warning(Coloso& c) {
        // The time is copied before stepping because a short pattern can be over and freed by the
        // end. One extra frame lets the attack itself begin.
        const float w = c.pattern ? c.pattern->warning_time : 0.0f;
        seconds(w + 1.0 / 60.0);
    }
    void stand_at(Coloso& c, float x) { c.set_global_position(Vec2{x, c.global_position().y}); }
};

TEST_F(ColosoFrescoPatterns, TheDiscIsAimedAtTheHeroAndComesBackAtTheOtherHeight) {
    struct Case {
        const char* name;
        float hero_above_floor;
        float aim_above, back_above;
    };
    const Case cases[] = {
        {"a hero on the floor", 20.0f, 24.0f, 64.0f},
        {"a hero in the air", 60.0f, 60.0f, 26.0f},
        {"a hero far above is aimed at no higher than 76 px", 300.0f, 76.0f, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float aim = 0.0f, back = 0.0f;
        // y grows downwards, so a height is subtracted from the floor's 320: a hero 60 px up is at
        // y 260, the disc goes out at 260 and comes back at 294. Low throws return high and high
        // ones return low.
        ColosoShieldPattern::heights(320.0f - c.hero_above_floor, 320.0f, aim, back);
        EXPECT_FLOAT_EQ(aim, 320.0f - c.aim_above);
        EXPECT_FLOAT_EQ(back, 320.0f - c.back_above);
    }
}

TEST_F(ColosoFrescoPatterns, TheDiscTurnsAtTheFarWallAndEndsWhereItWasThrown) {
    struct Case {
        const char* name;
        int phase;
        float speed;
        size_t chunks_at_turn;
    };
    // The second phase is 12 % faster, 290 × 1.12 = 324.8, and shakes two chunks loose at the
    // turn.
    for (const Case& k : {Case{"first phase", 0, 290.0f, 0}, Case{"second phase", 1, 324.8f, 2}}) {
        SCOPED_TRACE(k.name);
        Coloso* c = ready(Vec2{200.0f, 300.0f}, k.phase);
        ASSERT_TRUE(c);
        auto* p = start<ColosoShieldPattern>(*c);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->dir, -1);
        EXPECT_EQ(c->pose, Coloso::THROW);
        step(3);
        EXPECT_FLOAT_EQ(c->shake_amount, 1.0f);
        past_warning(*c);
        ColosoDisc* d = p->disc.get();
        ASSERT_TRUE(d);
        EXPECT_FLOAT_EQ(c->shake_amount, 0.0f);
        EXPECT_NEAR(d->speed, k.speed, 0.01f);
        EXPECT_FLOAT_EQ(d->bound_x, c->arena_left + 20.0f);
        EXPECT_TRUE(d->is_in_group(ColosoDisc::GROUP) && d->is_in_group(EnemyWave::GROUP));
        EXPECT_EQ(d->rect().size, (Vec2{32.0f, 32.0f}));
        WeakRef<ColosoDisc> ref(d);
        const float origin = d->origin_x;
        for (int i = 0; i < 300 && ref && !ref->returning; ++i) step();
        ASSERT_TRUE(ref);
        EXPECT_EQ(in_group(Viruta::GROUP), k.chunks_at_turn);
        EXPECT_EQ(ref->dir, 1);
        float last_x = 0.0f;
        for (int i = 0; i < 300 && ref; ++i) {
            // Noted before the step because the disc is freed within the step that brings it home.
            // The last noted x can thus be up to one step's travel from the origin, about 4.8 px
            // at speed 290, which is the tolerance below.
            last_x = ref->global_position().x;
            step();
        }
        EXPECT_FALSE(ref);
        EXPECT_NEAR(last_x, origin, k.speed / 60.0f + 0.01f);
        for (int i = 0; i < 60 && c->pattern; ++i) step();
        EXPECT_EQ(c->pose, Coloso::IDLE);
        // The colossus's parent is the room, so this clears the whole arena before the next case
        // adds its own.
        c->parent()->free_now();
    }
}

TEST_F(ColosoFrescoPatterns, ADiscThrownFromBesideTheFarWallTurnsAtOnceAndEndsNextStep) {
    Coloso* c = ready(Vec2{610.0f, 300.0f});
    ASSERT_TRUE(c);
    stand_at(*c, c->max_x());
    auto* p = start<ColosoShieldPattern>(*c);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->dir, 1);
    // The direction was settled when the pattern started; moving the hero to the far left now does
    // not turn the throw round.
    hero->place_at(Vec2{-1000.0f, -1000.0f});
    // Steps singly and stops on the frame the disc appears. `past_warning` could run a frame too
    // far and miss the turn being tested.
    for (int i = 0; i < 120 && !p->disc; ++i) step();
    ColosoDisc* d = p->disc.get();
    ASSERT_TRUE(d);
    EXPECT_GT(d->origin_x, d->bound_x);
    // Its first step turns it; the next one ends it.
    EXPECT_FALSE(d->returning);
    WeakRef<ColosoDisc> ref(d);
    step();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->returning);
    step();
    EXPECT_FALSE(ref);
}

TEST_F(ColosoFrescoPatterns, ADiscThatNeverComesBackIsTakenAwayWithThePattern) {
    Coloso* c = ready();
    ASSERT_TRUE(c);
    auto* p = start<ColosoShieldPattern>(*c);
    ASSERT_TRUE(p);
    past_warning(*c);
    ASSERT_TRUE(p->disc);
    // At 1 px a second the disc cannot reach the wall in time, so only the flight's time limit can
    // end it.
    p->disc->speed = 1.0f;
    WeakRef<ColosoDisc> ref(p->disc.get());
    // The limit lies between 3.55 and 3.65 s. The disc outlasts the flight and is removed when the
    // recovery ends with the pattern.
    seconds(3.55);
    EXPECT_EQ(p->state, ColosoShieldPattern::S::FLIGHT);
    seconds(0.1);
    EXPECT_EQ(p->state, ColosoShieldPattern::S::RECOVER);
    EXPECT_TRUE(ref);
    seconds(0.3);
    // Another pattern may have taken over by now, so the check is that the running one is not `p`;
    // the address is compared and never followed.
    EXPECT_FALSE(c->pattern && c->pattern.get() == p);
    EXPECT_FALSE(ref);
    EXPECT_EQ(in_group(ColosoDisc::GROUP), 0u);
}

TEST_F(ColosoFrescoPatterns, TheFallingFrescoLeavesAGapAndEndsAfterTheLastChunkOrAtFourSeconds) {
    Coloso* c = ready(Vec2{300.0f, 300.0f});
    ASSERT_TRUE(c);
    const float x0 = c->global_position().x;
    auto* p = start<ColosoFallPattern>(*c);
    ASSERT_TRUE(p);
    EXPECT_EQ(c->pose, Coloso::WALL);
    ASSERT_EQ(p->chunks.size(), 6u);
    EXPECT_FLOAT_EQ(p->target_x, x0 - ColosoFallPattern::STEP);
    std::set<int> covered;
    bool over_hero = false;
    const int hero_col = static_cast<int>(300.0f / TILE);
    for (const auto& ref : p->chunks) {
        // A chunk is centred on the line between two columns, so 8 px to its left lies in the
        // first of them. One at x 304 gives 296 / 16 = 18 and covers columns 18 and 19; the hero
        // at 300 is in column 18.
        const int first = static_cast<int>((ref->global_position().x - 8.0f) / TILE);
        covered.insert(first);
        covered.insert(first + 1);
        over_hero |= first == hero_col || first + 1 == hero_col;
    }
    EXPECT_TRUE(over_hero);
    const auto [first, last] = c->floor_cols();
    int run = 0, best = 0;
    for (int col = first; col <= last; ++col) {
        // Finds the longest run of uncovered floor columns: a covered one resets the run to zero.
        // Three in a row, 48 px, is the least room the hero must be left.
        run = covered.count(col) ? 0 : run + 1;
        best = std::max(best, run);
    }
    EXPECT_GE(best, 3);
    // It steps toward the hero while it warns, then ends 0.45 s after the last chunk lands.
    int frames = 0;
    while (p->pending() > 0 && frames < 600) {
        step();
        ++frames;
    }
    EXPECT_FLOAT_EQ(c->global_position().x, x0 - ColosoFallPattern::STEP);
    ASSERT_EQ(c->pattern.get(), p);
    seconds(0.4);
    EXPECT_EQ(c->pattern.get(), p);
    seconds(0.1);
    EXPECT_NE(c->pattern.get(), p);

    // Chunks that never land: it gives up at 4 s and takes them away.
    c->abort_pattern();
    auto* q = start<ColosoFallPattern>(*c);
    ASSERT_TRUE(q);
    // Without gravity the chunks hang in the air and none is ever counted as landed, which leaves
    // the time limit as the way out.
    for (const auto& ref : q->chunks) ref->gravity = 0.0f;
    seconds(4.0);
    EXPECT_EQ(c->pattern.get(), q);
    seconds(0.05);
    EXPECT_NE(c->pattern.get(), q);
    step();
    EXPECT_EQ(in_group(Viruta::GROUP), 0u);
}

TEST_F(ColosoFrescoPatterns, TheStampSendsACrackToEachWallFarEnoughAway) {
    struct Case {
        const char* name;
        float left_gap, right_gap;
        std::vector<int> dirs;
    };
    const Case cases[] = {
        {"room on both sides", 200.0f, 200.0f, {-1, 1}},
        {"a wall close on the left", 20.0f, 200.0f, {1}},
        {"a wall close on the right", 200.0f, 27.0f, {-1}},
        {"both walls close", 20.0f, 20.0f, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Coloso* c = ready(Vec2{-1000.0f, 300.0f});
        ASSERT_TRUE(c);
        const float x = c->global_position().x;
        // The arena's edges are moved round the colossus instead of moving it, so each gap is
        // exact. Gaps of 20 and 27 px are too short for a crack and 200 is enough.
        c->arena_left = x - k.left_gap;
        c->arena_right = x + k.right_gap;
        auto* p = start<ColosoSlamPattern>(*c);
        ASSERT_TRUE(p);
        EXPECT_EQ(c->pose, Coloso::SLAM);
        float shake = 0.0f;
        // The listener writes to a local of this loop pass, which is sound because the room and
        // its colossus are freed before the pass ends.
        c->shake_requested.connect([&](float s) { shake = s; });
        past_warning(*c);
        EXPECT_FLOAT_EQ(shake, ColosoSlamPattern::SLAM_SHAKE);
        // A slam with no room for a crack on either side is over (and freed) by now.
        const size_t waves = c->pattern.get() == p ? p->waves.size() : 0u;
        ASSERT_EQ(waves, k.dirs.size());
        // The order counts: with room on both sides the left crack comes first, then the right
        // one.
        for (size_t i = 0; i < k.dirs.size(); ++i) {
            GrietaFresco* g = p->waves[i].get();
            ASSERT_TRUE(g);
            EXPECT_EQ(g->dir, k.dirs[i]);
            EXPECT_FLOAT_EQ(g->bound_x, k.dirs[i] < 0 ? c->arena_left : c->arena_right);
            EXPECT_FLOAT_EQ(g->global_position().y, c->floor_top - 12.0f);
        }
        if (k.dirs.empty()) {
            step();
            EXPECT_NE(c->pattern.get(), p);
        }
        c->parent()->free_now();
    }
}

TEST_F(ColosoFrescoPatterns, AJumpingHeroOrTheSecondPhaseBringsTwoChunksWithTheStamp) {
    struct Case {
        const char* name;
        float hero_above_floor;
        int phase;
        size_t chunks;
    };
    const Case cases[] = {
        {"a hero on the floor", 20.0f, 0, 0},
        {"a hero jumping over 30 px", 31.0f, 0, 2},
        {"the second phase", 20.0f, 1, 2},
    };
    // Each cause is tried without the other: 31 px is just over the jump's limit in the first
    // phase, and the second phase has its hero on the floor.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Coloso* c = ready(Vec2{200.0f, 320.0f - k.hero_above_floor}, k.phase);
        ASSERT_TRUE(c);
        start<ColosoSlamPattern>(*c);
        past_warning(*c);
        EXPECT_EQ(in_group(Viruta::GROUP), k.chunks);
        // Chunks are counted over the whole tree, so those of this case must be gone before the
        // next one counts.
        c->parent()->free_now();
    }
}

TEST_F(ColosoFrescoPatterns, TheSecondPhaseSpeedsUpTheCracksAndTheWall) {
    struct Case {
        int phase;
        float crack, wall;
    };
    // Both speeds grow by the same 12 %: 175 becomes 196 and 165 becomes 184.8.
    for (const Case& k : {Case{0, 175.0f, 165.0f}, Case{1, 196.0f, 184.8f}}) {
        SCOPED_TRACE(k.phase);
        Coloso* c = ready(Vec2{200.0f, 300.0f}, k.phase);
        ASSERT_TRUE(c);
        auto* s = start<ColosoSlamPattern>(*c);
        past_warning(*c);
        ASSERT_FALSE(s->waves.empty());
        EXPECT_NEAR(s->waves.front()->speed, k.crack, 0.01f);
        c->abort_pattern();
        auto* w = start<ColosoWallPattern>(*c);
        past_warning(*c);
        ASSERT_TRUE(w->wall_node);
        EXPECT_NEAR(w->wall_node->speed, k.wall, 0.01f);
        c->parent()->free_now();
    }
}

TEST_F(ColosoFrescoPatterns, TheWallCarriesEvenAnInvulnerableHeroToItsBound) {
    Coloso* c = ready(Vec2{250.0f, 300.0f});
    ASSERT_TRUE(c);
    auto* p = start<ColosoWallPattern>(*c);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->dir, -1);
    EXPECT_EQ(c->pose, Coloso::WALL);
    // The wall rises in front of the colossus, 18 px beyond its half width, on the side it will
    // move to.
    EXPECT_FLOAT_EQ(p->spawn_x, c->global_position().x - (c->half_width() + 18.0f));
    step(3);
    EXPECT_FLOAT_EQ(c->shake_amount, 0.8f);
    hero->invulnerable = true;
    past_warning(*c);
    MuroEmpuje* w = p->wall_node.get();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->box_size, (Vec2{26.0f, 58.0f}));
    EXPECT_FLOAT_EQ(w->global_position().y, c->floor_top - 29.0f);
    EXPECT_FLOAT_EQ(w->bound_x, c->arena_left + 16.0f);
    EXPECT_TRUE(w->is_in_group(MuroEmpuje::GROUP));
    WeakRef<MuroEmpuje> ref(w);
    float carried_to = 0.0f;
    while (ref) {
        // Read before the step, since the wall may be freed during it; the value from the last
        // pass is where it was before it vanished.
        const float wx = ref->global_position().x;
        step();
        // Just in front of the wall, on the side it moves to, while there is room before the bound.
        if (ref && !hero->hurts.empty() && ref->global_position().x > ref->bound_x + 14.0f + 26.0f) {
            EXPECT_NEAR(hero->global_position().x, ref->global_position().x - 26.0f, ref->speed / 60.0f + 0.01f);
        }
        if (!ref) carried_to = wx;
    }
    EXPECT_FALSE(hero->hurts.empty());
    EXPECT_GT(hero->hurts.front().attacker_x, hero->global_position().x);  // the blow comes from behind
    // Never pressed closer than 14 px to the wall's bound.
    EXPECT_FLOAT_EQ(hero->global_position().x, c->arena_left + 16.0f + 14.0f);
    EXPECT_GT(carried_to, 0.0f);
    EXPECT_EQ(hero->health, 8);  // every blow refused while invulnerable
}

TEST_F(ColosoFrescoPatterns, TheWallRisesInsideTheArenaAndIsTakenAwayAfterItsTime) {
    Coloso* c = ready(Vec2{610.0f, 300.0f});
    ASSERT_TRUE(c);
    stand_at(*c, c->max_x());
    auto* p = start<ColosoWallPattern>(*c);
    ASSERT_TRUE(p);
    // Standing at its right limit, the colossus would raise the wall too close to the edge or past
    // it, so the start is held 26 px inside the arena.
    EXPECT_FLOAT_EQ(p->spawn_x, c->arena_right - 26.0f);
    hero->place_at(Vec2{-1000.0f, 300.0f});
    past_warning(*c);
    ASSERT_TRUE(p->wall_node);
    // A wall that stands still never gets to its bound, so what ends the pattern is its time,
    // between 3.1 and 3.25 s after the warning.
    p->wall_node->speed = 0.0f;
    WeakRef<MuroEmpuje> ref(p->wall_node.get());
    seconds(3.1);
    EXPECT_EQ(c->pattern.get(), p);
    seconds(0.15);
    EXPECT_NE(c->pattern.get(), p);
    EXPECT_EQ(in_group(MuroEmpuje::GROUP), 0u);
    step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace kelvo::test
