// The captain: the choice of lightning blocks from scripted draws, the reach of his slash, of a
// strike and of his anchor, the fog and the hero's speed, what a reset frees, and a fight that goes
// on when his record cannot be read.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/sprite2d.h"
#include "game/cuadros/grisalla/boss/ancla_tiro.h"
#include "game/cuadros/grisalla/boss/capitan.h"
#include "game/cuadros/grisalla/boss/grisalla_patterns.h"
#include "game/cuadros/grisalla/boss/niebla_grisalla.h"
#include "game/cuadros/grisalla/boss/rayo_grisalla.h"
#include "tests/game/cuadros/grisalla/grisalla_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Draws handed out in order, then zeros; counts how many were taken.
struct Script {
    std::vector<uint32_t> values;
    size_t taken = 0;
    Capitan::Draw draw() {
        return [this] { return taken < values.size() ? values[taken++] : (++taken, 0u); };
    }
};

TEST(GrisallaRayBlocks, ScriptedDrawsGiveTheVolley) {
    struct Case {
        const char* name;
        int first, last, count, block, hole, prefer;
        std::vector<uint32_t> draws;
        std::vector<int> expected;
        size_t draws_taken;
    };
    const Case cases[] = {
        // 20 columns, the hole drawn at 9..11 over the hero's block 10..11 moves to 12..14; the pool
        // 2 4 6 8 10 16 18 20 shuffled by zeros becomes 4 6 8 10 16 18 20 2; 10 goes first.
        {"the hole moves off the hero's block", 2, 21, 6, 2, 3, 10, {7}, {4, 6, 8, 10, 16, 18}, 8},
        // The hole drawn at 2..4 leaves the pool 6 8 ... 20; no preferred column.
        {"no hero: six blocks outside the hole", 2, 21, 6, 2, 3, -1, {0}, {8, 10, 12, 14, 16, 18}, 8},
        // A hole that cannot go right of the block ends just left of it.
        // The hole drawn at 19..21 over the block 20..21 moves to 17..19; the pool 2 ... 14 20 shuffled by
        // zeros puts 4 first after the preferred 20.
        {"the hole moves left at the far wall", 2, 21, 2, 2, 3, 20, {17}, {4, 20}, 8},
        // The pool holds fewer blocks than asked for.
        {"fewer blocks than asked for", 0, 7, 6, 2, 2, -1, {0}, {2, 4, 6}, 3},
        {"an arena narrower than one block", 5, 5, 6, 2, 3, 5, {0}, {}, 1},
        {"no count, no strike", 2, 21, 0, 2, 3, 10, {7}, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Script s{c.draws};
        const std::vector<int> got = Capitan::choose_ray_blocks(c.first, c.last, c.count, c.block, c.hole, s.draw(), c.prefer);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(s.taken, c.draws_taken);
    }
}

TEST(GrisallaRayBlocks, TheHerosBlockIsAlwaysStruckAndTheHoleNeverIs) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Rng rng(seed);
        const std::vector<int> got = Capitan::choose_ray_blocks(2, 21, 6, 2, 3, rng, 10);
        ASSERT_EQ(got.size(), 6u);
        EXPECT_NE(std::find(got.begin(), got.end(), 10), got.end());
        for (int b : got) EXPECT_EQ((b - 2) % 2, 0) << b;
    }
}

TEST(GrisallaReach, SlashAndStrikeEdges) {
    // A captain of 52 x 92 at (300, 254) slashing right with the reach of 78 px.
    struct Case {
        const char* name;
        Vec2 hero;
        bool struck;
    };
    const Case slash[] = {
        {"right at the boss's x", {300.0f, 254.0f}, false},
        {"at the reach's end, 104 px", {404.0f, 254.0f}, true},
        {"just beyond it", {404.5f, 254.0f}, false},
        {"behind him", {260.0f, 254.0f}, false},
        {"slightly above, within 0.75 of his height", {350.0f, 254.0f - 69.0f}, true},
        {"higher up", {350.0f, 254.0f - 70.0f}, false},
    };
    for (const Case& c : slash) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GrisallaTajoPattern::strikes(Vec2{300.0f, 254.0f}, c.hero, 1, 26.0f, 92.0f, 78.0f), c.struck);
    }
    RayoGrisalla ray;
    ray.set_position(Vec2{200.0f, 40.0f});
    ray.floor_y = 320.0f;
    ray.block_width = 32.0f;
    const Case strike[] = {
        {"6 px beyond the block's edge", {222.0f, 300.0f}, true},
        {"further out", {222.5f, 300.0f}, false},
        {"jumping, centre 90 px above the floor", {200.0f, 230.0f}, false},
        {"centre 89 px above the floor", {200.0f, 231.0f}, true},
    };
    for (const Case& c : strike) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ray.reaches(c.hero), c.struck);
    }
}

class GrisallaBoss : public GrisallaTest {
protected:
    // The arena: floor on row 20 from column 4 on, the door at column 3, the captain at column 30.
    Capitan* add_arena(const std::function<void(LevelRoom&)>& before = {}) {
        room_ = add_grisalla_room(arena_rows(), 0.0f, before);
        return dynamic_cast<Capitan*>(room_->boss.get());
    }
    Capitan* fighting_with(const char* id) {
        Capitan* c = add_arena();
        if (!c) return nullptr;
        fight(*c);
        c->abort_pattern();
        c->start_pattern(id);
        return c;
    }
    template <class T>
    size_t in_level() {
        size_t n = 0;
        for (Node* x : tree.nodes_in_group(T::GROUP)) n += dynamic_cast<T*>(x) && !x->is_queued_for_deletion() ? 1 : 0;
        return n;
    }
    LevelRoom* room_ = nullptr;
};

TEST_F(GrisallaBoss, TheCaptainTakesHisPackagedRecordAndKnowsHisFourAttacks) {
    hero->place_at(Vec2{100.0f, 300.0f});
    Capitan* c = add_arena();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->cd, nullptr);
    EXPECT_EQ(c->boss_id(), "grisalla");
    EXPECT_EQ(c->reward_pigment(), "sombra_gris");
    EXPECT_EQ(c->size, (Vec2{52.0f, 92.0f}));
    EXPECT_EQ(c->pose, "grisalla/idle");
    for (const char* id : {"tajo", "niebla", "ancla", "relampago"}) {
        c->start_pattern(id);
        ASSERT_NE(c->pattern, nullptr) << id;
        EXPECT_EQ(c->pattern->id, id);
        c->abort_pattern();
    }
    c->start_pattern("borrado");
    EXPECT_EQ(c->pattern, nullptr);
}

TEST_F(GrisallaBoss, AVolleyStrikesTheHerosBlockWithOneThunder) {
    // The arena's floor columns are 4 to 38, so blocks start at 4, 6, ... 36.
    struct Case {
        const char* name;
        float hero_x;
        int block;
        bool hurt;
    };
    const Case cases[] = {
        {"mid arena", 10 * TILE + 4.0f, 10, true},
        // Clamped to column 37, the last where a block fits; the nearest block of the grid is 36,
        // whose reach ends 2 px short of the hero.
        {"in the last column", 38 * TILE + 8.0f, 36, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        events.clear();
        hero->hurts.clear();
        hero->place_at(Vec2{k.hero_x, 300.0f});
        Capitan* c = fighting_with("relampago");
        ASSERT_NE(c, nullptr);
        auto* p = dynamic_cast<GrisallaRelampagoPattern*>(c->pattern.get());
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->rays.size(), 6u);
        bool on_block = false;
        for (const auto& r : p->rays) {
            on_block = on_block || r->global_position().x == c->col_center_x(k.block) + 8.0f;
            EXPECT_FLOAT_EQ(r->global_position().y, c->ceiling_y + 16.0f);
        }
        EXPECT_TRUE(on_block);
        seconds(0.7);
        EXPECT_EQ(count("sfx fire_jet"), 1u);
        EXPECT_EQ(hero->hurts.size(), k.hurt ? 1u : 0u);
        room_->queue_free();
        step();
    }
}

TEST_F(GrisallaBoss, TheAnchorSticksWhereTheHeroStoodAndFliesFasterInThePhaseTwo) {
    hero->place_at(Vec2{5 * TILE, 300.0f});
    Capitan* c = fighting_with("ancla");
    ASSERT_NE(c, nullptr);
    auto* p = dynamic_cast<GrisallaAnclaPattern*>(c->pattern.get());
    ASSERT_NE(p, nullptr);
    // At least 30 px from the arena's left wall, and not following the hero afterwards.
    EXPECT_FLOAT_EQ(p->target_x, c->arena_left + 30.0f);
    hero->place_at(Vec2{20 * TILE, 300.0f});
    seconds(0.65);
    AnclaTiro* a = p->hook.get();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 260.0f);
    EXPECT_FLOAT_EQ(a->target_x, c->arena_left + 30.0f);
    c->abort_pattern();
    step();
    EXPECT_EQ(in_level<AnclaTiro>(), 0u);

    c->phase_index = 1;
    c->start_pattern("ancla");
    seconds(0.65);
    p = dynamic_cast<GrisallaAnclaPattern*>(c->pattern.get());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->hook.get(), nullptr);
    EXPECT_NEAR(p->hook->speed, 291.2f, 0.01f);
    EXPECT_NEAR(p->hook->speed * AnclaTiro::HAUL_FACTOR, 364.0f, 0.01f);
    // Two strikes of the second phase come with the throw.
    EXPECT_EQ(in_level<RayoGrisalla>(), 2u);
}

TEST_F(GrisallaBoss, SecondPhaseSlashStrikesOutliveTheirPattern) {
    hero->place_at(Vec2{14 * TILE, 300.0f});
    Capitan* c = fighting_with("tajo");
    ASSERT_NE(c, nullptr);
    c->abort_pattern();
    c->phase_index = 1;
    c->start_pattern("tajo");
    seconds(0.55);
    EXPECT_EQ(count("sfx melee_2"), 1u);
    std::vector<WeakRef<RayoGrisalla>> rays;
    for (Node* n : tree.nodes_in_group(RayoGrisalla::GROUP)) rays.emplace_back(dynamic_cast<RayoGrisalla*>(n));
    ASSERT_EQ(rays.size(), 2u);
    // The slash is dropped; its strikes belong to no pattern and live out their own time.
    c->abort_pattern();
    step();
    for (const auto& r : rays) EXPECT_TRUE(r.get());
    seconds(1.25);
    for (const auto& r : rays) EXPECT_FALSE(r.get());
}

TEST_F(GrisallaBoss, AHeroTouchingTheStuckAnchorIsHurt) {
    hero->place_at(Vec2{14 * TILE, 310.0f});
    Capitan* c = fighting_with("ancla");
    ASSERT_NE(c, nullptr);
    auto* p = dynamic_cast<GrisallaAnclaPattern*>(c->pattern.get());
    for (int i = 0; i < 200 && p->state != GrisallaAnclaPattern::S::STUCK; ++i) step();
    ASSERT_EQ(p->state, GrisallaAnclaPattern::S::STUCK);
    hero->hurts.clear();
    step();
    EXPECT_FALSE(hero->hurts.empty());
}

TEST_F(GrisallaBoss, AResetFreesTheStrikesTheAnchorAndTheFog) {
    hero->place_at(Vec2{14 * TILE, 310.0f});
    Capitan* c = fighting_with("ancla");
    ASSERT_NE(c, nullptr);
    c->phase_index = 1;
    seconds(0.65);
    c->spawn_phase2_rays(3);
    ASSERT_GE(in_level<AnclaTiro>(), 1u);
    ASSERT_GE(in_level<RayoGrisalla>(), 3u);
    c->reset();
    step(2);
    EXPECT_EQ(in_level<AnclaTiro>(), 0u);
    EXPECT_EQ(in_level<RayoGrisalla>(), 0u);
    EXPECT_EQ(c->mode, Mode::WAITING);
    EXPECT_EQ(c->shake_amount, 0.0f);
}

TEST_F(GrisallaBoss, TheFogSlowsTheHeroOnlyInsideAndAStunGivesFullSpeedBack) {
    hero->place_at(Vec2{14 * TILE, 300.0f});
    Capitan* c = fighting_with("niebla");
    ASSERT_NE(c, nullptr);
    seconds(0.7);
    ASSERT_EQ(in_level<NieblaGrisalla>(), 1u);
    EXPECT_FLOAT_EQ(hero->move_scale, 0.55f);
    hero->place_at(Vec2{30 * TILE, 300.0f});
    step();
    EXPECT_FLOAT_EQ(hero->move_scale, 1.0f);
    hero->place_at(Vec2{14 * TILE, 300.0f});
    step();
    EXPECT_FLOAT_EQ(hero->move_scale, 0.55f);
    // A weakness hit stuns him: the fog goes at once and the hero runs at full speed.
    EXPECT_TRUE(c->take_hit(pigment_hit(1, "lluvia_puntos")));
    EXPECT_TRUE(c->is_stunned());
    EXPECT_EQ(c->pose, "grisalla/hurt");
    EXPECT_FLOAT_EQ(hero->move_scale, 1.0f);
    step();
    EXPECT_EQ(in_level<NieblaGrisalla>(), 0u);
}

TEST_F(GrisallaBoss, AFogCastNearAWallLiesWhollyInTheArena) {
    hero->place_at(Vec2{5 * TILE, 300.0f});
    Capitan* c = fighting_with("niebla");
    ASSERT_NE(c, nullptr);
    seconds(0.7);
    auto nodes = tree.nodes_in_group(NieblaGrisalla::GROUP);
    ASSERT_EQ(nodes.size(), 1u);
    auto* fog = dynamic_cast<NieblaGrisalla*>(nodes.front());
    EXPECT_FLOAT_EQ(fog->global_position().x, c->arena_left + 60.0f);
    EXPECT_FLOAT_EQ(fog->global_position().y, c->floor_top - 30.0f);
}

TEST_F(GrisallaBoss, AnUnreadableRecordLogsOnceAndTheCaptainStillFights) {
    const std::string bad = std::string(KELVO_SOURCE_ROOT) + "/tests/game/cuadros/grisalla/data/capitan_wrong_type.json";
    std::shared_ptr<const CapitanData> d;
    {
        LogCapture logs;
        d = load_boss_record<CapitanData>(bad);
        EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 1u) << logs.all();
    }
    EXPECT_TRUE(d->unread);
    hero->place_at(Vec2{14 * TILE, 300.0f});
    Capitan* c = add_arena([&d](LevelRoom& room) {
        if (auto* boss = dynamic_cast<Capitan*>(room.boss.get())) boss->boss_data = d;
    });
    ASSERT_NE(c, nullptr);
    fight(*c, true);
    EXPECT_NE(c->pattern, nullptr);
    // His defeat still restores his painting.
    EXPECT_EQ(c->boss_id(), "grisalla");
    EXPECT_EQ(c->reward_pigment(), "sombra_gris");
}

TEST_F(GrisallaBoss, ABlockWidthBelowOneIsRefusedWithAWarning) {
    LogCapture logs;
    auto d = parse_boss_record<CapitanData>(R"({"type": "CapitanData", "relampago_block_tiles": 0})", "capitan_roto.json");
    EXPECT_EQ(d->relampago_block_tiles, CapitanData{}.relampago_block_tiles);
    EXPECT_EQ(logs.count("relampago_block_tiles"), 1u) << logs.all();
    EXPECT_EQ(logs.count("capitan_roto.json"), 1u) << logs.all();
    hero->place_at(Vec2{14 * TILE, 300.0f});
    Capitan* c = add_arena([&d](LevelRoom& room) {
        if (auto* boss = dynamic_cast<Capitan*>(room.boss.get())) boss->boss_data = d;
    });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->spawn_phase2_rays(6).size(), 6u);
}

TEST_F(GrisallaBoss, TheSpriteTremblesInTheWindUpButNotUnderReducedMotion) {
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        services->reduced = calm;
        hero->place_at(Vec2{20 * TILE, 300.0f});
        Capitan* c = fighting_with("tajo");
        ASSERT_NE(c, nullptr);
        c->clock.set_source([] { return 0.01; });
        step();
        ASSERT_NE(c->sprite, nullptr);
        EXPECT_EQ(c->shake_amount, 1.0f);
        if (calm) {
            EXPECT_EQ(c->sprite->position().x, 0.0f);
        } else {
            EXPECT_NEAR(c->sprite->position().x, 1.8f * std::sin(0.85f), 1e-4f);
        }
        room_->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
