// The glass-shard weapon: the fan of three it throws from in front of the hero, how far a shard
// flies, what it strikes and with which attack id, the shield and the wall that break it.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/cuadros/musa_rota/enemies/gargolin.h"
#include "game/cuadros/musa_rota/weapon/esquirla_vitral.h"
#include "tests/game/cuadros/musa_rota/musa_rota_fixture.h"

namespace kelvo::test {
namespace {

// A target that records every hit it takes.
class Dummy : public EnemyBase {
public:
    std::vector<HitInfo> hits;
    bool take_hit(const HitInfo& hit) override {
        hits.push_back(hit);
        return EnemyBase::take_hit(hit);
    }
};

class MusaRotaWeapon : public MusaTest {
protected:
    LevelRoom* add_open_room(std::initializer_list<std::pair<Cell, char>> cells = {}) {
        return add_musa_room(grid(50, 14, 12, cells));
    }
    // Fires the weapon from the hero, facing `facing`; the fan is thrown at the end of the frame.
    EsquirlaVitralWeapon* fire(int facing) {
        auto w = std::make_unique<EsquirlaVitralWeapon>();
        w->shooter = WeakRef<Node>(hero);
        w->facing = facing;
        EsquirlaVitralWeapon* added = world->add_child(std::move(w));
        added->set_global_position(hero->global_position());
        return added;
    }
    std::vector<EsquirlaShard*> shards() {
        std::vector<EsquirlaShard*> out;
        for (const auto& c : world->children())
            if (auto* s = dynamic_cast<EsquirlaShard*>(c.get()); s && !s->dead) out.push_back(s);
        return out;
    }
    Dummy* add_dummy(Vec2 at, int health = 20) {
        auto d = std::make_unique<Dummy>();
        auto data = std::make_shared<EnemyData>();
        data->health = health;
        data->size = Vec2{20.0f, 30.0f};
        d->data = data;
        d->services = services;
        d->feedback = feedback;
        d->set_position(at);
        return world->add_child(std::move(d));
    }
};

TEST_F(MusaRotaWeapon, TheFanLeavesFromInFrontOfTheHeroTheFirstShardTiltedUpOrDownByFacing) {
    add_open_room();
    hero->place_at(Vec2{400.0f, 150.0f});
    for (int facing : {1, -1}) {
        SCOPED_TRACE(facing);
        fire(facing);
        step();
        const std::vector<EsquirlaShard*> fan = shards();
        ASSERT_EQ(fan.size(), 3u);
        const float f = static_cast<float>(facing);
        const float s18 = std::sin(deg_to_rad(18.0f)), c18 = std::cos(deg_to_rad(18.0f));
        // The first tilts up for a hero facing right and down for one facing left.
        const Vec2 dirs[3] = {Vec2{f * c18, -f * s18}, Vec2{f, 0.0f}, Vec2{f * c18, f * s18}};
        std::set<int64_t> ids;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(fan[i]->direction.x, dirs[i].x, 1e-5f);
            EXPECT_NEAR(fan[i]->direction.y, dirs[i].y, 1e-5f);
            EXPECT_EQ(fan[i]->color_variant, static_cast<int>(i));
            EXPECT_TRUE(fan[i]->is_in_group("projectiles"));
            ids.insert(fan[i]->attack_id);
        }
        EXPECT_EQ(ids.size(), 3u);
        EXPECT_EQ(*ids.rbegin() - *ids.begin(), 2);
        // Thrown from 14 px in front of the hero's centre and 2 px above it.
        for (EsquirlaShard* s : fan) EXPECT_EQ(s->global_position(), (Vec2{400.0f + f * 14.0f, 148.0f}));
        // It flies 108 px, the last step ending at the range, and breaks there.
        seconds(0.5);
        EXPECT_TRUE(shards().empty());
    }
}

TEST_F(MusaRotaWeapon, ThreeShardsIntoOneTargetStrikeItThreeTimesEachWithItsOwnAttack) {
    add_open_room();
    hero->place_at(Vec2{200.0f, 150.0f});
    Dummy* d = add_dummy(Vec2{235.0f, 148.0f});
    step();
    fire(1);
    seconds(0.3);
    ASSERT_EQ(d->hits.size(), 3u);
    std::set<int64_t> ids;
    for (const HitInfo& h : d->hits) {
        EXPECT_EQ(h.kind, "esquirla_vitral");
        EXPECT_EQ(h.pigment, "esquirla_vitral");
        EXPECT_EQ(h.damage, 2);
        EXPECT_EQ(h.source.get(), hero);
        EXPECT_FLOAT_EQ(h.direction, 1.0f);
        ids.insert(h.attack_id);
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(d->health, 20 - 6);
    EXPECT_TRUE(shards().empty());
}

TEST_F(MusaRotaWeapon, TheGargoylesShieldRefusesAShardFromTheFrontAndTheShardStillBreaks) {
    LevelRoom* room = add_open_room({{{20, 11}, 'd'}});
    Gargolin* g = first<Gargolin>(*room);
    ASSERT_TRUE(g);
    step();
    auto still = std::make_shared<EnemyData>(*g->data);
    still->speed = 0.0f;
    g->data = still;
    g->dir = -1;
    // The hero stands on the same floor, in front of it.
    const float feet = g->global_position().y + g->size.y / 2.0f;
    hero->place_at(Vec2{g->global_position().x - 40.0f, feet - LevelHero::SIZE.y / 2.0f});
    const int health = g->health;
    fire(1);
    seconds(0.3);
    EXPECT_EQ(g->health, health);
    EXPECT_GE(count("sfx wall_kick"), 1u);
    EXPECT_TRUE(shards().empty());
}

TEST_F(MusaRotaWeapon, AShardFiredPointBlankIntoAWallBreaksOnItsFirstStepWithoutMoving) {
    RoomRows rows = grid(50, 14, 12, {});
    for (int row = 0; row < 12; ++row) rows[static_cast<size_t>(row)][26] = '#';
    add_musa_room(rows);
    hero->place_at(Vec2{26.0f * TILE - 16.0f, 150.0f});
    fire(1);
    step();  // the fan is thrown at the end of this frame
    std::vector<EsquirlaShard*> fan = shards();
    ASSERT_EQ(fan.size(), 3u);
    const Vec2 at = fan[1]->global_position();
    WeakRef<EsquirlaShard> middle(fan[1]);
    fan[1]->tick(1.0f / 60.0f);
    EXPECT_TRUE(fan[1]->dead);
    EXPECT_EQ(fan[1]->global_position(), at);
    step();
    EXPECT_FALSE(middle);
}

TEST_F(MusaRotaWeapon, OfATargetAndAWallInOneStepTheNearerToTheShardDecides) {
    // The sweep's results come nearest first from the shard: a target reaching nearer than the
    // wall's face is struck; one that the wall's face comes before is not, and the shard breaks.
    struct Case {
        const char* name;
        float left, right;  // the target's box, from the wall's face
        bool struck;
    };
    const Case cases[] = {{"in front of the wall", -7.0f, -1.0f, true}, {"behind the wall's face", 2.0f, 22.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = grid(50, 14, 12, {});
        for (int row = 0; row < 12; ++row) rows[static_cast<size_t>(row)][26] = '#';
        LevelRoom* room = add_musa_room(rows);
        const float face = 26.0f * TILE;
        // The shards leave 6 px before the wall's face, 14 px in front of the hero.
        hero->place_at(Vec2{face - 6.0f - 14.0f, 150.0f});
        auto d = std::make_unique<Dummy>();
        auto data = std::make_shared<EnemyData>();
        data->health = 20;
        data->size = Vec2{c.right - c.left, 8.0f};
        d->data = data;
        d->services = services;
        d->feedback = feedback;
        d->set_position(Vec2{face + (c.left + c.right) / 2.0f, 148.0f});
        Dummy* dummy = world->add_child(std::move(d));
        step();
        fire(1);
        step(3);
        EXPECT_EQ(!dummy->hits.empty(), c.struck);
        EXPECT_TRUE(shards().empty());
        dummy->queue_free();
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaWeapon, ABossWeakToGlassTakesEveryShardMultiplied) {
    auto data = record(100, {BossPhase{1.0f, {"a"}}});
    data->weakness = {{"esquirla_vitral", 3.0f}};
    add_open_room();
    StubBoss* b = add_stub(data, Vec2{260.0f, 150.0f});
    fight(*b);
    hero->place_at(Vec2{200.0f, 150.0f});
    fire(1);
    seconds(0.3);
    EXPECT_EQ(b->health, 100 - 3 * 6);
}

}  // namespace
}  // namespace kelvo::test
