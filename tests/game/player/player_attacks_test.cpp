// The hero's attacks in a flat room: the paint gun's charge levels and the shots they fire, the
// spatula combo's timing, attack ids and hits on a practice body, and the heavy swing's shockwave.

#include <gtest/gtest.h>

#include <set>

#include "../weapons/practice_body.h"
#include "engine/app/class_registry.h"
#include "game/records/pigment_data.h"
#include "game/weapons/impasto_shockwave.h"
#include "game/weapons/lavado_wave.h"
#include "game/weapons/pigment_weapon.h"
#include "game/weapons/projectile.h"
#include "game/weapons/register_weapons.h"
#include "game/weapons/trazo_carbon.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

// The tests put a new hero in a flat room, feed it scripted presses step by step and check what it
// fired, swung or hit. ready_hero builds the scene and hooks the hero's signals to shots and
// swings, so it has to run before anything is pressed. press and run then advance the game, and
// the handlers fill the lists while a step is running. PigmentShots builds on the same base and
// adds a selected pigment with a set amount of paint.
class Attacks : public HeroFixture {
protected:
    // Levels in the order they were fired; an uncharged shot is level 0.
    std::vector<int> shots;
    // One swing_started signal: the step it came in, the swing's place in the combo counted from
    // 0, and whether it was made in the air.
    struct Swing {
        int step, index;
        bool air;
    };
    std::vector<Swing> swings;
    // Counts the steps made through run. ready_hero leaves it alone, so a test that compares step
    // numbers must zero it first.
    int steps_run = 0;

    // Replaces the whole scene, so a loop over cases can call it again. The logs belong to the
    // test and outlive the hero, hence the clearing by hand. The signals are connected after
    // settling, so the lists hold just what comes later. The return type must stay void because
    // ASSERT_TRUE leaves with a plain return.
    void ready_hero(float x = 300.0f, const std::vector<std::string>& barnices = {},
                    const std::vector<std::string>& pieces = {}) {
        reset();
        shots.clear();
        swings.clear();
        build(flat_room());
        spawn(standing(x, FLAT_FLOOR), game->player_tuning(), barnices, pieces);
        ASSERT_TRUE(settle());
        hero->shot_fired.connect([this](int level) { shots.push_back(level); });
        hero->swing_started.connect([this](int index, bool air) { swings.push_back({steps_run, index, air}); });
    }
    // The count goes up before the step, so the first step after zeroing is number 1 and a signal
    // sent during it is filed under 1.
    void run(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++steps_run;
            step();
        }
    }
    // Steps once after the tap, so the hero has already dealt with the press when this returns.
    void press(const char* action) {
        in->tap(action);
        run();
    }
    // Matches derived classes too and keeps the order of the level's children, which the tests
    // read as oldest first. Nodes queued for deletion are skipped although they are still in the
    // list. The pointers own nothing, so fetch them again after further steps.
    template <class T>
    std::vector<T*> children_of_type() const {
        std::vector<T*> out;
        for (const auto& c : level->children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
    const PlayerTuning& tun() const { return *hero->tuning; }
};

// The press fires a level 0 drop at once, and the release adds a second shot if the charge has
// reached a level by then. Held for 40 steps, the list is {0, 1}; held for 20, the release adds
// nothing.
TEST_F(Attacks, ChargeLevelsFireTheirShotsOnRelease) {
    struct Case {
        int held_steps;  // steps with shoot down, the press included
        std::vector<int> fired;
    };
    const Case cases[] = {
        {1, {0}},       // a tap: one drop
        {20, {0}},      // released before the first level: nothing more
        {40, {0, 1}},   // past charge_t1
        {80, {0, 2}},   // past charge_t2
        {200, {0, 2}},  // the charge grows on, the level stays 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held_steps);
        ready_hero(100.0f);
        in->hold("shoot");
        run(c.held_steps);
        EXPECT_TRUE(hero->charging);
        // Two entries mean a charged release, and its level must already show before the button
        // goes up. With one entry the charge is still at level 0.
        const int expected_level = c.fired.size() > 1 ? c.fired.back() : 0;
        EXPECT_EQ(hero->charge_level(), expected_level);
        in->release("shoot");
        run();
        EXPECT_FALSE(hero->charging);
        EXPECT_EQ(hero->charge_t, 0.0f);
        EXPECT_EQ(shots, c.fired);
        // The newest shot carries the level's damage (the early drop may have flown out already).
        auto fired = children_of_type<Projectile>();
        ASSERT_FALSE(fired.empty());
        const Projectile* last = fired.back();
        const int lv = c.fired.back();
        EXPECT_EQ(last->level, lv);
        EXPECT_EQ(last->damage, tun().shot_damage[static_cast<size_t>(lv)]);
        EXPECT_FLOAT_EQ(last->speed, tun().shot_speed);
        EXPECT_FLOAT_EQ(last->lifespan, tun().shot_lifetime);
        EXPECT_EQ(last->direction, (Vec2{1.0f, 0.0f}));
        // y grows downwards, so the shot flies 4 px above the hero's origin.
        EXPECT_FLOAT_EQ(last->global_position().y, y() - 4.0f);
    }
}

TEST_F(Attacks, OnlyUnchargedShotsCountAgainstTheLimit) {
    ready_hero(60.0f);
    // Each round takes two steps, so three drops are in flight together within six steps.
    for (int i = 0; i < 3; ++i) {
        press("shoot");
        run();
    }
    ASSERT_EQ(hero->active_drops(), 3);
    // A fourth press fires nothing but still starts a charge, and the charged shot fires.
    in->hold("shoot");
    // Forty steps reach level 1, as in the test above. The drops have to outlast this wait: at the
    // release the oldest is about 46 steps old and still counts.
    run(40);
    EXPECT_EQ(shots, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(hero->charging);
    in->release("shoot");
    run();
    EXPECT_EQ(shots, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(hero->active_drops(), 3) << "the level-1 shot does not count";
    // The drops end within their lifetime and stop counting once freed.
    run(80);
    EXPECT_EQ(hero->active_drops(), 0);
    press("shoot");
    // The list ended in 1 before this press, so a 0 at its end shows that a new drop was fired.
    EXPECT_EQ(shots.back(), 0);
}

// The order inside the step matters: the press fires its drop and starts a charge, then the swing
// clears that charge. With the swing handled first, shots would stay empty, since a shoot press
// during a swing does nothing.
TEST_F(Attacks, ShootAndMeleeInOneStepFireThenSwingDropsTheCharge) {
    ready_hero();
    in->tap("shoot");
    in->tap("melee");
    run();
    EXPECT_EQ(shots, (std::vector<int>{0}));
    ASSERT_EQ(swings.size(), 1u);
    EXPECT_FALSE(hero->charging);
    EXPECT_EQ(hero->charge_t, 0.0f);
    // Shooting during the swing does nothing.
    press("shoot");
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(hero->charging);
}

TEST_F(Attacks, ShotsFollowTheFacing) {
    ready_hero();
    // Set directly, because turning with a move press would also shift the hero.
    hero->facing = -1;
    press("shoot");
    auto fired = children_of_type<Projectile>();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->direction, (Vec2{-1.0f, 0.0f}));
    EXPECT_LT(fired[0]->global_position().x, x());
}

// A swing of 18 steps begun in step 1 fills steps 1 to 18, so a queued press starts the second in
// step 19 and the third in step 37, which lasts to step 63. The window after the first swing runs
// to about step 33: a press in step 29 carries the combo on, one in step 40 starts it over.
TEST_F(Attacks, ComboTiming) {
    // Swing lengths in steps with the packaged record: 18, 18, 27; the combo window is 15 steps.
    struct Case {
        const char* name;
        std::vector<int> presses;                  // steps (from 1) with a press of melee
        std::vector<std::pair<int, int>> started;  // (step, index)
    };
    const Case cases[] = {
        {"queued during the first swing: the second starts as the first ends", {1, 5}, {{1, 0}, {19, 1}}},
        {"within the window after the first swing", {1, 29}, {{1, 0}, {29, 1}}},
        {"after the window: the first again", {1, 40}, {{1, 0}, {40, 0}}},
        {"the full chain, then the first again", {1, 5, 20, 50, 70}, {{1, 0}, {19, 1}, {37, 2}, {70, 0}}},
        {"presses during the third swing are ignored", {1, 5, 20, 40, 60}, {{1, 0}, {19, 1}, {37, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready_hero();
        // Without this the second case would count on from the 90 steps of the first and file its
        // first swing under step 91.
        steps_run = 0;
        for (int s = 1; s <= 90; ++s) {
            bool p = false;
            for (int at : c.presses) p = p || at == s;
            // Tapped before run, so that the press falls in the step numbered s.
            if (p) in->tap("melee");
            run();
        }
        std::vector<std::pair<int, int>> got;
        for (const auto& sw : swings) got.emplace_back(sw.step, sw.index);
        EXPECT_EQ(got, c.started);
    }
}

TEST_F(Attacks, AirSwingAndNoSwingInADash) {
    ready_hero();
    in->tap("jump");
    run(4);
    ASSERT_FALSE(hero->on_floor());
    press("melee");
    ASSERT_EQ(swings.size(), 1u);
    EXPECT_TRUE(swings[0].air);
    EXPECT_EQ(swings[0].index, 0);
    EXPECT_TRUE(hero->swing_air);
    press("melee");
    EXPECT_EQ(swings.size(), 1u) << "presses during the air swing are ignored";

    ready_hero();
    in->tap("dash");
    run();
    ASSERT_EQ(hero->state, Player::State::DASH);
    press("melee");
    EXPECT_TRUE(swings.empty());
}

// A round is 31 steps: the swing is over but its 15-step window is still open, so the next press
// continues the combo. The body stays in reach throughout, so a second hit from one swing would
// make the count too high in the next round.
TEST_F(Attacks, EachSwingHitsAnOverlappedBodyOnceWithItsOwnId) {
    ready_hero();
    // Inside every ground swing's box for the whole combo.
    auto* body = add_practice_body(*level, Vec2{x() + 26.0f, y()});
    std::vector<int64_t> ids;
    for (int swing = 0; swing < 3; ++swing) {
        press("melee");
        ids.push_back(hero->swing_id);
        EXPECT_EQ(body->hits.size(), static_cast<size_t>(swing)) << "no hit in the step a swing starts";
        run(30);
    }
    ASSERT_EQ(body->hits.size(), 3u);
    // A set drops duplicates, so a size of 3 means no id was used twice.
    EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end()).size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const HitInfo& h = body->hits[i];
        EXPECT_EQ(h.kind, "melee");
        // combo_index counts from 1, while melee_damage is indexed from 0.
        EXPECT_EQ(h.combo_index, static_cast<int>(i) + 1);
        EXPECT_EQ(h.attack_id, ids[i]);
        EXPECT_EQ(h.damage, tun().melee_damage[i]);
        EXPECT_EQ(h.direction, 1.0f);
        EXPECT_EQ(h.source.get(), hero);
        EXPECT_EQ(h.pigment, "base");
    }
    EXPECT_TRUE(children_of_type<ImpastoShockwave>().empty()) << "no shockwave without the piece";
}

TEST_F(Attacks, HeavyThirdSwingMakesOneShockwaveAndHitsHarder) {
    ready_hero(300.0f, {}, {"impasto_piernas"});
    // Swing through the combo, nothing in reach; count every shockwave that appears.
    std::set<const ImpastoShockwave*> seen;
    // s counts from 0, so the taps fall in steps 1, 6 and 23. The later two are queued during the
    // swing before them, and 80 steps run past the third swing's end. The wave is looked for after
    // each step because it may be gone by the end; the set counts a wave that lives for several
    // steps once.
    for (int s = 0; s < 80; ++s) {
        if (s == 0 || s == 5 || s == 22) in->tap("melee");
        run();
        for (auto* w : children_of_type<ImpastoShockwave>()) seen.insert(w);
    }
    ASSERT_EQ(swings.size(), 3u);
    EXPECT_EQ(seen.size(), 1u);

    // Against a body: the third swing deals one more.
    ready_hero(300.0f, {}, {"impasto_piernas"});
    auto* body = add_practice_body(*level, Vec2{x() + 26.0f, y()});
    for (int s = 0; s < 80; ++s) {
        if (s == 0 || s == 5 || s == 22) in->tap("melee");
        run();
    }
    ASSERT_GE(body->hits.size(), 3u);
    EXPECT_EQ(body->hits[2].damage, tun().melee_damage[2] + 1);
    EXPECT_EQ(body->hits[0].damage, tun().melee_damage[0]);
}

// The head takes one off the cost but never makes a paid shot free: 3 becomes 2, while 1 stays 1.
// A negative cost counts as 0, and so does having no pigment.
TEST_F(Attacks, PaintCostWithTheImpastoHead) {
    ready_hero(300.0f, {}, {"impasto_cabeza"});
    PigmentData d;
    const std::pair<int, int> cases[] = {{3, 2}, {1, 1}, {0, 0}, {-2, 0}};
    for (auto [cost, expected] : cases) {
        d.paint_cost = cost;
        EXPECT_EQ(hero->effective_paint_cost(&d), expected) << cost;
    }
    EXPECT_EQ(hero->effective_paint_cost(nullptr), 0);
}

TEST_F(Attacks, ImpastoArmsMarkOnlyChargedShotsForAPuddle) {
    ready_hero(100.0f, {}, {"impasto_brazos"});
    in->hold("shoot");
    run(40);
    in->release("shoot");
    run();
    auto fired = children_of_type<Projectile>();
    // The first is the level 0 drop of the press, the second the level 1 shot of the release.
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FALSE(fired[0]->spawn_impasto_puddle);
    EXPECT_TRUE(fired[1]->spawn_impasto_puddle);
}

// Starts with one pigment selected and a known amount of paint, and logs the pigment's id when a
// press finds too little.
class PigmentShots : public Attacks {
protected:
    std::vector<std::string> empties;
    // ready_hero comes first because it replaces the hero that the signal and the paint belong to.
    // The paint is set last, so the test's amount stands whatever came with granting the pigment.
    void ready_with(const std::string& pigment, int paint, const std::vector<std::string>& pieces = {}) {
        ready_hero(300.0f, {}, pieces);
        empties.clear();
        hero->empty_shot.connect([this](const std::string& id) { empties.push_back(id); });
        hero->grant_pigment(pigment);
        hero->set_pigment(pigment);
        hero->set_paint(pigment, paint);
    }
};

// A shot costs 3, so 28 falls to 25 and then to 22. With these pigments holding builds no charge
// and the release fires nothing, so both logged shots are level 0.
TEST_F(PigmentShots, EachPressSpendsPaintAndMakesTheWeaponBesideTheHero) {
    struct Case {
        const char* pigment;
        int facing;
    };
    for (const Case& c : {Case{"lavado", 1}, Case{"trazo_carbon", -1}}) {
        SCOPED_TRACE(c.pigment);
        ready_with(c.pigment, 28);
        hero->facing = c.facing;
        in->hold("shoot");
        run(30);
        EXPECT_EQ(hero->paint_of(c.pigment), 25) << "holding fires nothing more";
        EXPECT_FALSE(hero->charging);
        in->release("shoot");
        run();
        press("shoot");
        EXPECT_EQ(hero->paint_of(c.pigment), 22);
        EXPECT_EQ(shots, (std::vector<int>{0, 0}));
        EXPECT_TRUE(children_of_type<Projectile>().empty());
        std::vector<PigmentWeapon*> weapons;
        // Unlike children_of_type, this walk also takes in weapons queued for deletion.
        for (const auto& ch : level->children())
            if (auto* w = dynamic_cast<PigmentWeapon*>(ch.get())) weapons.push_back(w);
        ASSERT_EQ(weapons.size(), 2u);
        for (auto* w : weapons) {
            EXPECT_EQ(w->shooter.get(), hero);
            EXPECT_EQ(w->facing, c.facing);
        }
        // The stroke centres itself in its first step; the wave starts where it was put.
        if (std::string(c.pigment) == "lavado") {
            auto* first = dynamic_cast<LavadoWave*>(weapons[0]);
            ASSERT_TRUE(first);
            EXPECT_GT(first->travelled, 0.0f);
        } else {
            EXPECT_TRUE(dynamic_cast<TrazoCarbon*>(weapons[0]));
        }
    }
}

// Paint of 2 is below the cost of 3, so the press is refused as a whole and the 2 are kept rather
// than used up.
TEST_F(PigmentShots, TooLittlePaintSoundsEmptyOncePerPressAndSpendsNothing) {
    ready_with("lavado", 2);
    for (int i = 0; i < 3; ++i) {
        press("shoot");
        run(3);
    }
    EXPECT_EQ(empties, (std::vector<std::string>{"lavado", "lavado", "lavado"}));
    EXPECT_EQ(hero->paint_of("lavado"), 2);
    EXPECT_TRUE(shots.empty());

    // The impasto head makes a shot of 3 cost 2: the same paint is now enough.
    ready_with("lavado", 2, {"impasto_cabeza"});
    press("shoot");
    EXPECT_TRUE(empties.empty());
    EXPECT_EQ(hero->paint_of("lavado"), 0);
    EXPECT_EQ(shots, (std::vector<int>{0}));
}

}  // namespace
}  // namespace kelvo::test
