// The enemies that warn before they attack, in small built rooms: the dripper's reach and cycle, the
// cycles of the jellyfish and the shooters (a warning as long as the cycle included), the fan's
// angles, the compass's leaps (landing, wall, pit) and the gull's swoop.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/sprite2d.h"
#include "game/enemies/compas.h"
#include "game/enemies/enemy_drop.h"
#include "game/enemies/gaviota.h"
#include "game/enemies/gotero.h"
#include "game/enemies/life_drop.h"
#include "game/enemies/medusa.h"
#include "game/enemies/pincelito.h"
#include "game/enemies/sacapuntas.h"
#include "game/enemies/splash.h"
#include "game/levels/telegraph_audio.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {
namespace {

class Attackers : public EnemyTest {
protected:
    // A room with one enemy of `marker` at `cell` that runs on `record` (the defaults when null).
    template <class T>
    T* alone(char marker, Cell cell, std::shared_ptr<EnemyData> record = nullptr, RoomRows rows = {}) {
        if (rows.empty()) rows = grid(40, 12, -1, {});
        rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = marker;
        if (!record) record = std::make_shared<EnemyData>();
        room_ = add_room(rows, [&](LevelRoom& r) {
            for (const auto& e : r.enemies) dynamic_cast<EnemyBase*>(e.get())->data = record;
        });
        return first<T>(*room_);
    }
    void clear_room() {
        room_->free_now();
        step();
    }
    LevelRoom* room_ = nullptr;
};

TEST_F(Attackers, TheDripperWarnsOnlyForAHeroBelowItWithinReach) {
    // Defaults: 4 tiles across (64 px), 12 tiles down (192 px).
    struct Case {
        float dx, dy;
        bool warns;
    };
    const Case cases[] = {{0, 0, false},   {0, -20, false}, {0, 1, true},   {63.9f, 50, true},
                          {64, 50, false}, {-63, 50, true}, {0, 191, true}, {0, 192, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        RoomRows rows = grid(40, 20, -1, {});
        rows[0] = std::string(40, '#');
        Gotero* drip = alone<Gotero>('g', Cell{20, 1}, nullptr, rows);
        hero->place_at(drip->global_position() + Vec2{c.dx, c.dy});
        step();
        EXPECT_EQ(drip->is_warning(), c.warns);
        clear_room();
    }
}

TEST_F(Attackers, TheDripperDropsOncePerWarningThenRests) {
    RoomRows rows = grid(40, 20, -1, {});
    rows[0] = std::string(40, '#');
    Gotero* drip = alone<Gotero>('g', Cell{20, 1}, nullptr, rows);
    hero->invulnerable = true;
    hero->place_at(drip->global_position() + Vec2{0.0f, 100.0f});
    step();
    ASSERT_EQ(drip->state, Gotero::State::WARN);
    // The warning runs its 0.5 s even when the hero leaves.
    hero->place_at(Vec2{-500.0f, 0.0f});
    step(28);
    EXPECT_EQ(drip->drops_released, 0);
    EXPECT_GT(drip->warning_progress(), 0.9f);
    step(2);
    EXPECT_EQ(drip->drops_released, 1);
    EXPECT_EQ(drip->state, Gotero::State::COOLDOWN);
    // The drop falls from just under the drip, straight down.
    EnemyDrop* drop = first<EnemyDrop>(*room_);
    ASSERT_TRUE(drop);
    EXPECT_FLOAT_EQ(drop->global_position().x, drip->global_position().x);
    EXPECT_EQ(drop->gravity, 900.0f);
    // Back below, the hero is not warned of again until the 2 s rest is over.
    hero->place_at(drip->global_position() + Vec2{0.0f, 100.0f});
    step(118);
    EXPECT_EQ(drip->state, Gotero::State::COOLDOWN);
    step(5);
    EXPECT_EQ(drip->state, Gotero::State::WARN);
    EXPECT_EQ(drip->drops_released, 1);
}

// The cycle of a jellyfish or a shooter as a test reads it.
struct Cycler {
    const char* name;
    char marker;
    std::function<bool(EnemyBase*)> warning;
    std::function<int(EnemyBase*)> attacks;
};

TEST_F(Attackers, CyclesWarnForTheirLastSecondsAndAttackAtTheirEnd) {
    const Cycler kinds[] = {
        {"medusa", 'u', [](EnemyBase* e) { return static_cast<Medusa*>(e)->is_warning(); },
         [](EnemyBase* e) { return static_cast<Medusa*>(e)->drops_released; }},
        {"pincelito", 'p', [](EnemyBase* e) { return static_cast<Pincelito*>(e)->is_warning(); },
         [](EnemyBase* e) { return static_cast<Pincelito*>(e)->shots_fired; }},
        {"sacapuntas", 's', [](EnemyBase* e) { return static_cast<Sacapuntas*>(e)->is_warning(); },
         [](EnemyBase* e) { return static_cast<Sacapuntas*>(e)->shots_fired; }},
    };
    struct Timing {
        float warning_time, cooldown;
        int warn_from;  // first step that warns
    };
    for (const Cycler& k : kinds) {
        for (const Timing& t : {Timing{0.5f, 2.0f, 90}, Timing{2.5f, 2.0f, 1}, Timing{2.0f, 2.0f, 1}}) {
            SCOPED_TRACE(::testing::Message() << k.name << " warning " << t.warning_time << " cooldown " << t.cooldown);
            auto record = std::make_shared<EnemyData>();
            record->warning_time = t.warning_time;
            record->cooldown = t.cooldown;
            record->sway_amplitude = Vec2{};
            room_ = nullptr;
            EnemyBase* e = alone<EnemyBase>(k.marker, Cell{10, 3}, record);
            ASSERT_TRUE(e);
            hero->invulnerable = true;
            hero->place_at(e->global_position() + Vec2{0.0f, 60.0f});
            int first_warning = -1, attack_step = -1;
            for (int i = 1; i <= 125 && attack_step < 0; ++i) {
                step();
                if (first_warning < 0 && k.warning(e)) first_warning = i;
                if (k.attacks(e) == 1) attack_step = i;
            }
            EXPECT_NEAR(first_warning, t.warn_from, 1);
            EXPECT_NEAR(attack_step, 120, 1);
            // A warning as long as the cycle starts again with the next cycle.
            EXPECT_EQ(k.warning(e), t.warning_time >= t.cooldown);
            clear_room();
        }
    }
}

TEST_F(Attackers, LeavingTheRangeEndsTheWarningAndStartsTheCycleAfresh) {
    for (char marker : {'u', 'p', 's'}) {
        SCOPED_TRACE(marker);
        auto record = std::make_shared<EnemyData>();
        record->sway_amplitude = Vec2{};
        EnemyBase* e = alone<EnemyBase>(marker, Cell{10, 3}, record);
        auto* warned = dynamic_cast<Telegraphed*>(e);
        hero->invulnerable = true;
        const Vec2 near = e->global_position() + Vec2{0.0f, 60.0f};
        hero->place_at(near);
        seconds(1.75);
        ASSERT_TRUE(warned->is_warning());
        hero->place_at(e->global_position() + Vec2{0.0f, -400.0f});
        step();
        EXPECT_FALSE(warned->is_warning());
        seconds(1.0);
        hero->place_at(near);
        // A whole cycle again before anything is fired.
        seconds(1.9);
        EXPECT_EQ(first<EnemyDrop>(*room_), nullptr);
        seconds(0.2);
        EXPECT_NE(first<EnemyDrop>(*room_), nullptr);
        clear_room();
    }
}

TEST_F(Attackers, EachWarningSoundsOnceWhenHeardWithOrWithoutTheWatcher) {
    struct Case {
        float away;
        size_t sounds;  // over two cycles
    };
    for (bool watched : {false, true}) {
        TelegraphAudio* watcher = nullptr;
        if (watched) {
            watcher = world->add<TelegraphAudio>();
            watcher->set_player(hero);
            watcher->services = services;
        }
        for (const Case& c : {Case{100.0f, 2}, Case{420.0f, 2}, Case{421.0f, 0}}) {
            SCOPED_TRACE(::testing::Message() << (watched ? "watched, " : "") << c.away << " px away");
            events.clear();
            auto record = std::make_shared<EnemyData>();
            record->shoot_range = 1000.0f;
            record->cooldown = 1.0f;
            record->warning_time = 0.5f;
            record->sway_amplitude = Vec2{};
            auto* e = alone<Sacapuntas>('s', Cell{30, 3}, record, grid(80, 12, -1, {}));
            hero->invulnerable = true;
            hero->place_at(e->global_position() + Vec2{-c.away, 0.0f});
            seconds(2.1);
            EXPECT_EQ(e->shots_fired, 2);
            EXPECT_EQ(count("sfx warning_bubble"), c.sounds);
            clear_room();
        }
        if (watcher) watcher->queue_free();
        step();
    }
}

TEST_F(Attackers, TheBrushShootsWhereTheHeroIsWhenItFires) {
    struct Case {
        Vec2 offset;
        Vec2 direction;
    };
    for (const Case& c : {Case{{30, 40}, {0.6f, 0.8f}}, Case{{-90, 0}, {-1, 0}}, Case{{0, 0}, {0, 1}}}) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        auto record = std::make_shared<EnemyData>();
        record->sway_amplitude = Vec2{};
        Pincelito* brush = alone<Pincelito>('p', Cell{10, 3}, record);
        hero->invulnerable = true;
        hero->place_at(brush->global_position() + Vec2{200.0f, 0.0f});
        seconds(1.9);
        hero->place_at(brush->global_position() + c.offset);
        seconds(0.2);
        ASSERT_EQ(brush->shots_fired, 1);
        EXPECT_NEAR(brush->last_shot_dir.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(brush->last_shot_dir.y, c.direction.y, 1e-4f);
        clear_room();
    }
}

TEST_F(Attackers, TheFanSpreadsAroundItsLockedAimClockwiseForPositiveTurns) {
    struct Case {
        int fan_count;
        std::vector<float> degrees;
    };
    for (const Case& c : {Case{0, {0}}, Case{1, {0}}, Case{3, {-22, 0, 22}}, Case{4, {-33, -11, 11, 33}}}) {
        SCOPED_TRACE(c.fan_count);
        auto record = std::make_shared<EnemyData>();
        record->fan_count = c.fan_count;
        record->fan_degrees = 22.0f;
        record->sway_amplitude = Vec2{};
        Sacapuntas* sharpener = alone<Sacapuntas>('s', Cell{10, 3}, record);
        hero->invulnerable = true;
        // Aimed right at the warning's start; the hero moving away later changes nothing.
        hero->place_at(sharpener->global_position() + Vec2{120.0f, 0.0f});
        seconds(1.6);
        ASSERT_TRUE(sharpener->locked);
        hero->place_at(sharpener->global_position() + Vec2{0.0f, 120.0f});
        seconds(0.5);
        ASSERT_EQ(sharpener->shots_fired, 1);
        ASSERT_EQ(sharpener->last_fan.size(), c.degrees.size());
        const auto shots = all<EnemyDrop>(*room_);
        ASSERT_EQ(shots.size(), c.degrees.size());
        for (size_t i = 0; i < c.degrees.size(); ++i) {
            EXPECT_NEAR(rad_to_deg(sharpener->last_fan[i].angle()), c.degrees[i], 1e-3f);
            // Screen y points down: a positive turn from the right points below it.
            EXPECT_NEAR(rad_to_deg(shots[i]->velocity.angle()), c.degrees[i], 0.5f);
            EXPECT_EQ(shots[i]->radius, 3.5f);
        }
        clear_room();
    }
}

class Leaper : public Attackers {
protected:
    // A floor on row 9 from column `from` to `to`, the compass at column 10 on it.
    Compas* on_floor(int from, int to, std::initializer_list<std::pair<Cell, char>> extra = {},
                     std::shared_ptr<EnemyData> record = nullptr) {
        RoomRows rows = grid(40, 14, -1, extra);
        for (int c = from; c <= to; ++c) rows[9][static_cast<size_t>(c)] = '#';
        return alone<Compas>('c', Cell{10, 8}, record, rows);
    }
    // Steps until the compass has leapt and landed (or died); false on a timeout.
    bool leap(WeakRef<Compas> compas) {
        for (int i = 0; i < 60 * 10; ++i) {
            step();
            if (!compas) return true;
            if (compas->jumps_made == 1 && compas->state == Compas::State::IDLE) return true;
        }
        return false;
    }
};

TEST_F(Leaper, LeapsAtFullSpeedAtAFarHeroAndLandsOnTheRowItMeets) {
    struct Case {
        const char* name;
        int floor_to;       // the upper floor's last column
        float hero_dx;      // where the hero stands when the warning begins
        float landing_row;  // the row whose top it lands on
        float dx_min, dx_max;
    };
    const Case cases[] = {
        // 60 px away is beyond the 28 px leap at the default 40 px/s for 0.7 s.
        {"level ground", 39, 60.0f, 9, 27.0f, 29.5f},
        {"over a ledge to the floor below", 10, 60.0f, 12, 28.0f, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Compas* compas = on_floor(0, c.floor_to, {{{12, 12}, '#'}, {{13, 12}, '#'}, {{14, 12}, '#'}});
        const Vec2 start = compas->global_position();
        EXPECT_FLOAT_EQ(compas->rect().bottom(), 9 * TILE);
        hero->invulnerable = true;
        hero->place_at(start + Vec2{c.hero_dx, 0.0f});
        ASSERT_TRUE(leap(WeakRef<Compas>(compas)));
        EXPECT_FLOAT_EQ(compas->aim_vx, 40.0f);
        // Feet exactly on the row's top, though the last step took them into it.
        EXPECT_EQ(compas->rect().bottom(), c.landing_row * TILE);
        const float dx = compas->global_position().x - start.x;
        EXPECT_GE(dx, c.dx_min);
        EXPECT_LE(dx, c.dx_max);
        EXPECT_EQ(compas->vel, Vec2{});
        clear_room();
    }
}

TEST_F(Leaper, AWallStopsItSidewaysAndItFallsStraightDown) {
    auto record = std::make_shared<EnemyData>();
    record->speed = 120.0f;
    // A wall higher than the leap at column 12, 14 px from the compass's side.
    Compas* compas =
        on_floor(0, 39, {{{12, 8}, '#'}, {{12, 7}, '#'}, {{12, 6}, '#'}, {{12, 5}, '#'}, {{12, 4}, '#'}, {{12, 3}, '#'}}, record);
    hero->invulnerable = true;
    hero->place_at(compas->global_position() + Vec2{60.0f, 0.0f});
    float rightmost = 0.0f;
    bool stopped = false;
    for (int i = 0; i < 60 * 6; ++i) {
        step();
        rightmost = std::max(rightmost, compas->rect().right());
        if (compas->state == Compas::State::AIR && compas->vel.x == 0.0f) stopped = true;
        if (compas->jumps_made == 1 && compas->state != Compas::State::AIR) break;
    }
    EXPECT_TRUE(stopped);
    EXPECT_LE(rightmost, 12 * TILE);
    EXPECT_EQ(compas->rect().bottom(), 9 * TILE);
    clear_room();
}

TEST_F(Leaper, ALeapIntoAPitEndsInASplashFarBelowItsStart) {
    // Nothing under the far side: the leap goes into the void.
    Compas* compas = on_floor(0, 10);
    const float start_y = compas->global_position().y;
    hero->invulnerable = true;
    hero->place_at(compas->global_position() + Vec2{60.0f, 0.0f});
    compas->rng = rng_drawing(0.01f);  // a large drop
    WeakRef<Compas> ref(compas);
    ASSERT_TRUE(leap(ref));
    EXPECT_FALSE(ref.is_valid());
    Splash* splash = first<Splash>(*room_);
    ASSERT_TRUE(splash);
    EXPECT_GT(splash->global_position().y, start_y + 600.0f);
    EXPECT_LT(splash->global_position().y, start_y + 620.0f);
    LifeDrop* drop = first<LifeDrop>(*room_);
    ASSERT_TRUE(drop);
    EXPECT_TRUE(drop->big);
    EXPECT_GT(drop->global_position().y, start_y + 600.0f);
    clear_room();
}

class Gull : public Attackers {
protected:
    Gaviota* perched(RoomRows rows = {}) { return alone<Gaviota>('v', Cell{20, 3}, nullptr, rows); }
};

TEST_F(Gull, SeesAHeroBelowOrAtMostATileAbove) {
    struct Case {
        float dx, dy;
        bool near;
    };
    const Case cases[] = {{0, -16, false}, {0, -15, true},    {63.9f, 40, true},
                          {64, 40, false}, {0, 127.9f, true}, {0, 128, false}};
    services->reduced = true;  // the perch stays put
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        Gaviota* gull = perched();
        hero->place_at(gull->global_position() + Vec2{c.dx, c.dy});
        seconds(2.0);
        step();
        EXPECT_EQ(gull->is_warning(), c.near);
        clear_room();
    }
}

TEST_F(Gull, SwoopsThroughTheMarkedSpotAndAsFarBeyondUnlessAWallComesFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, char>> walls;
        Vec2 hero_offset;
        Vec2 swoop;  // dive_to - dive_from
    };
    const Case cases[] = {
        {"open air", {}, {40, 30}, {80, 60}},
        // Column 25 starts at x 400: the samples every 1/24 of (96, 0) are 4 px apart, the last free
        // one 4 px short of it.
        {"a wall in the way", {{{25, 3}, '#'}}, {48, 0}, {68, 0}},
    };
    services->reduced = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = grid(40, 12, -1, {});
        for (auto [cell, ch] : c.walls) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = ch;
        Gaviota* gull = perched(rows);
        const Vec2 perch = gull->global_position();
        hero->invulnerable = true;
        hero->place_at(perch + c.hero_offset);
        seconds(2.0);
        step();
        ASSERT_TRUE(gull->is_warning());
        EXPECT_EQ(gull->target, perch + c.hero_offset);
        EXPECT_EQ(gull->facing, 1);
        // The swoop keeps to the marked spot even though the hero leaves it.
        hero->place_at(Vec2{-500.0f, -500.0f});
        const Vec2 swoop = gull->dive_to - gull->dive_from;
        EXPECT_NEAR(swoop.x, c.swoop.x, 1e-3f);
        EXPECT_NEAR(swoop.y, c.swoop.y, 1e-3f);
        seconds(1.3);
        EXPECT_EQ(gull->state, Gaviota::State::RETURN);
        EXPECT_EQ(gull->dives, 1);
        seconds(1.2);
        EXPECT_EQ(gull->state, Gaviota::State::PERCH);
        EXPECT_NEAR(gull->global_position().x, perch.x, 1e-3f);
        EXPECT_NEAR(gull->global_position().y, perch.y, 1e-3f);
        // Resting again before the next swoop.
        EXPECT_GT(gull->cooldown_left(), 1.5f);
        clear_room();
    }
}

TEST_F(Gull, ReducedMotionStillsTheBobAndTheQuiverButNotTheAttacks) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        services->reduced = reduced;
        Gaviota* gull = perched();
        const Vec2 perch = gull->global_position();
        seconds(0.5);
        EXPECT_EQ(gull->global_position() == perch, reduced);
        clear_room();

        Compas* compas = alone<Compas>('c', Cell{10, 8}, nullptr, grid(40, 12, 9, {}));
        hero->invulnerable = true;
        hero->place_at(compas->global_position() + Vec2{40.0f, 0.0f});
        seconds(2.1);
        ASSERT_EQ(compas->state, Compas::State::WARN);
        float widest = 0.0f;
        for (int i = 0; i < 10; ++i) {
            step();
            if (compas->state == Compas::State::WARN) widest = std::max(widest, std::fabs(compas->sprite->position().x));
        }
        EXPECT_EQ(widest == 0.0f, reduced);
        // Crouched the same either way.
        EXPECT_LT(std::fabs(compas->sprite->scale().y), std::fabs(compas->sprite->scale().x));
        clear_room();
    }
}

}  // namespace
}  // namespace kelvo::test
