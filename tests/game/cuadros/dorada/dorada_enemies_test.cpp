// The altarpiece's enemies in small built rooms, placed by their markers: the cherub's reach and
// dive, the column's two boxes and its cycle, the reliquary's walk and volley, and its coins.

#include <gtest/gtest.h>

#include <cmath>

#include "game/cuadros/dorada/enemies/angelote.h"
#include "game/cuadros/dorada/enemies/columna_salomonica.h"
#include "game/cuadros/dorada/enemies/relicario.h"
#include "game/cuadros/dorada/enemies/relicario_coin.h"
#include "game/cuadros/painting_registrations.h"
#include "game/enemies/enemy_drop.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {
namespace {

class DoradaEnemies : public EnemyTest {
protected:
    // Registered in the constructor so that the classes are known before a room is built from its
    // markers.
    DoradaEnemies() { register_dorada(classes); }

    // A room 40 cells by 14 with its floor at row 12 and `marker` at `cell`.
    template <class T>
    T* alone(char marker, Cell cell, RoomRows rows = {}) {
        // Rows left empty stand for the plain room. They are passed by value, so writing the
        // marker does not touch the caller's grid.
        if (rows.empty()) rows = grid(40, 14, 12, {});
        // The cell gives column and row, and must lie inside the rows, since it indexes them
        // directly.
        rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = marker;
        room_ = add_room(rows);
        return first<T>(*room_);
    }
    // Frees the room at once, lets a step pass and then empties the event log, so the next case
    // counts from zero. Enemy pointers from the old room are dead after this.
    void clear_room() {
        room_->free_now();
        step();
        events.clear();
    }
    // A plain pointer to the latest room; after clear_room() it must be set again before use.
    LevelRoom* room_ = nullptr;
};

TEST_F(DoradaEnemies, RecordsAreTheirOwnAndTheirWarningsLastAtLeastFourTenths) {
    Angelote* a = alone<Angelote>('Q', Cell{10, 4});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->data->display_name, "Angelote dorado");
    EXPECT_GE(a->warning_time, 0.4f);
    EXPECT_TRUE(a->is_in_group("telegraphed"));
    clear_room();
    auto* c = alone<ColumnaSalomonica>('|', Cell{10, 11});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->data->display_name, "Columna salomónica");
    clear_room();
    auto* r = alone<Relicario>('U', Cell{10, 11});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->data->display_name, "Relicario andante");
    // It starts out facing left, which the turning and throwing tests below build on.
    EXPECT_EQ(r->dir, -1);
}

TEST_F(DoradaEnemies, TheCherubDivesOnlyAtAHeroMostlyBelowItAndInReach) {
    struct Case {
        // Offset of the hero from the cherub; a negative dy places him above it.
        float dx, dy;
        bool dives;
    };
    // The cherub moves along its circle before it looks, under a pixel a step: the cases keep clear
    // of the edges (32 px above, 140 below, 170 across) by a little more than that.
    const Case cases[] = {{0, -40, false}, {0, -34, false}, {0, -31, true},   {0, 139, true},
                          {0, 142, false}, {168, 60, true}, {-172, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        // A tall grid without a floor row: in the plain room, a hero 142 px below row 3 would
        // already be down at the floor.
        Angelote* a = alone<Angelote>('Q', Cell{20, 3}, grid(40, 30, -1, {}));
        hero->place_at(a->global_position() + Vec2{c.dx, c.dy});
        seconds(0.3);
        // The hero is in place from the start, so this shows that the rest has to run out first,
        // even for a hero within reach.
        EXPECT_EQ(a->state, Angelote::State::ORBIT);  // still resting from its start
        // The hero stands where it stood relative to the circling cherub when the rest ends.
        for (int i = 0; i < 12 && a->state == Angelote::State::ORBIT; ++i) {
            // Placed again before each step because the cherub keeps circling; otherwise the
            // offset would drift away from the edge being tested.
            hero->place_at(a->global_position() + Vec2{c.dx, c.dy});
            step();
        }
        // A cherub that refuses the hero stays in ORBIT for the full 12 steps, which makes the
        // comparison false on both sides.
        EXPECT_EQ(a->state == Angelote::State::WARN, c.dives);
        clear_room();
    }
}

TEST_F(DoradaEnemies, TheCherubDivesAtTheMarkedSpotAndEndsAtAWallAtItOrAfterItsTime) {
    struct Case {
        const char* what;
        Vec2 hero_offset;
        int wall_col;  // a wall column between it and the hero, or -1
        // For the timed case 149.5 px is 0.65 s at 230 px/s, short of the 206 px to the hero. In
        // the wall case the cherub starts in column 20, near x 328, and the wall's face is at 23 *
        // 16 = 368, 40 px on.
        float max_travel;
    };
    const Case cases[] = {
        {"reaches the spot", {60, 80}, -1, 110.0f},
        {"stopped by its time", {160, 130}, -1, 149.5f + 0.01f},
        {"stopped by a wall", {150, 0}, 23, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRows rows = grid(40, 30, -1, {});
        if (c.wall_col >= 0)
            for (auto& row : rows) row[static_cast<size_t>(c.wall_col)] = '#';
        Angelote* a = alone<Angelote>('Q', Cell{20, 5}, rows);
        hero->invulnerable = true;
        while (a->state == Angelote::State::ORBIT) {
            hero->place_at(a->global_position() + c.hero_offset);
            step();
        }
        // The target is fixed when the warning starts, 4 px below the hero's position.
        const Vec2 marked = a->dive_target;
        EXPECT_NEAR(marked.y - hero->global_position().y, 4.0f, 1e-3f);
        hero->place_at(Vec2{-900, -900});  // the dive keeps to the marked spot
        const Vec2 start = a->global_position();
        while (a->state != Angelote::State::RETURN) step();
        const Vec2 end = a->global_position();
        EXPECT_LE(start.distance_to(end), c.max_travel);
        if (c.wall_col >= 0) {
            // It must stop on the near side of the wall's face at 368, and by the next check no
            // more than 8 px short of it.
            EXPECT_LT(end.x + 0.0f, 16.0f * static_cast<float>(c.wall_col));
            EXPECT_GT(end.x, 16.0f * static_cast<float>(c.wall_col) - 8.0f);
        } else if (std::string(c.what) == "reaches the spot") {
            // Within 10 px counts as arrived; the extra 230 / 60, about 3.8 px, allows for one
            // step of flight.
            EXPECT_LE(end.distance_to(marked), 10.0f + 230.0f / 60.0f);
        }
        // Home again, it rests 1.4 s.
        while (a->state != Angelote::State::ORBIT) step();
        EXPECT_EQ(a->global_position(), a->home);
        // Read in the very step in which it is home again, before the rest has begun to run down.
        EXPECT_NEAR(a->cooldown(), 1.4f, 1e-4f);
        clear_room();
    }
}

TEST_F(DoradaEnemies, TheColumnHurtsWithItsLowerPartCoiledAndAllOfItSprung) {
    auto* c = alone<ColumnaSalomonica>('|', Cell{20, 11});
    ASSERT_NE(c, nullptr);
    const Vec2 size = c->size;
    // The foot line is worked out from base_y, which stays put while the node itself rises, so
    // both boxes can be measured against it.
    const float feet = c->base_y + size.y / 2.0f;
    Rect2 coiled = c->rect();
    // Coiled, the box covers the lower 52 percent of the height and stands on the foot line.
    EXPECT_NEAR(coiled.size.y, 0.52f * size.y, 1e-3f);
    EXPECT_NEAR(coiled.bottom(), feet, 1e-3f);
    hero->invulnerable = true;
    hero->place_at(c->global_position() + Vec2{60, 0});
    // Rest 0.3 s, warning, rise 0.16 s: fully sprung.
    while (c->state != ColumnaSalomonica::State::HOLD) step();
    EXPECT_EQ(count("sfx hit_enemy"), 1u);
    Rect2 sprung = c->rect();
    EXPECT_NEAR(sprung.size.y, size.y, 1e-3f);
    // Sprung, the box has its full height but has left the ground, its lower edge 12.6 px above
    // the foot line, while the node has risen by 36.
    EXPECT_NEAR(feet - sprung.bottom(), 12.6f, 1e-3f);
    EXPECT_NEAR(c->global_position().y, c->base_y - 36.0f, 1e-3f);
    // Held 0.48 s, sunk back in 0.3 s, then 1.25 s of rest.
    int hold = 0, recoil = 0;
    while (c->state == ColumnaSalomonica::State::HOLD) step(), ++hold;
    while (c->state == ColumnaSalomonica::State::RECOIL) step(), ++recoil;
    // Steps are whole, so a step and a half of slack is allowed: 0.48 s is 28.8 steps, and 28, 29
    // or 30 pass.
    EXPECT_NEAR(hold / 60.0f, 0.48f, 1.5f / 60.0f);
    EXPECT_NEAR(recoil / 60.0f, 0.3f, 1.5f / 60.0f);
    EXPECT_EQ(c->extension, 0.0f);
    EXPECT_NEAR(c->global_position().y, c->base_y, 1e-3f);
    // Stops just short of the 1.25 s rest; the further 0.1 s then carries it past the end and into
    // the next warning.
    seconds(1.2);
    EXPECT_EQ(c->state, ColumnaSalomonica::State::COILED);
    seconds(0.1);
    EXPECT_EQ(c->state, ColumnaSalomonica::State::WARN);
}

TEST_F(DoradaEnemies, TheReliquaryTurnsAtWallsAndLedgesInTheSameStep) {
    struct Case {
        const char* what;
        RoomRows rows;
        bool probe;
        bool turns;
    };
    RoomRows wall = grid(40, 14, 12, {});
    // A wall through column 18 down to the floor, directly left of the reliquary's cell.
    for (int r = 0; r < 12; ++r) wall[static_cast<size_t>(r)][18] = '#';
    RoomRows ledge = grid(40, 14, 12, {});
    // Takes the floor away up to column 18, so the ground ends at x 304.
    for (int c = 0; c < 19; ++c) ledge[12][static_cast<size_t>(c)] = '.';
    const Case cases[] = {{"wall", wall, true, true},
                          {"ledge", ledge, true, true},
                          {"open floor", grid(40, 14, 12, {}), true, false},
                          {"no probe", ledge, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomRows rows = c.rows;
        rows[11][19] = 'U';
        // The probe is removed while the room is being set up, before the enemies take a step with
        // it.
        room_ = add_room(rows, [&](LevelRoom& r) {
            if (!c.probe)
                for (const auto& e : r.enemies) dynamic_cast<EnemyBase*>(e.get())->solid_probe = nullptr;
        });
        auto* r = first<Relicario>(*room_);
        ASSERT_NE(r, nullptr);
        // Walked up against the obstacle: 19·16 + 8 − 10 − 3 = 299 is the last free front point.
        r->set_global_position(
            Vec2{16.0f * 18 + 16 + 10 + (c.what == std::string("ledge") ? 0.0f : 1.0f), r->global_position().y});
        const float x0 = r->global_position().x;
        step();
        // Over the same ledge it turns with a probe and walks on without one, so the turn depends
        // on the probe alone.
        EXPECT_EQ(r->dir == 1, c.turns);
        // A step that turns does not move as well: x stays exactly the same when it turns and
        // changes when it does not.
        EXPECT_EQ(r->global_position().x == x0, c.turns);
        clear_room();
    }
}

TEST_F(DoradaEnemies, TheReliquaryThrowsThreeCoinsTowardTheHero) {
    auto* r = alone<Relicario>('U', Cell{20, 11});
    // The hero is to the right while the reliquary starts facing left, so it has to turn before
    // the throw.
    hero->place_at(r->global_position() + Vec2{120, -10});
    while (r->state != Relicario::State::RECOVER) step();
    EXPECT_EQ(r->dir, 1);
    EXPECT_NEAR(r->cooldown(), 1.7f, 1e-4f);
    std::vector<RelicarioCoin*> coins = all<RelicarioCoin>(*room_);
    ASSERT_EQ(coins.size(), 3u);
    // Sideways speeds 50 apart around 145, positive because the hero is to the right.
    const float xs[] = {95, 145, 195};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(coins[i]->velocity.x, xs[i], 1e-3f);
        EXPECT_TRUE(coins[i]->is_in_group(RelicarioCoin::GROUP));
        EXPECT_TRUE(coins[i]->is_in_group(EnemyDrop::GROUP));
        EXPECT_EQ(coins[i]->damage, r->contact_damage);
    }
    // Up is negative, so the middle coin is thrown more steeply upward than its two neighbours.
    EXPECT_LT(coins[1]->velocity.y, coins[0]->velocity.y);
    EXPECT_LT(coins[1]->velocity.y, coins[2]->velocity.y);
}

TEST_F(DoradaEnemies, ACoinHurtsOnceEvenAnInvulnerableHeroAndPassesWallsAtFirst) {
    RoomRows rows = grid(40, 14, 12, {});
    room_ = add_room(rows);
    SolidProbe probe = room_->solid_probe();
    struct Case {
        const char* what;
        bool invulnerable;
    };
    for (const Case& c : {Case{"vulnerable", false}, Case{"invulnerable", true}}) {
        SCOPED_TRACE(c.what);
        hero->hurts.clear();
        hero->invulnerable = c.invulnerable;
        auto* coin = room_->add<RelicarioCoin>();
        coin->damage = 3;
        // Added by hand and not thrown, the coin needs its damage, hero and probe set here.
        coin->player = WeakRef<LevelHero>(hero);
        coin->solid_probe = probe;
        coin->velocity = {0, 0};
        coin->set_global_position(Vec2{200, 100});
        hero->place_at(Vec2{200, 110});
        // The coin is freed in the next step, so it is watched through a weak reference from then
        // on.
        WeakRef<RelicarioCoin> kept(coin);
        step();
        // One entry in both cases: the coin reports to an invulnerable hero as well and is spent
        // on him.
        ASSERT_EQ(hero->hurts.size(), 1u);
        EXPECT_EQ(hero->hurts[0].amount, 3);
        EXPECT_FALSE(kept.get()) << "spent, it is freed";
        step();
        EXPECT_EQ(hero->hurts.size(), 1u);
    }
    // Thrown from inside a solid cell it flies on for its first 0.12 s, then ends there.
    hero->place_at(Vec2{-900, -900});
    auto* coin = room_->add<RelicarioCoin>();
    coin->solid_probe = probe;
    coin->velocity = {0, 0};
    // y 196 lies in the floor row, which spans 192 to 208.
    coin->set_global_position(Vec2{200, 12 * 16 + 4});
    WeakRef<RelicarioCoin> kept(coin);
    // Seven steps are about 0.117 s, just under the 0.12 s; the eighth brings it to 0.133 s and
    // the cell counts.
    step(7);
    ASSERT_TRUE(kept.get());
    EXPECT_FALSE(kept->dead);
    step(1);
    EXPECT_FALSE(kept.get()) << "ended on the solid cell";
    // A slowing cloud reads and sets its velocity.
    RelicarioCoin free_coin;
    // Goes through the interface a slowing effect uses, and the coin's own velocity must follow.
    // The coin is a local that never enters the tree.
    SlowableShot& s = free_coin;
    s.set_slowable_motion(Vec2{10, -20});
    EXPECT_EQ(free_coin.velocity, (Vec2{10, -20}));
}

}  // namespace
}  // namespace kelvo::test
