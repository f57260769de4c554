// The enemy contract in small built rooms: what a hit and a death do and in which order, the loot
// thresholds and draws, the record handed over before entry, contact damage at the box edges, and
// the sprite's mirroring and pivots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/sprite2d.h"
#include "game/core/collision_layers.h"
#include "game/core/draw_order.h"
#include "game/enemies/charquito.h"
#include "game/enemies/gotero.h"
#include "game/enemies/life_drop.h"
#include "game/enemies/manchon.h"
#include "game/enemies/splash.h"
#include "game/levels/play_ink.h"
#include "game/player/barnices/barniz_aureola_calida.h"
#include "game/player/barnices/barniz_pulso_fauve.h"
#include "game/records/enemy_records.h"
#include "game/weapons/paint_drop.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace kelvo::test {
namespace {

using Events = std::vector<std::string>;

// A dripper that a test can make untouchable.
class Guarded : public Gotero {
public:
    bool guard = false;
    bool can_be_hurt() const override { return !guard; }
};

class EnemyContract : public EnemyTest {
protected:
    // A room with one dripper hanging at cell (5, 2) under a ceiling, the hero level with it far left.
    Gotero* one_dripper(std::function<void(Gotero&)> before = {}) {
        RoomRows rows = grid(12, 8, 7, {{{5, 2}, 'g'}});
        rows[1] = std::string(12, '#');
        LevelRoom* room = add_room(rows, [&](LevelRoom& r) {
            if (before) before(*dynamic_cast<Gotero*>(r.enemies.front().get()));
        });
        room_ = room;
        hero->place_at(Vec2{24.0f, 40.0f});
        return first<Gotero>(*room);
    }
    // The events after the set-up's own.
    Events since_setup() const {
        Events e = events;
        std::erase(e, "fx attached");
        return e;
    }
    LevelRoom* room_ = nullptr;
};

TEST_F(EnemyContract, AnEnemyWearsTheHeaviestInkOfThePlayAndKeepsItsColour) {
    // Placed by a room: the painting's ink, at the enemies' width.
    Gotero* placed = one_dripper();
    ASSERT_TRUE(placed->has_outline());
    EXPECT_FLOAT_EQ(placed->outline_width(), play_ink::ENEMY_WIDTH);
    // An outline of its own, a thin one: its colour stays, only its width grows.
    const Color own = Color::from_rgba8(0xf2, 0xea, 0xd8);
    Gotero* inked = one_dripper([&](Gotero& g) { g.set_outline(own, 1.0f); });
    EXPECT_EQ(inked->outline_color(), own);
    EXPECT_FLOAT_EQ(inked->outline_width(), play_ink::ENEMY_WIDTH);
}

TEST_F(EnemyContract, AHitThatDoesNotCountLeavesNoTrace) {
    struct Case {
        const char* name;
        bool dead;
        bool guarded;
    };
    for (const Case& c : {Case{"dead", true, false}, Case{"cannot be hurt", false, true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        RoomRows rows = grid(12, 8, 7, {});
        LevelRoom* room = add_room(rows);
        auto* enemy = room->add<Guarded>();
        enemy->feedback = feedback;
        enemy->services = services;
        enemy->set_position(Vec2{88.0f, 40.0f});
        int damaged = 0;
        enemy->damaged.connect([&](const HitInfo&) { ++damaged; });
        if (c.dead) enemy->die();
        enemy->guard = c.guarded;
        const Events before = events;
        const int health = enemy->health;
        EXPECT_FALSE(enemy->take_hit(hit(1)));
        EXPECT_EQ(enemy->health, health);
        EXPECT_FALSE(enemy->is_flashing());
        EXPECT_EQ(damaged, 0);
        EXPECT_EQ(events, before);
        room->free_now();
        step();
    }
}

TEST_F(EnemyContract, HitsLowerHealthAndExactlyZeroKillsInOrder) {
    struct Case {
        int health;
        int damage;
        bool dies;
        int health_after;
    };
    for (const Case& c : {Case{3, 1, false, 2}, Case{3, 3, true, 0}, Case{2, 5, true, -3}, Case{1, 0, false, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.health << " - " << c.damage);
        events.clear();
        auto record = std::make_shared<EnemyData>();
        record->health = c.health;
        Gotero* enemy = one_dripper([&](Gotero& g) { g.data = record; });
        enemy->damaged.connect([&](const HitInfo&) { events.push_back("damaged"); });
        enemy->died.connect([&](EnemyBase*) { events.push_back("died"); });
        events.clear();
        EXPECT_TRUE(enemy->take_hit(hit(c.damage)));
        EXPECT_EQ(enemy->health, c.health_after);
        EXPECT_TRUE(enemy->is_flashing());
        EXPECT_EQ(enemy->alive(), !c.dies);
        Events want{"damaged", "fx hit", "sfx hit_enemy"};
        if (c.dies) want.insert(want.end(), {"died", "sfx enemy_die", "fx died"});
        EXPECT_EQ(events, want);
        EXPECT_EQ(all<Splash>(*room_).size(), c.dies ? 1u : 0u);
        room_->free_now();
        step();
    }
}

TEST_F(EnemyContract, DyingTwiceSplashesRollsAndFeedsBackOnce) {
    Gotero* enemy = one_dripper();
    const uint64_t start = enemy->rng.state();
    Rng one_draw;
    one_draw.set_state(start);
    one_draw.next_u32();
    events.clear();
    enemy->die();
    enemy->die();
    EXPECT_EQ(all<Splash>(*room_).size(), 1u);
    EXPECT_EQ(enemy->rng.state(), one_draw.state());
    EXPECT_EQ(count("fx died"), 1u);
    EXPECT_EQ(count("sfx enemy_die"), 1u);
    // Dead, it stops stepping and is gone at the end of the frame; its splash stays.
    WeakRef<Gotero> gone(enemy);
    step();
    EXPECT_FALSE(gone.is_valid());
    EXPECT_EQ(all<Splash>(*room_).size(), 1u);
}

TEST_F(EnemyContract, LootFollowsTheThresholdsAndDrawsOnlyWhatItNeeds) {
    struct Case {
        const char* name;
        float draw;
        bool luck;
        bool needs_paint;
        bool paint_varnish;
        const char* loot;
    };
    const Case cases[] = {
        {"just under the large chance", 0.0499999f, false, false, false, "large"},
        {"the large chance itself", 0.05f, false, false, false, "small"},
        {"just under large + small", 0.2499999f, false, false, false, "small"},
        {"large + small", 0.25f, false, false, false, "none"},
        {"large + small with the luck varnish", 0.25f, true, false, false, "small"},
        {"beyond the luck bonus", 0.35f, true, false, false, "none"},
        {"none, hero wanting paint", 0.9f, false, true, false, "none"},
        {"small, hero wanting paint, warm halo", 0.1f, false, true, true, "small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->life_luck = c.luck ? BarnizPulsoFauve::LIFE_DROP_LUCK : 0.0f;
        hero->paint_luck = c.paint_varnish ? BarnizAureolaCalida::PAINT_DROP_LUCK : 0.0f;
        hero->wants_paint = c.needs_paint;
        // The contract's defaults: 5 % large, 20 % small, 35 % paint.
        Gotero* enemy = one_dripper([](Gotero& g) { g.data = std::make_shared<EnemyData>(); });
        enemy->rng = rng_drawing(c.draw);
        Rng replay = enemy->rng;
        replay.randf();
        const float paint_draw = replay.randf();
        const Vec2 at = enemy->position();
        enemy->die();

        const auto drops = all<LifeDrop>(*room_);
        const std::string loot = drops.empty() ? "none" : drops.front()->big ? "large" : "small";
        EXPECT_EQ(loot, c.loot);
        ASSERT_LE(drops.size(), 1u);
        if (!drops.empty()) {
            EXPECT_EQ(drops.front()->position(), at);
        }
        // Paint is rolled only for a hero that needs it: a full hero costs no second draw.
        Rng after = rng_drawing(c.draw);
        after.next_u32();
        if (c.needs_paint) after.next_u32();
        EXPECT_EQ(enemy->rng.state(), after.state());
        const float chance = 0.35f + (c.paint_varnish ? 0.15f : 0.0f);
        const auto paint = all<PaintDrop>(*room_);
        EXPECT_EQ(paint.size(), c.needs_paint && paint_draw < chance ? 1u : 0u) << paint_draw;
        if (!paint.empty()) {
            EXPECT_EQ(paint.front()->position(), (at + Vec2{8.0f, 0.0f}));
        }
        room_->free_now();
        step();
    }
}

TEST_F(EnemyContract, EachEnemyDrawsFromItsOwnGenerator) {
    RoomRows rows = grid(20, 8, 7, {{{3, 6}, 'q'}, {{12, 6}, 'q'}});
    LevelRoom* room = add_room(rows);
    auto walkers = all<Charquito>(*room);
    ASSERT_EQ(walkers.size(), 2u);
    // Seeds follow the enemy's place in the room, so a rebuilt room rolls the same loot.
    EXPECT_NE(walkers[0]->rng.state(), walkers[1]->rng.state());
    const uint64_t first_seed = walkers[0]->rng.state();
    const uint64_t other = walkers[1]->rng.state();
    hero->wants_paint = true;
    walkers[0]->die();
    EXPECT_EQ(walkers[1]->rng.state(), other);
    const uint64_t after_loot = walkers[0]->rng.state();
    const size_t life = all<LifeDrop>(*room).size(), paint = all<PaintDrop>(*room).size();
    room->free_now();
    step();

    // The same room built again gives the same seeds, and the same kill the same loot.
    LevelRoom* rebuilt = add_room(rows);
    auto again = all<Charquito>(*rebuilt);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->rng.state(), first_seed);
    EXPECT_EQ(again[1]->rng.state(), other);
    again[0]->die();
    EXPECT_EQ(again[0]->rng.state(), after_loot);
    EXPECT_EQ(all<LifeDrop>(*rebuilt).size(), life);
    EXPECT_EQ(all<PaintDrop>(*rebuilt).size(), paint);
}

TEST_F(EnemyContract, ARecordGivenBeforeEntryIsKept) {
    auto record = std::make_shared<EnemyData>();
    record->health = 7;
    record->contact_damage = 0;
    record->size = Vec2{30.0f, 10.0f};
    Gotero* enemy = one_dripper([&](Gotero& g) { g.data = record; });
    EXPECT_EQ(enemy->data, record);
    EXPECT_EQ(enemy->health, 7);
    EXPECT_EQ(enemy->max_health, 7);
    EXPECT_EQ(enemy->contact_damage, 0);
    EXPECT_EQ(enemy->size, (Vec2{30.0f, 10.0f}));
    EXPECT_EQ(enemy->shape(0).size, (Vec2{30.0f, 10.0f}));
}

TEST_F(EnemyContract, StainDripsCopyTheDrippersRecordWithALongerReach) {
    RoomRows rows = grid(12, 8, 7, {{{2, 2}, 'g'}, {{8, 2}, '1'}});
    rows[1] = std::string(12, '#');
    LevelRoom* room = add_room(rows);
    auto drips = all<Gotero>(*room);
    ASSERT_EQ(drips.size(), 2u);
    const auto packaged = game->enemy_records().common("gotero");
    ASSERT_TRUE(packaged);
    EXPECT_EQ(drips[0]->data, packaged);
    EXPECT_EQ(drips[1]->data->trigger_range_y_tiles, 17.0f);
    EXPECT_EQ(drips[1]->data->cooldown, packaged->cooldown);
    EXPECT_EQ(drips[1]->health, packaged->health);
    EXPECT_EQ(packaged->trigger_range_y_tiles, 12.0f);
}

TEST_F(EnemyContract, ContactHurtsOnlyWhereTheBoxesOverlap) {
    // The hero's box shrinks by 2 px to 20 x 36 before it meets the enemy's.
    struct Case {
        const char* name;
        float gap;  // between the hero's shrunk right side and the enemy's left side
        int contact_damage;
        bool hurts;
    };
    for (const Case& c : {Case{"sharing a border", 0.0f, 2, false}, Case{"half a pixel in", -0.5f, 2, true},
                          Case{"a pixel away", 1.0f, 2, false}, Case{"no contact damage", -4.0f, 0, false}}) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<EnemyData>();
        record->contact_damage = c.contact_damage;
        Gotero* enemy = one_dripper([&](Gotero& g) { g.data = record; });
        const Rect2 box = enemy->rect();
        hero->hurts.clear();
        hero->place_at(Vec2{box.left() - c.gap - 10.0f, box.center().y});
        step(3);
        ASSERT_EQ(hero->hurts.empty(), !c.hurts);
        if (c.hurts) {
            EXPECT_EQ(hero->hurts.front().amount, c.contact_damage);
            EXPECT_EQ(hero->hurts.front().attacker_x, enemy->global_position().x);
            // Every step of overlap: the hero's own invulnerability spaces the hurts.
            EXPECT_EQ(hero->hurts.size(), 3u);
        }
        room_->free_now();
        step();
    }
}

TEST_F(EnemyContract, SpritesKeepTheirMirroringAndFollowThePivotKind) {
    // A walker's frames have feet pivots and face right while it walks right.
    RoomRows rows = grid(20, 8, 7, {{{8, 6}, 'q'}});
    LevelRoom* room = add_room(rows);
    Charquito* walker = first<Charquito>(*room);
    ASSERT_TRUE(walker->sprite);
    EXPECT_EQ(walker->sprite->position(), (Vec2{0.0f, walker->size.y / 2.0f}));
    EXPECT_GT(walker->sprite->scale().x, 0.0f);
    walker->dir = 1;
    step();
    EXPECT_LT(walker->sprite->scale().x, 0.0f);
    // Switching frames keeps the mirroring.
    const std::string key = walker->sprite_key;
    step(30);
    EXPECT_NE(walker->sprite_key, key);
    EXPECT_LT(walker->sprite->scale().x, 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(walker->sprite->scale().x), 0.5f);
}

TEST_F(EnemyContract, EveryPaintingMarkerMakesItsEnemyFromItsRecord) {
    // One of each of the ten common enemies, by the markers of the paintings' enemy tables.
    RoomRows rows = grid(60, 12, 11, {});
    rows[0] = std::string(60, '#');
    const char markers[] = {'q', 'a', 'M', 'm', 'g', 'u', 'p', 's', 'c', 'v'};
    for (size_t i = 0; i < std::size(markers); ++i) {
        const int row = markers[i] == 'g' ? 1 : 10;
        rows[static_cast<size_t>(row)][5 + 5 * i] = markers[i];
    }
    LevelRoom* room = add_room(rows);
    const char* names[] = {"charquito", "garabato",  "manchon_mayor", "manchon", "gotero",
                           "medusa",    "pincelito", "sacapuntas",    "compas",  "gaviota"};
    std::vector<EnemyBase*> made;
    for (const auto& e : room->enemies) made.push_back(dynamic_cast<EnemyBase*>(e.get()));
    ASSERT_EQ(made.size(), 10u);
    for (EnemyBase* enemy : made) {
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->is_in_group(EnemyBase::GROUP));
        EXPECT_TRUE(enemy->is_in_group(EnemyBase::TARGETS_GROUP));
        EXPECT_EQ(enemy->collision_layer(), layers::SHOOTABLE);
        EXPECT_EQ(enemy->collision_mask(), 0u);
        EXPECT_EQ(enemy->z_index(), draw_order::world::ENEMIES);
    }
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto record = game->enemy_records().common(name);
        ASSERT_TRUE(record);
        const bool found = std::any_of(made.begin(), made.end(), [&](EnemyBase* e) { return e->data == record; });
        EXPECT_TRUE(found);
    }
    // Floor-anchored kinds stand on the cell's floor.
    for (EnemyBase* enemy : made)
        if (dynamic_cast<Charquito*>(enemy) || dynamic_cast<Manchon*>(enemy)) {
            EXPECT_FLOAT_EQ(enemy->rect().bottom(), 11.0f * TILE);
        }
    // The walkers hurt by touch alone and never join the warning group (the readability check reads
    // them as bodies); every kind that attacks joins it.
    const std::set<std::string> walkers = {"charquito", "garabato", "manchon_mayor", "manchon"};
    for (EnemyBase* enemy : made) {
        SCOPED_TRACE(enemy->name());
        const bool walker = std::any_of(walkers.begin(), walkers.end(),
                                        [&](const std::string& w) { return enemy->data == game->enemy_records().common(w); });
        EXPECT_EQ(enemy->is_in_group(Telegraphed::GROUP), !walker);
    }
}

}  // namespace
}  // namespace kelvo::test
