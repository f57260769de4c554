// The charcoal boss: its fan, its lunge, its choice of where to come back, the strokes against
// walls and platforms, the records that stand in for a missing file, and a whole fight.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/sprite2d.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/acuarela/boss/acuarela.h"
#include "game/cuadros/carboncillo/boss/baron.h"
#include "game/cuadros/carboncillo/boss/baron_patterns.h"
#include "game/cuadros/taller/boss/goma.h"
#include "game/records/boss_records.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

// Hands out rooms with the charcoal boss in them and starts a chosen pattern. The room stays with
// the caller, since several tests build one per case and must free it before the next.
class CarboncilloBaron : public BossTest {
protected:
    // Extra cells come as column and row, so {8, 15} is column 8 on row 15, whereas the grid
    // itself is indexed row first. The boss's mark is set last and would replace an extra cell at
    // the same place.
    LevelRoom* add_baron_room(std::initializer_list<std::pair<Cell, char>> extra = {}) {
        RoomRows rows = arena_rows(extra);
        rows[19][30] = 'K';
        return add_room(rows);
    }
    Baron* baron_of(LevelRoom& room) { return dynamic_cast<Baron*>(room.boss.get()); }
    Baron* fighting_with(LevelRoom& room, const char* id) {
        Baron* b = baron_of(room);
        if (!b) return nullptr;
        fight(*b);
        // Clears any pattern the fight already began, so what runs on return is the one named by
        // id.
        b->abort_pattern();
        b->start_pattern(id);
        return b;
    }
    // Signed angle from a to b, taken from the cross and dot products, so neither vector has to be
    // of unit length. With y growing downward, from (1, 0) to (0, 1) gives +90, a clockwise turn
    // on screen.
    static float degrees_between(Vec2 a, Vec2 b) { return rad_to_deg(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)); }
};

TEST_F(CarboncilloBaron, TheFanTurnsClockwiseByItsStepAroundTheLineToTheAim) {
    struct Case {
        int count;
        std::vector<float> turns;
    };
    // Stroke i of n is turned by (i - (n - 1) / 2) times the step. With four strokes and 14
    // degrees, the first gets -1.5 * 14 = -21. An odd count leaves the middle stroke aimed
    // straight at the target, an even one leaves none there.
    const Case cases[] = {{1, {0.0f}}, {3, {-14.0f, 0.0f, 14.0f}}, {4, {-21.0f, -7.0f, 7.0f, 21.0f}}};
    const Vec2 aim{100.0f, 300.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Vec2> origins;
        // The origins are stacked 16 px apart, so each has its own line to the aim. A fan turned
        // around one shared line would fail here.
        for (int i = 0; i < c.count; ++i) origins.push_back(Vec2{400.0f, 250.0f + 16.0f * static_cast<float>(i)});
        const std::vector<Vec2> dirs = BaronTrazos::fan_dirs(origins, aim, 14.0f);
        ASSERT_EQ(dirs.size(), origins.size());
        for (size_t i = 0; i < dirs.size(); ++i) {
            EXPECT_NEAR(dirs[i].length(), 1.0f, 1e-5f);
            // Positive turns go clockwise on screen, where y grows downward.
            EXPECT_NEAR(degrees_between((aim - origins[i]).normalized(), dirs[i]), c.turns[i], 1e-3f);
        }
    }
}

// The boss first backs 26 px away from the hero, then lunges up to 280 px toward him, and both
// ends are held inside the arena. From 560 with the hero on the left it backs to 586 and aims for
// 306. From 226 the same lunge would reach -54, so it stops at 83.5.
TEST_F(CarboncilloBaron, TheLungeReachesHalfTheArenaOrTheWallAhead) {
    // The arena runs from the door (x 64) to the wall (x 624), 560 px; the boss's body is 31 wide
    // and keeps 4 px from either side.
    struct Case {
        const char* name;
        float boss_x, hero_x;
        float from_x, target_x;
    };
    // Limits for the centre of the body: half its width plus the 4 px margin in from each side,
    // which gives 83.5 and 604.5.
    const float min_x = 64.0f + 15.5f + 4.0f, max_x = 624.0f - 15.5f - 4.0f;
    const Case cases[] = {
        {"half the arena to the left", 560.0f, 100.0f, 586.0f, 586.0f - 280.0f},
        {"the wall ahead is nearer", 200.0f, 100.0f, 226.0f, min_x},
        {"backed against the wall behind", max_x, 100.0f, max_x, max_x - 280.0f},
        {"backing off is held by the wall", 100.0f, 500.0f, min_x, min_x + 280.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_baron_room();
        Baron* b = baron_of(*room);
        ASSERT_TRUE(b);
        fight(*b);
        b->abort_pattern();
        // The boss and the hero are placed before the pattern starts, because the start and target
        // of the lunge are already fixed when start_pattern returns.
        b->set_global_position(Vec2{c.boss_x, b->rest_y()});
        hero->place_at(Vec2{c.hero_x, 300.0f});
        b->start_pattern(BaronStab::ID);
        auto* stab = dynamic_cast<BaronStab*>(b->pattern.get());
        ASSERT_TRUE(stab);
        EXPECT_FLOAT_EQ(stab->from_x, c.from_x);
        EXPECT_NEAR(stab->target_x, c.target_x, 1e-3f);
        EXPECT_LE(stab->length, b->arena_width() * 0.5f + 1e-3f);
        // Backing off takes place during the warning, so by its end the boss should stand at
        // from_x. Half a pixel of slack is allowed there, while the end of the lunge is compared
        // without any.
        for (int i = 0; i < 120 && stab->state == BaronStab::S::WARN; ++i) step();
        EXPECT_NEAR(b->global_position().x, c.from_x, 0.5f);
        EXPECT_TRUE(b->lance_out);
        EXPECT_TRUE(b->contact_active());
        // With the lance out, the boss's rectangle grows from 31 to 71 px wide. The reach of the
        // lance is part of the body itself.
        EXPECT_NEAR(b->rect().size.x, 31.0f + 40.0f, 1e-3f);
        for (int i = 0; i < 240 && stab->state == BaronStab::S::STAB; ++i) step();
        EXPECT_FLOAT_EQ(b->global_position().x, stab->target_x);
        EXPECT_FALSE(b->contact_active());
        // The room goes away before the next case builds its own, so two bosses never share the
        // world.
        room->queue_free();
        step();
    }
}

// Five tiles are 80 px. With the hero at 300 both 220 and 380 are inside the limits. At 60 the
// left choice would be -20, leaving 140, and at 580 the right one would be 660, leaving 500.
TEST_F(CarboncilloBaron, ItComesBackFiveTilesFromTheHeroOnASideInsideTheArena) {
    LevelRoom* room = add_baron_room();
    Baron* b = baron_of(*room);
    ASSERT_TRUE(b);
    struct Case {
        const char* name;
        float hero_x;
        std::vector<float> allowed;
    };
    const float max_x = 624.0f - 15.5f - 4.0f;
    const Case cases[] = {
        {"both sides free", 300.0f, {220.0f, 380.0f}},
        {"the left side is past the wall", 60.0f, {140.0f}},
        {"the right side is past the wall", 580.0f, {500.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{c.hero_x, 300.0f});
        std::set<float> seen;
        // The side is picked at random when both are open, so a single call cannot show that both
        // occur. Thirty picks gathered in a set must give exactly the allowed places.
        for (int i = 0; i < 30; ++i) seen.insert(BaronTeleport::choose_destination(*b));
        EXPECT_EQ(seen, std::set<float>(c.allowed.begin(), c.allowed.end()));
    }
    // With neither side inside (a narrow arena), it comes back at the hero's right, held in.
    b->arena_left = 200.0f;
    b->arena_right = 300.0f;
    hero->place_at(Vec2{250.0f, 300.0f});
    // Here the limits are 219.5 and 280.5, and 250 plus or minus 80 gives 170 and 330, both
    // outside. The right-hand place, 330, is pulled back to 280.5.
    EXPECT_FLOAT_EQ(BaronTeleport::choose_destination(*b), 300.0f - 15.5f - 4.0f);
    (void)max_x;
}

TEST_F(CarboncilloBaron, WhileHeScribblesHimselfAwayTheScribbleIsDrawnOverHisFigureUntilTheTeleportEnds) {
    LevelRoom* room = add_baron_room();
    Baron* b = fighting_with(*room, BaronTeleport::ID);
    ASSERT_TRUE(b && b->sprite && b->pattern);
    // His fading figure veiled the scribble that says he is going (it read as pale smoke in the
    // gallery); his own drawing is over it now, and his figure comes back over it afterwards.
    EXPECT_LT(b->sprite->effective_z(), b->effective_z());
    // Cutting the teleport short must restore the drawing order too. Otherwise a stun or a reset
    // in the middle of it would leave the scribble over the figure.
    b->abort_pattern();
    EXPECT_GE(b->sprite->effective_z(), b->effective_z());

    // The second run is left to finish by itself, so the restoring is checked at the natural end
    // as well as on an abort.
    b->start_pattern(BaronTeleport::ID);
    ASSERT_TRUE(b->pattern);
    EXPECT_LT(b->sprite->effective_z(), b->effective_z());
    // The id is compared because another pattern may follow straight after the teleport. Waiting
    // only for an empty pattern could run past the moment of interest.
    for (int i = 0; i < 600 && b->pattern && b->pattern->id == BaronTeleport::ID; ++i) step();
    ASSERT_FALSE(b->pattern && b->pattern->id == BaronTeleport::ID) << "the teleport never ends";
    EXPECT_GE(b->sprite->effective_z(), b->effective_z());
}

TEST_F(CarboncilloBaron, LevelStrokesSweepOnlyARaisedPlatformTheHeroStandsOn) {
    // A ledge of columns 8 to 12 on row 15, its top at y 240, 80 px above the arena floor.
    std::initializer_list<std::pair<Cell, char>> ledge = {
        {{8, 15}, '#'}, {{9, 15}, '#'}, {{10, 15}, '#'}, {{11, 15}, '#'}, {{12, 15}, '#'}};
    struct Case {
        const char* name;
        Vec2 hero;
        size_t strokes;
    };
    // The fan has three strokes, and a hero standing on the ledge adds two level ones. The ledge
    // covers x 128 to 208, so x 260 is beside it. Being high up is not enough without the platform
    // underfoot, nor is being a little above the arena floor.
    const Case cases[] = {
        {"on the ledge", {160.0f, 220.0f}, 5},
        {"on the arena floor", {160.0f, 300.0f}, 3},
        {"in the air beside the ledge", {260.0f, 220.0f}, 3},
        {"just 40 px up, over solid ground", {160.0f, 280.0f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_baron_room(ledge);
        // The hero is placed before the pattern starts, since the strokes are already counted
        // right after it does.
        hero->place_at(c.hero);
        Baron* b = fighting_with(*room, BaronTrazos::ID);
        ASSERT_TRUE(b);
        auto* fan = dynamic_cast<BaronTrazos*>(b->pattern.get());
        ASSERT_TRUE(fan);
        EXPECT_EQ(fan->lines.size(), c.strokes);
        // The pattern's own list and the nodes in the world must agree, so no stroke exists that
        // the pattern does not know about.
        EXPECT_EQ(tree.nodes_in_group(TrazoLine::GROUP).size(), c.strokes);
        EXPECT_EQ(b->pose, "carboncillo/cast");
        // The reset comes while the strokes are still out, so it is the reset and not their
        // lifetime that empties the group.
        b->reset();
        step();
        EXPECT_TRUE(tree.nodes_in_group(TrazoLine::GROUP).empty());
        room->queue_free();
        step();
    }
}

// The first stroke has its tip at x 270 and the cell's right edge is at 176. Those 94 px at 210 px
// a second take about 0.45 s, well inside its 2.6 s lifetime, so the wall ends it. The second
// meets nothing and lasts its full second.
TEST_F(CarboncilloBaron, AFlyingStrokeEndsAtAWallOrWhenItsTimeRunsOut) {
    LevelRoom* room = add_baron_room({{{10, 10}, '#'}});
    struct Case {
        const char* name;
        Vec2 at, dir;
        float lifetime;
        float ends_after;
    };
    const Case cases[] = {
        // The tip starts 30 px ahead: at x 300 - 30 the stroke moves 3.5 px a step toward x 176.
        {"into the cell at column 10", {300.0f, 168.0f}, {-1.0f, 0.0f}, 2.6f, (270.0f - 176.0f) / 210.0f},
        {"through open air", {300.0f, 100.0f}, {-1.0f, 0.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto line = std::make_unique<TrazoLine>();
        line->dir = c.dir;
        line->lifespan = c.lifetime;
        // The probe is how a stroke learns which cells are solid. It comes from this test's room,
        // the one with the extra cell in column 10.
        line->solid_probe = room->solid_probe();
        TrazoLine* t = world->add_child(std::move(line));
        t->set_global_position(c.at);
        // Thirty steps of waiting are half a second, yet the second case still lasts a full second
        // after launch, so the forming time does not use up the lifetime.
        step(30);
        EXPECT_FALSE(t->is_done());  // still forming until launched
        t->launch();
        // The stroke is freed when it ends, so its disappearance is the signal that stops the
        // clock. The limit of 5 s ends the loop if it never goes.
        WeakRef<TrazoLine> ref(t);
        float time = 0.0f;
        while (ref && time < 5.0f) {
            step();
            time += DT;
        }
        EXPECT_NEAR(time, c.ends_after, 2.0f * DT);
    }
}

TEST_F(CarboncilloBaron, MissingOrWrongTypedRecordsFallBackToTheKindsDefaultsWithOneLine) {
    // Collects log lines for as long as it lives and puts the previous sink back at the end. The
    // sink keeps a pointer to this object, so it must stay where it was built.
    struct Lines {
        std::vector<std::string> lines;
        LogSink previous;
        Lines() {
            previous = set_log_sink([this](LogLevel, const std::string& l) { lines.push_back(l); });
        }
        ~Lines() { set_log_sink(previous); }
    };
    struct Case {
        const char* name;
        std::string path;
    };
    // The second file exists but describes another kind of record. It has to be turned down for
    // its type and end in the same defaults as a file that is not there.
    const Case cases[] = {
        {"missing", fixture_path("no_existe.json")},
        {"another kind of record", fixture_path("ejemplo_jefe.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each load gets a capture of its own in its own scope, so the count of one line
            // belongs to that load alone and the sinks are restored in order.
            Lines log;
            auto d = load_boss_record<GomaData>(c.path);
            EXPECT_EQ(log.lines.size(), 1u);
            // An empty source marks a record made from defaults. The packaged records checked
            // further down must have one.
            EXPECT_TRUE(d->source.empty());
            EXPECT_EQ(d->boss_id, "");
            EXPECT_FLOAT_EQ(d->charge_speed, 230.0f);
        }
        {
            Lines log;
            auto d = load_boss_record<AcuarelaData>(c.path);
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(d->source.empty());
            EXPECT_FLOAT_EQ(d->ola_speed, 150.0f);
        }
        {
            Lines log;
            auto d = load_boss_record<BaronData>(c.path);
            EXPECT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(d->source.empty());
            EXPECT_FLOAT_EQ(d->stab_speed, 260.0f);
        }
    }
    // The packaged records name their painting, its pigment and its weakness; the game holds them
    // from start-up, so a rebuilt room takes the very same record.
    for (auto [id, packaged] :
         {std::pair{"acuarela", std::shared_ptr<const BossData>(game->boss_records().find<AcuarelaData>(AcuarelaData::PACKAGED))},
          std::pair{"carboncillo", std::shared_ptr<const BossData>(game->boss_records().find<BaronData>(BaronData::PACKAGED))}}) {
        SCOPED_TRACE(id);
        // Without this check a packaged file that failed to load could hide behind the defaults of
        // its kind.
        EXPECT_FALSE(packaged->source.empty());
        auto def = game->cuadros().get_def(id);
        ASSERT_TRUE(def);
        EXPECT_EQ(packaged->boss_id, def->id);
        EXPECT_EQ(packaged->reward_pigment, def->pigment_id);
        EXPECT_GT(packaged->weakness.at(def->weakness_pigment), 1.0f);
    }
    // A boss handed a record of the plain kind fights on with its own tuning.
    auto plain = record(10, {BossPhase{1.0f, {"estocada"}}});
    auto made = std::make_unique<Baron>();
    // The record and the services are assigned before the node joins the world, and the arena
    // limits after it but ahead of the first step.
    made->boss_data = plain;
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    made->set_position(Vec2{300.0f, 282.0f});
    Baron* b = world->add_child(std::move(made));
    b->arena_left = 0.0f;
    b->arena_right = 640.0f;
    b->floor_top = 320.0f;
    step();
    // The plain record lacks the fields of this boss, so its own tuning is filled in from the
    // defaults (stab_speed 260) while the shared values, such as the 10 points of health, still
    // come from the record given.
    ASSERT_TRUE(b->bd);
    EXPECT_EQ(b->max_health, 10);
    EXPECT_FLOAT_EQ(b->bd->stab_speed, 260.0f);
    hero->place_at(Vec2{100.0f, 300.0f});
    fight(*b, true);
    ASSERT_TRUE(b->pattern);
    // The record's single phase lists only "estocada", so the first pattern chosen can be no
    // other.
    EXPECT_EQ(b->pattern->id, BaronStab::ID);
    // Nothing is checked after these steps. They play the lunge with the default tuning, and it is
    // enough that it runs through.
    step(120);
}

TEST_F(CarboncilloBaron, AScriptedHeroBeatsTheBaronInItsArena) {
    LevelRoom* room = add_baron_room();
    Baron* b = baron_of(*room);
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(b && enc);
    EXPECT_EQ(room->boss_contract->boss_id(), "carboncillo");
    int cleared = 0;
    enc->cleared.connect([&] { ++cleared; });
    hero->checkpoint = Vec2{24.0f, 300.0f};
    // As no call starts the fight here, the encounter must do so once the hero goes from x 24 to x
    // 120.
    hero->place_at(Vec2{24.0f, 300.0f});
    step();
    hero->place_at(Vec2{120.0f, 300.0f});
    WeakRef<Baron> alive_ref(b);
    // Gives up after 10800 steps, 180 s at 60 a second. The weak reference covers a boss that is
    // freed when it falls.
    for (int i = 0; i < 60 * 180 && alive_ref && alive_ref->alive(); ++i) {
        // Plain hits of 1, tried every 20 steps, have to be enough to win without the pigment it
        // is weak to.
        if (alive_ref->can_be_hurt() && i % 20 == 0) alive_ref->take_hit(hit(1));
        step();
    }
    EXPECT_TRUE(!alive_ref || !alive_ref->alive());
    step();
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace kelvo::test
