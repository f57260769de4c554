// La Dorada's four attacks in her arena: the halo's lanes, speed and turn, the shielded walk, the
// rays' and the altarpiece's stages, columns, beams and panels.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_tree.h"
#include "game/cuadros/dorada/boss/dorada_halo.h"
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"
#include "game/cuadros/dorada/boss/light_patterns.h"
#include "tests/game/cuadros/dorada/dorada_fixture.h"

namespace kelvo::test {
namespace {

// Her arena: floor at y 320, ceiling at y 16, walls inside x 64 to 624, she stands at x 488.
constexpr float FLOOR = 320.0f;
constexpr float HOME_X = 488.0f;

// The tests share one rhythm: an arena is added, the fight opened, a pattern started by its ID,
// its fields read, then time is stepped and what happened is compared. Tests that loop over cases
// call drop_arena() at the end of a pass, so one boss is in the tree at a time and halo() cannot
// pick up a halo of the case before.
class DoradaPatterns : public DoradaTest {
protected:
    // Returns the first halo in the group that is not already waiting to be freed, or null when
    // none is flying. The pointer is a plain one and the halo frees itself at the end of its
    // flight, so tests that step past that point hold a WeakRef instead.
    DoradaHalo* halo() {
        for (Node* n : tree.nodes_in_group(LaDoradaBoss::HALO_GROUP))
            if (auto* h = dynamic_cast<DoradaHalo*>(n); h && !h->is_queued_for_deletion()) return h;
        return nullptr;
    }
    // Steps until the current pattern is over; its length in seconds.
    float run_out(LaDoradaBoss& d, float longest = 6.0f) {
        // Counts whole steps of DT. A pattern that never ends makes the loop give up at about
        // `longest`, and the caller's check on the returned length then fails instead of the test
        // hanging.
        float t = 0.0f;
        while (d.pattern && t < longest) {
            step();
            t += DT;
        }
        return t;
    }
    // queue_free() only marks the room; the step after it lets the deletion happen. Pointers to
    // the boss, her pattern or her halo must not be used after this call.
    void drop_arena() {
        room_->queue_free();
        step();
    }
};

TEST_F(DoradaPatterns, TheHaloFliesOutAtTheHerosHeightAndComesBackOnTheOtherLane) {
    struct Case {
        const char* name;
        bool has_hero;
        Vec2 hero;
        int dir;
        float aim_y, return_y;
    };
    // The expected aim is the hero's y held between FLOOR - 72 and FLOOR - 22: y 300 becomes 298,
    // y 150 becomes 248, and y 278 is kept. The way back takes the lane the hero is not on. The
    // low lane is at 296, so 278 (18 px above) still counts as low and sends the halo back at 254,
    // while 277 counts as high and sends it back at 296.
    const Case cases[] = {
        {"a hero on the floor: out low, back high", true, {300.0f, FLOOR - 20.0f}, -1, FLOOR - 22.0f, FLOOR - 66.0f},
        {"a hero high up: out high, back low", true, {300.0f, 150.0f}, -1, FLOOR - 72.0f, FLOOR - 24.0f},
        {"a hero 18 px above the low lane still counts low", true, {300.0f, FLOOR - 42.0f}, -1, FLOOR - 42.0f, FLOOR - 66.0f},
        {"a hero 19 px above it counts high", true, {300.0f, FLOOR - 43.0f}, -1, FLOOR - 43.0f, FLOOR - 24.0f},
        {"a hero right of her", true, {600.0f, FLOOR - 20.0f}, 1, FLOOR - 22.0f, FLOOR - 66.0f},
        {"a hero exactly at her x", true, {HOME_X, FLOOR - 20.0f}, 1, FLOOR - 22.0f, FLOOR - 66.0f},
        {"no hero: thrown right, low out", false, {}, 1, FLOOR - 24.0f, FLOOR - 66.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parking the hero far to the left is not enough for the case without one: with the boss
        // still holding her reference she would throw left. The callback below clears that
        // reference, and the expected direction is then 1.
        hero->place_at(c.has_hero ? c.hero : Vec2{-1000.0f, -1000.0f});
        LevelRoom* room = add_arena([&](LevelRoom& r) {
            if (!c.has_hero) dynamic_cast<EnemyBase*>(r.boss.get())->player.reset();
        });
        LaDoradaBoss* d = dorada_of(*room);
        ASSERT_TRUE(d);
        fight(*d);
        d->start_pattern(DoradaHaloPattern::ID);
        auto* p = dynamic_cast<DoradaHaloPattern*>(d->pattern.get());
        ASSERT_TRUE(p);
        // Nothing has been stepped since start_pattern(), so these checks also show that
        // direction, pose and both lanes are settled at the start. Moving the hero away afterwards
        // leaves the aim as it was.
        EXPECT_EQ(p->dir, c.dir);
        EXPECT_EQ(d->facing, c.dir);
        EXPECT_EQ(d->pose, LaDoradaBoss::POSE_THROW);
        EXPECT_FLOAT_EQ(p->aim_y, c.aim_y);
        EXPECT_FLOAT_EQ(p->return_y, c.return_y);
        EXPECT_FALSE(p->hurts);
        // Thrown from her hand once the warning is over.
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        seconds(0.6);
        DoradaHalo* h = halo();
        ASSERT_TRUE(h);
        // The hand is 26 px in front of her, so the halo starts from 514 going right and 462 going
        // left. It turns 22 px short of the wall, at 602 or 86.
        EXPECT_FLOAT_EQ(h->origin_x, HOME_X + static_cast<float>(c.dir) * 26.0f);
        EXPECT_FLOAT_EQ(h->bound_x, c.dir > 0 ? 624.0f - 22.0f : 64.0f + 22.0f);
        // The halo appears halfway between the hand's height, 320 - 50.84 = 269.16, and the aim.
        // For an aim of 298 that is 283.58. The tolerance leaves room for one step of vertical
        // movement at 200 px/s, about 3.3 px.
        EXPECT_NEAR(h->global_position().y, ((FLOOR - 0.62f * 82.0f) + c.aim_y) / 2.0f, 200.0f * DT + 0.01f);
        drop_arena();
    }
}

TEST_F(DoradaPatterns, TheHaloTurnsShortOfTheFarWallOnceAndIsGoneBackAtTheHand) {
    struct Case {
        const char* name;
        int phase;
        float speed;
    };
    // The second phase is the first one's speed times 1.14: 315 * 1.14 = 359.1. The phase index is
    // set by hand before the pattern starts, because the halo's speed has to come out of it.
    const Case cases[] = {{"first phase", 0, 315.0f}, {"second phase", 1, 359.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{150.0f, FLOOR - 20.0f});
        LevelRoom* room = add_arena();
        LaDoradaBoss* d = dorada_of(*room);
        ASSERT_TRUE(d);
        fight(*d);
        d->phase_index = c.phase;
        d->start_pattern(DoradaHaloPattern::ID);
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        seconds(0.6);
        DoradaHalo* h = halo();
        ASSERT_TRUE(h);
        EXPECT_NEAR(h->speed, c.speed, 0.05f);
        const float x0 = h->global_position().x;
        step();
        EXPECT_NEAR(x0 - h->global_position().x, c.speed * DT, 0.01f);
        // The turn is heard as this sound. The count is taken once the halo is already flying, so
        // a rise of exactly one means a single turn and nothing from the throw slips in.
        const size_t turns = count("sfx hit_enemy");
        // The halo is freed during the loop below. The weak reference turns empty then, where the
        // plain pointer would be left dangling.
        WeakRef<DoradaHalo> flying(h);
        float least_x = 1e9f, last_x = 0.0f;
        float t = 0.0f;
        while (flying && t < 4.0f) {
            // Positions are read before the step, so last_x ends as the last place where the halo
            // still existed.
            least_x = std::min(least_x, flying->global_position().x);
            last_x = flying->global_position().x;
            step();
            t += DT;
        }
        EXPECT_FALSE(flying);
        // At 315 px/s a step covers 5.25 px, and 376 px from hand to turning point is no whole
        // number of steps. An exact 86 therefore means the halo is set onto its bound rather than
        // turning a little past it.
        EXPECT_FLOAT_EQ(least_x, 86.0f);
        EXPECT_EQ(count("sfx hit_enemy"), turns + 1);
        // Gone on regaining the hand's x.
        EXPECT_LT(last_x, HOME_X - 26.0f);
        // Together with the line above this pins the end to one step: in the first phase the last
        // position seen lies between 456.75 and 462, so the next step would have reached the hand.
        EXPECT_GT(last_x + c.speed * DT, HOME_X - 26.0f);
        // Out and back is 2 * (462 - 86) = 752 px, which takes about 2.39 s at 315 px/s and 2.09 s
        // at 359.1 px/s, well inside the loop's limit of 4 s.
        EXPECT_NEAR(t, 2.0f * (HOME_X - 26.0f - 86.0f) / c.speed, 2.0f * DT);
        // Then a short recovery, and the pattern is over.
        EXPECT_NEAR(run_out(*d), 0.22f, 2.0f * DT);
        drop_arena();
    }
}

TEST_F(DoradaPatterns, TheHaloHurtsTheHeroItMeetsAndFliesOn) {
    hero->place_at(Vec2{300.0f, FLOOR - 20.0f});
    LaDoradaBoss* d = fighting_with(DoradaHaloPattern::ID);
    ASSERT_TRUE(d);
    hero->hurts.clear();
    seconds(0.6);
    EXPECT_TRUE(hero->hurts.empty());
    WeakRef<DoradaHalo> h(halo());
    ASSERT_TRUE(h);
    // From the hand at 462 to the hero at 300 is 162 px, about 31 steps at 315 px/s, so 60 steps
    // are ample. The loop stops on the first hurt, which lets the two checks at the end look at
    // the halo right after the hit: it is neither freed nor turned back by it.
    for (int i = 0; i < 60 && hero->hurts.empty(); ++i) step();
    ASSERT_FALSE(hero->hurts.empty());
    EXPECT_EQ(hero->hurts[0].amount, 3);
    EXPECT_TRUE(h);
    EXPECT_FALSE(h->returning);
}

TEST_F(DoradaPatterns, TheHalosSpokesTurnInFlightButStandStillUnderReducedMotion) {
    // The last thing the halo draws is its sixth spoke.
    const auto last_spoke = [](DoradaHalo& h) {
        DrawList list;
        Canvas canvas(list);
        h.draw(canvas);
        // This rests on the drawing order: whatever the halo comes to draw after its spokes would
        // be picked up here instead. The kind is checked with EXPECT because ASSERT needs a
        // function returning void, and this lambda returns the points.
        const DrawOp& op = list.ops.back();
        EXPECT_EQ(op.kind, DrawOpKind::Line);
        std::vector<Vec2> pts;
        for (uint32_t i = 0; i < op.vertex_count; ++i) {
            const Vertex& v = list.vertices[op.first_vertex + i];
            pts.push_back(Vec2{v.x, v.y});
        }
        return pts;
    };
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->reduced = reduced;
        auto made = std::make_unique<DoradaHalo>();
        made->services = services;
        // With no speed and a bound it cannot reach, the halo stays in one place and never turns
        // back. A difference between the two sets of vertices can then come from the spokes' angle
        // alone.
        made->dir = 1;
        made->speed = 0.0f;
        made->bound_x = 1.0e6f;
        DoradaHalo* h = world->add_child(std::move(made));
        const std::vector<Vec2> before = last_spoke(*h);
        step(6);
        // The age must advance in both modes. Without this check a halo that was not being stepped
        // at all would pass as standing still under reduced motion.
        EXPECT_NEAR(h->age(), 0.1f, 1e-4f);
        EXPECT_EQ(last_spoke(*h) == before, reduced);
        h->queue_free();
        step();
    }
    services->reduced = false;
}

TEST_F(DoradaPatterns, TheShieldedWalkCoversItsDistanceAndStopsAtTheArenaLimit) {
    struct Case {
        const char* name;
        int phase;
        float hero_x;
        float end_x;
    };
    // The distances are speed times the 1.35 s the shield stays up: 110.7 px is 82 px/s, 130.6 px
    // about 96.7 px/s. To the right there are only 600 - 488 = 112 px before the limit, less than
    // the 130.6 px of the second phase, so the wall ends that walk and not the clock.
    const Case cases[] = {
        {"first phase, to the left", 0, 120.0f, HOME_X - 110.7f},
        {"second phase, to the left", 1, 120.0f, HOME_X - 130.6f},
        {"second phase, to the right: stopped 4 px inside the wall", 1, 640.0f, 624.0f - 20.0f - 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{c.hero_x, FLOOR - 20.0f});
        LevelRoom* room = add_arena();
        LaDoradaBoss* d = dorada_of(*room);
        ASSERT_TRUE(d);
        fight(*d);
        d->phase_index = c.phase;
        d->start_pattern(DoradaShieldPattern::ID);
        auto* p = dynamic_cast<DoradaShieldPattern*>(d->pattern.get());
        ASSERT_TRUE(p);
        const int dir = p->dir;
        EXPECT_EQ(d->pose, LaDoradaBoss::POSE_SHIELD);
        // The warning: shield still down, she stands.
        step(29);
        EXPECT_FALSE(d->shield_up);
        EXPECT_FLOAT_EQ(d->global_position().x, HOME_X);
        int held = 0;
        // Runs until the shield has been up and is down again; held > 0 keeps it from stopping
        // during the warning, when the shield is also down. The limit of 300 steps is 5 s.
        for (int i = 0; i < 300 && !(held > 0 && !d->shield_up); ++i) {
            step();
            if (d->shield_up) {
                ++held;
                // She never turns while the shield is up, whatever the hero does.
                hero->place_at(Vec2{HOME_X - static_cast<float>(dir) * 200.0f, FLOOR - 20.0f});
                EXPECT_EQ(d->facing, dir);
            }
        }
        // 1.35 s is 81 steps. It holds for the walk cut short as well: she reaches her limit after
        // about 1.16 s and stands there with the shield raised for the rest.
        EXPECT_NEAR(static_cast<float>(held) * DT, 1.35f, 1.5f * DT);
        EXPECT_NEAR(d->global_position().x, c.end_x, 1.5f);
        EXPECT_EQ(d->pose, LaDoradaBoss::POSE_IDLE);
        EXPECT_NEAR(run_out(*d), 0.28f, 2.0f * DT);
        drop_arena();
    }
}

TEST_F(DoradaPatterns, HerBodyHurtsOnContactOnlyBehindTheRaisedShield) {
    struct Case {
        const char* pattern;
        float wait;
        bool hurts;
    };
    // The shield's 0.3 s falls in its warning and 0.7 s in the time it is raised. The other
    // patterns are tried in their warning and after it, and her body must stay harmless in both.
    const Case cases[] = {
        {DoradaShieldPattern::ID, 0.3f, false}, {DoradaShieldPattern::ID, 0.7f, true}, {DoradaHaloPattern::ID, 0.3f, false},
        {DoradaHaloPattern::ID, 0.8f, false},   {DoradaRaysPattern::ID, 0.8f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pattern << " after " << c.wait << " s");
        hero->place_at(Vec2{300.0f, FLOOR - 20.0f});
        LaDoradaBoss* d = fighting_with(c.pattern);
        ASSERT_TRUE(d);
        d->contact_damage = 5;  // told apart from the rays' and the halo's 3
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        seconds(c.wait);
        hero->hurts.clear();
        // The hero is put onto her after the wait and given a single step, so the result speaks
        // for that moment alone. Hurts of another amount, such as a ray's 3, are not counted as
        // contact.
        hero->place_at(d->global_position() + Vec2{0.0f, 21.0f});
        step();
        bool contact = false;
        for (const auto& hurt : hero->hurts) contact = contact || hurt.amount == d->contact_damage;
        EXPECT_EQ(contact, c.hurts);
        drop_arena();
    }
}

TEST_F(DoradaPatterns, TheRaysWarnBurnAndRecoverInOnePointFourSecondsOnTheHerosColumn) {
    struct Case {
        const char* name;
        int phase;
        float hero_x;
        int hero_col;  // after the clamp
        size_t rays;
        // The outermost column never burns: a hero there, aimed one inward, stays clear.
        bool burned;
    };
    // Columns are 16 px wide: x 200 is column 12, x 70 is column 4 and is clamped to 5, x 615 is
    // column 38 and is clamped to 37. Those rays have their centres at 88 and 600, that is 18 and
    // 15 px from the hero, and a hit needs less than 15.
    const Case cases[] = {
        {"first phase", 0, 200.0f, 12, 4, true},
        {"second phase: one ray more", 1, 200.0f, 12, 5, true},
        {"a hero on the outermost column is aimed one inward", 0, 70.0f, 5, 4, false},
        {"and on the other side", 1, 615.0f, 37, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{c.hero_x, FLOOR - 20.0f});
        LevelRoom* room = add_arena();
        LaDoradaBoss* d = dorada_of(*room);
        ASSERT_TRUE(d);
        std::vector<float> shakes;
        // Connected before the fight opens, so the comparison at the end covers the whole
        // encounter: exactly one shake, of the pattern's strength. The lambda writes into a vector
        // local to this pass, and drop_arena() removes the boss before that vector goes.
        d->shake_requested.connect([&](float s) { shakes.push_back(s); });
        fight(*d);
        d->phase_index = c.phase;
        // The counts run on over the cases, so what matters is the rise from here. The burn adds
        // one bang however many rays there are.
        const size_t bubbles = count("sfx warning_bubble"), bangs = count("sfx hit_enemy");
        d->start_pattern(DoradaRaysPattern::ID);
        auto* p = dynamic_cast<DoradaRaysPattern*>(d->pattern.get());
        ASSERT_TRUE(p);
        EXPECT_EQ(count("sfx warning_bubble"), bubbles + 1);
        EXPECT_EQ(d->pose, LaDoradaBoss::POSE_RAYS);
        EXPECT_EQ(d->facing, c.hero_x > HOME_X ? 1 : -1);
        EXPECT_EQ(p->cols.size(), c.rays);
        EXPECT_NE(std::find(p->cols.begin(), p->cols.end(), c.hero_col), p->cols.end());
        for (int col : p->cols) {
            EXPECT_GE(col, 5);
            EXPECT_LE(col, 37);
        }
        // No hurt through the warning; the first burning step hits at the column's centre.
        hero->hurts.clear();
        float t = 0.0f, first_hurt = -1.0f;
        while (d->pattern && t < 3.0f) {
            step();
            t += DT;
            // t is taken after the step. With a warning of 0.6 s, the first step that burns
            // therefore shows up as 0.6 + DT.
            if (first_hurt < 0.0f && !hero->hurts.empty()) first_hurt = t;
        }
        EXPECT_NEAR(t, 1.4f, 1.5f * DT);
        EXPECT_EQ(count("sfx hit_enemy"), bangs + 1);
        EXPECT_EQ(hero->hurts.empty(), !c.burned);
        if (c.burned) {
            EXPECT_NEAR(first_hurt, 0.6f + DT, 1.5f * DT);
            EXPECT_EQ(hero->hurts[0].amount, 3);
            EXPECT_FLOAT_EQ(hero->hurts[0].attacker_x, d->col_center_x(c.hero_col));
        }
        EXPECT_EQ(shakes, std::vector<float>{DoradaRaysPattern::SHAKE});
        EXPECT_EQ(d->pose, LaDoradaBoss::POSE_IDLE);
        drop_arena();
    }
}

TEST_F(DoradaPatterns, ABeamBurnsItsCoreSoAHeroOneColumnAsideIsSafe) {
    // The drawn beam reaches its half width either side of its column's centre, but only its core
    // burns: the hero's hurt box is 20 px wide, so a hero centred one column (16 px) away is clear,
    // and one whose centre is less than burn half width + 10 px off is hit.
    LevelRoom* room = add_arena();
    LaDoradaBoss* d = dorada_of(*room);
    ASSERT_TRUE(d);
    struct Case {
        float half_w;
        float offset;
        bool hit;
    };
    // For the rays the limit lies between 14.9 and 15.0 px on either side. The altarpiece's beams
    // must leave the next column's centre, 16 px away, clear too, since they burn in pairs of
    // neighbouring columns.
    const Case cases[] = {
        {DoradaRaysPattern::BURN_HALF_W, 0.0f, true},      {DoradaRaysPattern::BURN_HALF_W, 14.9f, true},
        {DoradaRaysPattern::BURN_HALF_W, -14.9f, true},    {DoradaRaysPattern::BURN_HALF_W, 15.0f, false},
        {DoradaRaysPattern::BURN_HALF_W, -16.0f, false},   {DoradaRetabloPattern::BURN_HALF_W, 16.0f, false},
        {DoradaRetabloPattern::BURN_HALF_W, -10.0f, true},
    };
    const int col = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "half width " << c.half_w << ", hero " << c.offset << " px off");
        hero->place_at(Vec2{d->col_center_x(col) + c.offset, FLOOR - 20.0f});
        EXPECT_EQ(dorada_beam_box(*d, col, c.half_w).intersects(hero->box(2.0f)), c.hit);
    }
    const Rect2 box = dorada_beam_box(*d, col, DoradaRaysPattern::BURN_HALF_W);
    EXPECT_FLOAT_EQ(box.position.y, 16.0f);
    EXPECT_FLOAT_EQ(box.bottom(), FLOOR);
    drop_arena();
    // In the fight: a hero who stays on the marked column is burned; one who steps one column aside,
    // or half a column and a bit, during the warning is not.
    for (float aside : {0.0f, 16.0f, -16.0f, 22.0f}) {
        SCOPED_TRACE(aside);
        // 16 * 12 + 8 = 200 is the centre of column 12. The hero has to stand there before the
        // pattern starts, because the columns are chosen at that moment; the move below comes
        // after the choice.
        hero->place_at(Vec2{16.0f * col + 8.0f, FLOOR - 20.0f});
        LaDoradaBoss* f = fighting_with(DoradaRaysPattern::ID);
        ASSERT_TRUE(f);
        auto* p = dynamic_cast<DoradaRaysPattern*>(f->pattern.get());
        ASSERT_TRUE(p);
        hero->place_at(Vec2{f->col_center_x(col) + aside, FLOOR - 20.0f});
        hero->hurts.clear();
        run_out(*f);
        // The steps aside end at x 216, 184 and 222. A ray on column 11, 13 or 14 would reach one
        // of them, so the check also expects the marked column's near neighbours to stay dark.
        EXPECT_EQ(!hero->hurts.empty(), aside == 0.0f);
        if (!hero->hurts.empty()) {
            EXPECT_FLOAT_EQ(hero->hurts[0].attacker_x, f->col_center_x(col));
        }
        drop_arena();
    }
}

TEST_F(DoradaPatterns, TheAltarpieceFiresTwoWavesOfPairsAimedAnewAfterThePause) {
    struct Case {
        const char* name;
        int waves;
        int phase;
        float length;
    };
    // A second wave adds 2.73 - 1.38 = 1.35 s, which is one more wave plus the pause before it.
    // The recovery at the end is counted once.
    const Case cases[] = {
        {"two waves", 2, 0, 2.73f},
        {"two waves in the second phase: still three pairs", 2, 1, 2.73f},
        {"one wave: no pause", 1, 0, 1.38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{200.0f, FLOOR - 20.0f});
        LevelRoom* room = add_arena([&](LevelRoom& r) {
            // The number of waves is changed on a copy of the packaged record, given to the boss
            // before the fight opens, so the other cases keep the packaged values.
            auto rec = packaged_copy<DoradaData>();
            rec->retablo_waves = c.waves;
            dynamic_cast<LaDoradaBoss*>(r.boss.get())->boss_data = rec;
        });
        LaDoradaBoss* d = dorada_of(*room);
        ASSERT_TRUE(d);
        fight(*d);
        d->phase_index = c.phase;
        const size_t bubbles = count("sfx warning_bubble");
        d->start_pattern(DoradaRetabloPattern::ID);
        auto* p = dynamic_cast<DoradaRetabloPattern*>(d->pattern.get());
        ASSERT_TRUE(p);
        // One bubble for the pattern, one for its first wave.
        EXPECT_EQ(count("sfx warning_bubble"), bubbles + 2);
        EXPECT_EQ(p->cols.size(), 6u);
        EXPECT_NE(std::find(p->cols.begin(), p->cols.end(), 12), p->cols.end());
        EXPECT_NE(std::find(p->cols.begin(), p->cols.end(), 13), p->cols.end());
        float t = 0.0f;
        bool moved = false;
        while (d->pattern && t < 5.0f) {
            // The hero moves once, in the pause, after the first wave is over. If the second wave
            // kept the old aim it would miss columns 25 and 26. With one wave the pause never
            // comes and `moved` stays false, which is checked after the loop.
            if (!moved && p->state == DoradaRetabloPattern::S::PAUSE) {
                moved = true;
                hero->place_at(Vec2{400.0f, FLOOR - 20.0f});  // column 25
            }
            if (moved && p->state == DoradaRetabloPattern::S::WARN) {
                EXPECT_EQ(p->wave_index, 1);
                EXPECT_NE(std::find(p->cols.begin(), p->cols.end(), 25), p->cols.end());
                EXPECT_NE(std::find(p->cols.begin(), p->cols.end(), 26), p->cols.end());
                EXPECT_EQ(count("sfx warning_bubble"), bubbles + 3);
            }
            step();
            t += DT;
        }
        EXPECT_NEAR(t, c.length, 2.0f * DT);
        EXPECT_EQ(moved, c.waves > 1);
        EXPECT_EQ(count("sfx warning_bubble"), bubbles + 1 + static_cast<size_t>(c.waves));
        drop_arena();
    }
}

TEST_F(DoradaPatterns, ThePanelsTurnOrStandStillPerWaveUnderReducedMotion) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->reduced = reduced;
        hero->place_at(Vec2{200.0f, FLOOR - 20.0f});
        LaDoradaBoss* d = fighting_with(DoradaRetabloPattern::ID);
        ASSERT_TRUE(d);
        auto* p = dynamic_cast<DoradaRetabloPattern*>(d->pattern.get());
        ASSERT_TRUE(p);
        step();
        // In full motion the angle grows by 1.45 a second, about 0.024 in the first step. Under
        // reduced motion it is a fixed 0.78 per wave: 0.78 in the first, 1.56 in the second.
        EXPECT_NEAR(d->retablo_angle, reduced ? 0.78f : 1.45f * DT, 1e-4f);
        while (d->pattern && p->wave_index == 0) step();
        step();
        if (reduced) {
            EXPECT_NEAR(d->retablo_angle, 1.56f, 1e-4f);
        } else {
            // The bound is 1.545, about 1.07 s of turning, so the angle must have carried on from
            // the first wave; one that started again with the second would be near zero here.
            EXPECT_GT(d->retablo_angle, 1.45f * 1.1f - 0.05f);
        }
        drop_arena();
    }
    services->reduced = false;
}

}  // namespace
}  // namespace kelvo::test
