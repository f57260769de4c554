// The paint gun's shot in a flat room: what it strikes, where it stops, how far it flies, and the
// puddle a charged impasto shot leaves.

#include <gtest/gtest.h>

#include <set>

#include "game/props/target.h"
#include "game/weapons/impasto_puddle.h"
#include "game/weapons/projectile.h"
#include "weapon_fixture.h"

namespace kelvo::test {
namespace {

constexpr float LINE_Y = 150.0f;

class Shots : public WeaponFixture {
protected:
    int finished = 0;
    Vec2 ended_at;
    Projectile* fire(float x, int lv, Vec2 dir = {1.0f, 0.0f}, float speed = 340.0f) {
        auto p = std::make_unique<Projectile>();
        p->level = lv;
        p->direction = dir;
        p->speed = speed;
        p->damage = lv + 1;
        Projectile* s = add_weapon(std::move(p), Vec2{x, LINE_Y});
        s->finished.connect([this](Projectile* shot) {
            ++finished;
            ended_at = shot->global_position();
        });
        return s;
    }
    // Steps until the shot is gone; its last position and the steps taken.
    std::pair<Vec2, int> fly_out(Projectile* s, int limit = 200) {
        WeakRef<Projectile> ref(s);
        Vec2 last = s->global_position();
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (!ref.get()) return {last, i};
            last = ref.get()->global_position();
        }
        return {last, limit};
    }
};

TEST_F(Shots, UnchargedShotStrikesOnlyTheFirstOfTwoBodiesInOneStep) {
    build(flat_room());
    auto* near_body = add_practice_body(*level, Vec2{105.0f, LINE_Y}, Vec2{2.0f, 16.0f});
    auto* far_body = add_practice_body(*level, Vec2{107.5f, LINE_Y}, Vec2{2.0f, 16.0f});
    fire(100.0f, 0);
    tick();
    EXPECT_EQ(near_body->hits.size(), 1u);
    EXPECT_TRUE(far_body->hits.empty());
    EXPECT_EQ(finished, 1);
    tick(3);
    EXPECT_EQ(finished, 1) << "ends once";
}

TEST_F(Shots, FullChargePiercesARowStrikingEachOnceUntilTheWall) {
    build(flat_room());
    // Wide bodies: the shot stays inside each for several steps.
    std::vector<PracticeBody*> row;
    for (float bx : {160.0f, 260.0f, 360.0f}) row.push_back(add_practice_body(*level, Vec2{bx, LINE_Y}, Vec2{40.0f, 32.0f}));
    Projectile* s = fire(100.0f, 2, {1.0f, 0.0f}, 600.0f);
    s->lifespan = 5.0f;
    const auto [last, steps] = fly_out(s);
    for (auto* b : row) {
        ASSERT_EQ(b->hits.size(), 1u);
        EXPECT_EQ(b->hits[0].kind, "shot2");
        EXPECT_EQ(b->hits[0].damage, 3);
    }
    // Ended by the right wall (its face at x = 624) without moving into it.
    EXPECT_LT(last.x + 8.0f, 624.0f);
    EXPECT_GT(last.x, 600.0f);
    EXPECT_LT(steps, 200);
    EXPECT_EQ(finished, 1);
}

TEST_F(Shots, NonPiercingShotEndsAtTheBodyBeforeAWall) {
    build(flat_room());
    auto* b = add_practice_body(*level, Vec2{619.0f, LINE_Y}, Vec2{4.0f, 16.0f});
    fire(612.0f, 1);
    tick();
    EXPECT_EQ(b->hits.size(), 1u);
    EXPECT_EQ(finished, 1);
}

TEST_F(Shots, WallStopsTheShotWhereTheStepBegan) {
    build(flat_room());
    fire(618.0f, 0);
    tick();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ended_at, (Vec2{618.0f, LINE_Y}));
}

TEST_F(Shots, ReachesBodiesUnderItsLineButOnlyItsOwnBoxMeetsWalls) {
    // Bodies whose top lies under the shot's line (LINE_Y): within the reach they are struck, a
    // hair beyond it or above the line they are not, whatever the shot's level.
    struct Case {
        int level;
        float top_below_line;
        bool struck;
    };
    for (const Case& c :
         {Case{0, 4.0f, true}, Case{0, 15.0f, true}, Case{0, 17.0f, false}, Case{2, 15.0f, true}, Case{2, 17.0f, false}}) {
        SCOPED_TRACE(c.top_below_line);
        reset();
        finished = 0;
        build(flat_room());
        // A low body 14 px high (a puddle's height) 20 px ahead.
        auto* low = add_practice_body(*level, Vec2{130.0f, LINE_Y + c.top_below_line + 7.0f}, Vec2{12.0f, 14.0f});
        Projectile* s = fire(100.0f, c.level);
        fly_out(s);
        EXPECT_EQ(low->hits.size(), c.struck ? 1u : 0u);
    }
    // A solid step whose top lies 8 px under the line is no wall to the shot: it flies on to the
    // room's far wall.
    reset();
    finished = 0;
    build(flat_room());
    block(Rect2{Vec2{140.0f, LINE_Y + 8.0f}, Vec2{32.0f, 42.0f}});
    const auto [last, steps] = fly_out(fire(100.0f, 0));
    EXPECT_GT(last.x, 200.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(Shots, DefaultSpeedAndLifetimeFlyAtMost408Px) {
    build(flat_room());
    Projectile* s = fire(100.0f, 0);
    const auto [last, steps] = fly_out(s);
    EXPECT_NEAR(last.x, 100.0f + 408.0f, 6.0f);
    EXPECT_LE(last.x, 508.01f);
    EXPECT_EQ(steps, 72);
    EXPECT_EQ(finished, 1);
}

TEST_F(Shots, FastShotDoesNotTunnelThroughAThinBody) {
    build(flat_room());
    auto* b = add_practice_body(*level, Vec2{333.0f, LINE_Y}, Vec2{1.0f, 16.0f});
    Projectile* s = fire(100.0f, 0, {1.0f, 0.0f}, 9000.0f);  // 150 px per step
    fly_out(s);
    EXPECT_EQ(b->hits.size(), 1u);
}

TEST_F(Shots, HitRecordByLevelDirectionAndAttackId) {
    struct Case {
        int level;
        float dir_x;
        const char* kind;
        float direction;
    };
    const Case cases[] = {{0, 1.0f, "drop", 1.0f},
                          {1, -1.0f, "shot1", -1.0f},
                          {2, 1.0f, "shot2", 1.0f},
                          {7, -1.0f, "shot2", -1.0f},
                          {-3, 1.0f, "drop", 1.0f}};
    std::set<int64_t> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        reset();
        build(flat_room());
        auto* b = add_practice_body(*level, Vec2{300.0f + 20.0f * c.dir_x, LINE_Y});
        fly_out(fire(300.0f, c.level, {c.dir_x, 0.0f}));
        ASSERT_EQ(b->hits.size(), 1u);
        EXPECT_EQ(b->hits[0].kind, c.kind);
        EXPECT_EQ(b->hits[0].direction, c.direction);
        EXPECT_EQ(b->hits[0].pigment, "base");
        EXPECT_EQ(b->hits[0].combo_index, 0);
        EXPECT_NE(b->hits[0].attack_id, 0);
        EXPECT_TRUE(ids.insert(b->hits[0].attack_id).second) << "a fresh id per shot";
    }
    // A shot handed an id keeps it.
    reset();
    build(flat_room());
    auto* b = add_practice_body(*level, Vec2{320.0f, LINE_Y});
    auto p = std::make_unique<Projectile>();
    p->attack_id = 4242;
    add_weapon(std::move(p), Vec2{300.0f, LINE_Y});
    tick(10);
    ASSERT_EQ(b->hits.size(), 1u);
    EXPECT_EQ(b->hits[0].attack_id, 4242);
}

TEST_F(Shots, ImpastoShotLeavesItsPuddleOnTheFloorWhereItLands) {
    build(flat_room());
    // Hit a body standing on the floor: the puddle lies on the floor below the body.
    add_practice_body(*level, Vec2{200.0f, FLAT_FLOOR - 32.0f}, Vec2{16.0f, 64.0f});
    Projectile* s = fire(150.0f, 1);
    s->spawn_impasto_puddle = true;
    fly_out(s);
    ASSERT_EQ(live_count<ImpastoPuddle>(), 1);
    EXPECT_EQ(first_live<ImpastoPuddle>()->global_position(), (Vec2{200.0f, FLAT_FLOOR}));
    EXPECT_EQ(first_live<ImpastoPuddle>()->shooter.get(), nullptr);

    // Into a wall: below the point where the step began.
    reset();
    build(flat_room());
    s = fire(600.0f, 1);
    s->spawn_impasto_puddle = true;
    s->set_global_position(Vec2{600.0f, 170.0f});
    const auto [last, steps] = fly_out(s);
    (void)steps;
    ASSERT_EQ(live_count<ImpastoPuddle>(), 1);
    EXPECT_EQ(first_live<ImpastoPuddle>()->global_position(), (Vec2{last.x, FLAT_FLOOR}));

    // Flown out in the open: none.
    reset();
    build(flat_room());
    s = fire(100.0f, 2);
    s->spawn_impasto_puddle = true;
    fly_out(s);
    EXPECT_EQ(live_count<ImpastoPuddle>(), 0);
}

TEST_F(Shots, PracticeTargetOfTheLevelTakesTheShots) {
    build(flat_room());
    auto* target = level->add<Target>();
    target->set_position(Vec2{200.0f, LINE_Y});
    WeakRef<Target> ref(target);
    for (int i = 0; i < 3; ++i) {
        fly_out(fire(150.0f, 0));
        tick();
    }
    EXPECT_EQ(ref.get(), nullptr) << "three drops break a plain target";
}

}  // namespace
}  // namespace kelvo::test
