// The colossus: where its chunks fall, its stun pose, a reset that clears everything it threw, a
// body that never hurts by touch, a record it cannot use, and a whole fight the level records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/render/sprite2d.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/coloso_fresco/boss/coloso_patterns.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

class ColosoFrescoBoss : public FrescoTest {
protected:
    // A generator whose first draw puts the hole at `hole_start` for floor columns first..last.
    static Rng hole_at(int first, int last, int hole, int hole_start) {
        // Counts the places where the hole can start: 34 for columns 2 to 37 with a hole of 3.
        // That makes 2 to 35 the usable values of hole_start. Anything beyond leaves a remainder
        // no draw can give, and the search would not end.
        const uint32_t span = static_cast<uint32_t>(std::max(1, last - first + 1 - hole + 1));
        const uint32_t want = static_cast<uint32_t>(hole_start - first);
        for (uint64_t seed = 1;; ++seed) {
            Rng probe(seed);
            // Testing the seed uses up the probe's first draw, so a new generator with the same
            // seed is returned, with that draw still to come.
            if (probe.next_u32() % span == want) return Rng(seed);
        }
    }
};

// A hole that lands on the hero's block is moved, so that a chunk can still fall on him. With the
// hero's block at 10 and 11 and a hole at 9 to 11, the hole goes to 12 to 14. For block 36 the
// right side would start at 38, past the floor, so it goes left to 33 to 35.
TEST_F(ColosoFrescoBoss, ChunkBlocksTakeTheHerosBlockAndKeepTheHoleClear) {
    struct Case {
        const char* name;
        int first, last, count, prefer, hole_drawn;
        std::vector<int> hole_after;  // the columns no chunk may cover
        std::vector<int> must_hold;
        size_t size;
    };
    // A prefer of -1 means no hero. In the fourth row the blocks start at 2, 4, 6, 8 and 10, and a
    // hole over 2 to 4 touches the first two, leaving three. In the last row it touches both
    // blocks and the answer is an empty list.
    const Case cases[] = {
        {"a hole over the hero's block moves right beside it", 2, 37, 6, 10, 9, {12, 13, 14}, {10}, 6},
        {"at the right wall it moves left instead", 2, 37, 6, 36, 35, {33, 34, 35}, {36}, 6},
        {"a hole away from the hero stays", 2, 37, 6, 10, 20, {20, 21, 22}, {10}, 6},
        {"more chunks asked for than fit give the whole pool", 2, 11, 20, -1, 2, {2, 3, 4}, {6, 8, 10}, 3},
        {"every block in the hole leaves nothing to drop", 0, 3, 6, -1, 0, {0, 1, 2}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rng rng = hole_at(c.first, c.last, 3, c.hole_drawn);
        const std::vector<int> got = Coloso::choose_chunk_blocks(c.first, c.last, c.count, 2, 3, rng, c.prefer);
        EXPECT_EQ(got.size(), c.size);
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
        // A set drops repeats, so equal sizes mean that no block was chosen twice.
        EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size());
        for (int s : got) {
            // Each start must sit on the grid of 2 counted from the first column, have its second
            // column still on the floor, and cover no column of the hole with either half.
            EXPECT_EQ((s - c.first) % 2, 0) << s;
            EXPECT_LE(s + 1, c.last) << s;
            for (int h : c.hole_after) EXPECT_FALSE(h == s || h == s + 1) << s << " covers " << h;
        }
        // Checked apart from the size because the hero's block has to be included by rule, not by
        // luck of the draw.
        for (int s : c.must_hold) EXPECT_NE(std::find(got.begin(), got.end(), s), got.end()) << s;
    }
    // The same generator state and inputs give the same columns; without a hero every block of the
    // grid turns up over many seeds.
    Rng a(77), b(77);
    EXPECT_EQ(Coloso::choose_chunk_blocks(2, 37, 6, 2, 3, a, 12), Coloso::choose_chunk_blocks(2, 37, 6, 2, 3, b, 12));
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Rng r(seed);
        for (int s : Coloso::choose_chunk_blocks(2, 37, 6, 2, 3, r)) seen.insert(s);
    }
    // Columns 2 to 37 hold 18 blocks of 2, so a smaller set would mean that some part of the floor
    // is never hit.
    EXPECT_EQ(seen.size(), 18u);
}

TEST_F(ColosoFrescoBoss, AChunkHangsUnderTheCeilingAndEndsNearTheFloor) {
    Coloso* c = fighting_with(ColosoSlamPattern::ID, Vec2{300.0f, 300.0f});
    ASSERT_TRUE(c);
    // The slam is dropped so that the chunks looked at below come from the direct call alone.
    c->abort_pattern();
    const std::vector<TrozoFresco*> chunks = c->spawn_phase2_chunks(2);
    ASSERT_EQ(chunks.size(), 2u);
    const int hero_col = static_cast<int>(300.0f / TILE);
    bool over_hero = false;
    for (TrozoFresco* t : chunks) {
        EXPECT_FLOAT_EQ(t->global_position().y, c->ceiling_y + 16.0f);
        EXPECT_EQ(t->rect().size, (Vec2{32.0f, 28.0f}));
        EXPECT_TRUE(t->is_in_group(Telegraphed::GROUP));
        EXPECT_TRUE(t->is_in_group(Viruta::GROUP));
        EXPECT_FLOAT_EQ(t->warning_time, c->cd->desprendimiento_warning);
        // A chunk is two tiles wide and its x is the centre, on the line between its columns.
        // Going back 8 px lands in the middle of the first one: a chunk at x 304 gives 296 / 16,
        // column 18, the same as the hero at x 300.
        const int first_col = static_cast<int>((t->global_position().x - 8.0f) / TILE);
        over_hero |= first_col == hero_col || first_col + 1 == hero_col;
    }
    EXPECT_TRUE(over_hero);
    WeakRef<TrozoFresco> t(chunks.front());
    float last_y = 0.0f;
    for (int i = 0; i < 120 && t; ++i) {
        // The height is noted before each step because the chunk frees itself at the end of its
        // fall. The last value can lag behind the final one, hence the 30 px of slack in the
        // check.
        last_y = t->global_position().y;
        step();
    }
    EXPECT_FALSE(t);
    EXPECT_GE(last_y, c->floor_top - 8.0f - 30.0f);
}

TEST_F(ColosoFrescoBoss, AStunDropsThePatternStopsTheTrembleAndShowsTheHurtPose) {
    Coloso* c = fighting_with(ColosoSlamPattern::ID, Vec2{200.0f, 300.0f});
    ASSERT_TRUE(c);
    // The tremble follows real time, pinned here at 1 s.
    c->clock.set_source([] { return 1.0; });
    // The slam's warning makes the figure tremble at full strength, which the stun then has to
    // bring to zero.
    step(5);
    EXPECT_FLOAT_EQ(c->shake_amount, 1.0f);
    ASSERT_TRUE(c->sprite);
    // Kept while the tremble is on, to be compared with the resting position after the stun.
    const float shaking_x = c->sprite->position().x;
    ASSERT_TRUE(c->take_hit(pigment_hit(1, "llama_salvaje")));
    EXPECT_TRUE(c->is_stunned());
    EXPECT_FALSE(c->pattern);
    EXPECT_FLOAT_EQ(c->shake_amount, 0.0f);
    EXPECT_EQ(c->pose, Coloso::HURT);
    step();
    // With the clock held at 1 s (1000 ms) the sideways offset is 1.8 * sin(85), about -0.32 px.
    // The difference between the two positions must be exactly that, so the sprite returns to its
    // resting place and does not stay shifted.
    EXPECT_NEAR(shaking_x - c->sprite->position().x, 1.8f * std::sin(0.085f * 1000.0f), 0.001f);
    for (int i = 0; i < 300 && c->is_stunned(); ++i) step();
    step();
    EXPECT_EQ(c->pose, Coloso::IDLE);
    EXPECT_FALSE(c->pattern);
}

TEST_F(ColosoFrescoBoss, AResetFreesEveryDiscCrackWallAndChunkAndTheBodyNeverHurts) {
    Coloso* c = fighting_with(ColosoShieldPattern::ID, Vec2{200.0f, 300.0f});
    ASSERT_TRUE(c);
    seconds(0.7);  // the disc is out
    ASSERT_EQ(in_group(ColosoDisc::GROUP), 1u);
    // What the other patterns leave behind, as if they had run: a crack, a wall and chunks.
    Node* host = c->parent();
    // The far limit keeps the crack and the wall from reaching their end by themselves before the
    // reset comes.
    host->add_child(std::make_unique<GrietaFresco>())->bound_x = 1.0e6f;
    host->add_child(std::make_unique<MuroEmpuje>())->bound_x = 1.0e6f;
    c->spawn_phase2_chunks(3);
    step();
    EXPECT_GE(in_group(EnemyWave::GROUP), 3u);
    EXPECT_EQ(in_group(MuroEmpuje::GROUP), 1u);
    EXPECT_EQ(in_group(Viruta::GROUP), 3u);
    c->reset();
    step();
    for (const char* g : {ColosoDisc::GROUP, EnemyWave::GROUP, MuroEmpuje::GROUP, Viruta::GROUP}) EXPECT_EQ(in_group(g), 0u) << g;
    EXPECT_EQ(c->mode, Mode::WAITING);
    EXPECT_FLOAT_EQ(c->shake_amount, 0.0f);

    // Standing inside the body through a whole fight's worth of patterns costs nothing.
    fight(*c);
    // From here on the list holds only what the second half of the test causes.
    hero->hurts.clear();
    for (int i = 0; i < 60 * 8; ++i) {
        hero->place_at(c->global_position());
        // Waves and chunks are removed before every step, so the body is the only thing left that
        // could hurt the hero standing at its centre.
        for (Node* n : tree.nodes_in_group(EnemyWave::GROUP)) n->queue_free();
        for (Node* n : tree.nodes_in_group(Viruta::GROUP)) n->queue_free();
        step();
    }
    // The record does carry contact damage, so the empty list of hurts comes from a body that does
    // not strike, not from damage set to zero.
    EXPECT_GT(c->boss_data->contact_damage, 0);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(ColosoFrescoBoss, ARecordItCannotUseIsSaidOnceAndTheFightGoesOn) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"of another type", R"({"type": "BossData", "display_name": "Otro", "max_health": 3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (std::filesystem::temp_directory_path() / "kelvo_coloso_data.json").string();
        // Removes what the previous case or an earlier run left, so that "missing" really finds no
        // file.
        std::filesystem::remove(path);
        // The stream is a temporary that closes at the end of the statement, so the text is fully
        // written before the load. A null text writes nothing.
        if (c.text) std::ofstream(path) << c.text;
        LogCapture logs;
        auto d = load_boss_record<ColosoData>(path);
        // Counts messages from warning level upward, so quieter lines do not disturb the check.
        // The bad record is to be reported once and not once per missing field.
        EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 1u) << logs.all();
        // The kind's own defaults: its attacks still have their tuning.
        EXPECT_TRUE(d->source.empty());
        EXPECT_TRUE(d->phases.empty());
        EXPECT_FLOAT_EQ(d->escudo_speed, 290.0f);
        EXPECT_EQ(d->muro_size, (Vec2{26.0f, 58.0f}));
    }
    // The packaged record names the colossus, its two phases and its weakness.
    auto packaged = load_boss_record<ColosoData>(std::string(KELVO_SOURCE_ROOT) + "/" + ColosoData::PACKAGED);
    EXPECT_EQ(packaged->display_name, "Coloso Fresco");
    EXPECT_EQ(packaged->boss_id, "coloso_fresco");
    EXPECT_EQ(packaged->reward_pigment, "revoque");
    EXPECT_EQ(packaged->size, (Vec2{48.0f, 72.0f}));
    // Stops the test here if a phase is missing, since the next line indexes into the list.
    ASSERT_EQ(packaged->phases.size(), 2u);
    EXPECT_EQ(packaged->phases[0].patterns, (std::vector<std::string>{"escudo", "pisoton", "desprendimiento", "muro"}));
    EXPECT_GT(packaged->weakness.at("llama_salvaje"), 1.0f);
    EXPECT_FLOAT_EQ(packaged->weakness_stun, 1.0f);

    // A colossus handed a plain record fights with its own tuning.
    auto plain = record(10, {BossPhase{1.0f, {"escudo", "muro"}}});
    hero->place_at(Vec2{200.0f, 300.0f});
    auto boss = std::make_unique<Coloso>();
    boss->boss_data = plain;
    boss->services = services;
    boss->feedback = feedback;
    boss->player = WeakRef<LevelHero>(hero);
    boss->set_position(Vec2{400.0f, 280.0f});
    Coloso* raw = world->add_child(std::move(boss));
    // The limits of the arena are given by hand because this boss stands in the bare world,
    // without a room to supply them.
    raw->arena_left = 64.0f;
    raw->arena_right = 624.0f;
    raw->floor_top = 320.0f;
    step();
    // The record is of the plain kind, yet the colossus has its own tuning after the first step,
    // taken from its defaults.
    ASSERT_TRUE(raw->cd);
    fight(*raw, true);
    ASSERT_TRUE(raw->pattern);
    // Both patterns of the phase are acceptable, as the choice between them is not fixed here.
    EXPECT_TRUE(raw->pattern->id == "escudo" || raw->pattern->id == "muro");
}

TEST_F(ColosoFrescoBoss, AScriptedHeroBeatsTheColossusAndTheLevelRestoresTheFresco) {
    auto def = game->cuadros().get_def("coloso_fresco");
    ASSERT_TRUE(def);
    services->progress = true;
    // Forgets earlier calls, so that the list compared at the end holds just those made by this
    // level.
    services->calls.clear();
    auto* runner = world->add<LevelRunner>();
    auto* camera = world->add<RoomCamera>();
    runner->services = services;
    runner->cuadro_def = def;
    ASSERT_TRUE(runner->configure(LevelRunner::sources_of(*def), hero, camera));
    // Starts directly in the last room, which is where the colossus is expected. The assertion on
    // the weak reference confirms it.
    runner->start(runner->room_count() - 1);
    step();
    LevelRoom* room = runner->current_room();
    ASSERT_TRUE(room);
    WeakRef<Coloso> boss(coloso_of(*room));
    ASSERT_TRUE(boss);
    EXPECT_EQ(room->boss_contract->boss_id(), "coloso_fresco");
    EXPECT_EQ(room->boss_contract->reward_pigment(), "revoque");
    int completed = 0;
    runner->level_completed.connect([&](double, int) { ++completed; });
    // The position is relative to the room, since the last room of a level need not sit at the
    // world's origin.
    hero->place_at(room->global_position() + Vec2{160.0f, room->height_px() - 60.0f});
    bool saw_phase2 = false;
    for (int i = 0; i < 60 * 300 && boss && boss->alive(); ++i) {
        if (boss->can_be_hurt() && i % 20 == 0) boss->take_hit(hit(1));
        // Read before the step, while the boss is known to exist. Looking at the phase after the
        // fight would be too late, as the boss may be gone.
        saw_phase2 |= boss->phase_index >= 1;
        step();
    }
    EXPECT_FALSE(boss && boss->alive());
    EXPECT_TRUE(saw_phase2);
    // Leaves a few steps between the fall of the boss and the end of the level.
    step(3);
    EXPECT_EQ(completed, 1);
    // Exactly two calls in this order: the defeat is recorded first and the pigment granted after
    // it. A repeated or additional record would change the count.
    ASSERT_EQ(services->calls.size(), 2u);
    EXPECT_EQ(services->calls[0], "mark_defeated coloso_fresco");
    EXPECT_EQ(services->calls[1], "grant_pigment revoque");
}

}  // namespace
}  // namespace kelvo::test
