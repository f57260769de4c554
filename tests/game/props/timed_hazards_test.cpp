// Fire jets, erasing floor and construction lines: their cycles, the warning at the right moment
// and one warning sound per onset, the harm of the fire, and floor that goes and comes back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/fx/painted_fill.h"
#include "game/levels/telegraph_audio.h"
#include "game/props/construction_line.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using TimedHazardsTest = test::PropTest;
constexpr double STEP = 1.0 / 60.0;

TEST_F(TimedHazardsTest, FireJetsWarnThenBurnOnAStaggeredCycle) {
    hero->falls = false;
    hero->place_at(Vec2{300, 0});  // out of the fire, within hearing
    LevelRoom* room = add_room(grid(12, 4, {{{7, 2}, 'f'}, {{2, 2}, 'f'}}));
    auto* watcher = world->add<TelegraphAudio>();
    watcher->set_player(hero);
    watcher->services = level_services;
    auto* first = dynamic_cast<FireJet*>(room->jets.at(0).get());
    auto* second = dynamic_cast<FireJet*>(room->jets.at(1).get());
    ASSERT_EQ(first->global_position().x, 40.0f);  // sorted left to right

    std::vector<double> warn_first, warn_second, burn_first, quiet_first;
    bool w1 = first->is_warning(), w2 = second->is_warning(), b1 = first->is_dangerous();
    for (int i = 1; i <= 2 * 192; ++i) {  // two cycles of 3.2 s
        step();
        const double t = i * STEP;
        if (first->is_warning() && !w1) warn_first.push_back(t);
        if (second->is_warning() && !w2) warn_second.push_back(t);
        if (first->is_dangerous() && !b1) burn_first.push_back(t);
        if (!first->is_dangerous() && b1) quiet_first.push_back(t);
        w1 = first->is_warning(), w2 = second->is_warning(), b1 = first->is_dangerous();
    }
    auto near = [](const std::vector<double>& got, std::vector<double> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], STEP + 1e-6) << i;
    };
    near(warn_first, {1.6, 4.8});
    near(burn_first, {2.2, 5.4});
    near(quiet_first, {3.2, 6.4});
    near(warn_second, {0.8, 4.0});
    // One "fire_jet" per onset of either jet, nothing else.
    EXPECT_EQ(played("fire_jet"), 4u);
    EXPECT_EQ(level_services->sounds.size(), 4u);
    EXPECT_TRUE(hero->hurts.empty());
}

TEST_F(TimedHazardsTest, OnlyTheBurningColumnHurtsAndItsEdgeNeedsMoreThanAGraze) {
    hero->falls = false;
    LevelRoom* room = add_room(grid(12, 6, {{{2, 4}, 'f'}}));
    auto* jet = dynamic_cast<FireJet*>(room->jets.at(0).get());
    const Rect2 column = jet->column_rect();  // x 33..47, y 32..80
    // The hero's right side 2 px into the column: its inset box only touches the edge.
    hero->place_at(Vec2{column.left() + 2.0f - 12.0f, column.center().y});
    seconds(3.2);
    EXPECT_TRUE(hero->hurts.empty());

    hero->place_at(Vec2{column.left() + 3.0f - 12.0f, column.center().y});
    int first_hurt = -1, last_hurt = -1;
    for (int i = 1; i <= 192; ++i) {
        const size_t before = hero->hurts.size();
        step();
        if (hero->hurts.size() > before) {
            if (first_hurt < 0) first_hurt = i;
            last_hurt = i;
        }
    }
    // Asked every burning step; the hero's own invulnerability decides what lands.
    EXPECT_NEAR(first_hurt * STEP, 2.2, STEP + 1e-6);
    EXPECT_NEAR(last_hurt * STEP, 3.2 - STEP, STEP + 1e-6);
    ASSERT_FALSE(hero->hurts.empty());
    EXPECT_EQ(hero->hurts[0].amount, 3);
    EXPECT_EQ(hero->hurts[0].attacker_x, 40.0f);
}

class ErasingTileTest : public test::PropTest {
protected:
    // A floor along row 5 whose erasing tiles are the "x" of `floor`; the tile watched is the one
    // in column 3 (x 48..64, top at y 80).
    void build(const std::string& floor) {
        RoomRows rows = grid(8, 6, {});
        rows[5] = floor;
        room = add_room(rows);
        for (const auto& c : room->children())
            if (auto* t = dynamic_cast<ErasingTile*>(c.get()); t && t->rect().left() == 48.0f) tile = t;
        ASSERT_NE(tile, nullptr);
    }
    // Drops the hero from 4 px above the floor with its centre at x.
    void drop_hero_at(float x) {
        hero->falls = true;
        hero->place_at(Vec2{x, 80.0f - 20.0f - 4.0f});
    }
    LevelRoom* room = nullptr;
    ErasingTile* tile = nullptr;
};

TEST_F(ErasingTileTest, StandingOnItTremblesCrumblesLetsTheHeroFallAndPaintsBack) {
    // The hero, wider than a tile, stands on three at once and sets off all three.
    build("#xxxxx##");
    drop_hero_at(56);
    int touched_at = -1;
    for (int i = 1; i <= 30 && touched_at < 0; ++i) {
        step();
        if (tile->state() == ErasingTile::State::TOUCHED) touched_at = i;
    }
    ASSERT_GT(touched_at, 0);
    EXPECT_TRUE(tile->is_warning());
    EXPECT_EQ(played("erase_tell"), 3u);
    EXPECT_EQ(tile->collision_layer(), layers::SOLID_WORLD);

    struct Expect {
        double after;  // seconds after the touch
        ErasingTile::State state;
        bool solid;
    } timeline[] = {
        {0.30, ErasingTile::State::TOUCHED, true}, {0.40, ErasingTile::State::ERASING, true},
        {0.55, ErasingTile::State::GONE, false},   {3.40, ErasingTile::State::GONE, false},
        {3.60, ErasingTile::State::SOLID, true},
    };
    double elapsed = 0.0;
    for (const Expect& e : timeline) {
        seconds(e.after - elapsed);
        elapsed = e.after;
        EXPECT_EQ(tile->state(), e.state) << e.after;
        EXPECT_EQ(tile->is_solid(), e.solid) << e.after;
        EXPECT_EQ(tile->collision_layer(), e.solid ? layers::SOLID_WORLD : 0u) << e.after;
        EXPECT_EQ(tile->fill()->is_visible(), e.solid) << e.after;
        if (e.state == ErasingTile::State::GONE) {
            EXPECT_FALSE(tile->is_warning());
        }
    }
    // The hero went through the hole and on down out of the room.
    EXPECT_GT(hero->global_position().y, 200.0f);
    // Only the hero's touches sounded; the watcher does not sound erasing floor.
    EXPECT_EQ(level_services->sounds, (std::vector<std::string>(3, "erase_tell")));
}

TEST_F(ErasingTileTest, AJumpAwayStillCrumblesAndAHeroInsideKeepsTheHoleOpen) {
    build("##xxx###");
    drop_hero_at(56);
    while (tile->state() == ErasingTile::State::SOLID) step();
    // Off and away at once, well within the tremble.
    hero->falls = false;
    hero->place_at(Vec2{56, 0});
    seconds(0.5);
    EXPECT_EQ(tile->state(), ErasingTile::State::GONE);

    // Standing in the tile's square when the repaint is due: it waits for the hero to leave.
    hero->place_at(Vec2{56, 80});
    seconds(4.0);
    EXPECT_EQ(tile->state(), ErasingTile::State::GONE);
    hero->place_at(Vec2{120, 40});
    step();
    EXPECT_EQ(tile->state(), ErasingTile::State::SOLID);
}

TEST_F(ErasingTileTest, BrushingItByTwoPixelsLeavesItAlone) {
    struct Case {
        float overlap;
        bool sets_off;
    } cases[] = {{2.0f, false}, {3.0f, true}};
    build("###x####");
    for (const Case& c : cases) {
        // The hero stands mostly on the solid floor right of the tile.
        drop_hero_at(64.0f - c.overlap + 12.0f);
        seconds(0.3);
        EXPECT_TRUE(hero->is_on_floor()) << c.overlap;
        EXPECT_EQ(tile->state() != ErasingTile::State::SOLID, c.sets_off) << c.overlap;
    }
}

TEST_F(TimedHazardsTest, ConstructionLinesHoldForTwoSecondsWarnAtTheEndAndDropTheHero) {
    // Two runs in row 4: the second runs one second ahead in its cycle.
    LevelRoom* room = add_room(grid(12, 8, {{{1, 4}, 'l'}, {{2, 4}, 'l'}, {{3, 4}, 'l'}, {{8, 4}, 'l'}}));
    auto* watcher = world->add<TelegraphAudio>();
    watcher->set_player(hero);
    watcher->services = level_services;
    auto* a = dynamic_cast<ConstructionLine*>(room->lines.at(0).get());
    auto* b = dynamic_cast<ConstructionLine*>(room->lines.at(1).get());
    EXPECT_TRUE(a->body_solid());  // solid from the start, before any step
    // The hero lands on the first line (its top at y 69).
    hero->place_at(Vec2{40, 69.0f - 20.0f - 4.0f});

    std::vector<double> a_off, b_off, a_warn;
    bool a_solid = true, b_solid = b->body_solid(), a_warning = false;
    double fell_at = -1.0;
    for (int i = 1; i <= 240; ++i) {
        step();
        const double t = i * STEP;
        if (a_solid && !a->body_solid()) a_off.push_back(t);
        if (b_solid && !b->body_solid()) b_off.push_back(t);
        if (a->is_warning() && !a_warning) a_warn.push_back(t);
        if (a->is_warning()) {
            // Its blink thins the line but never takes it away.
            DrawList list;
            Canvas canvas(list);
            a->draw(canvas);
            EXPECT_FALSE(list.vertices.empty()) << t;
        }
        a_solid = a->body_solid(), b_solid = b->body_solid(), a_warning = a->is_warning();
        EXPECT_EQ(a->collision_layer(), a->body_solid() ? layers::SOLID_WORLD : 0u);
        if (t < 1.9) {
            EXPECT_NEAR(hero->global_position().y, 49.0f, 0.01f) << t;  // standing on it
        }
        if (fell_at < 0 && hero->global_position().y > 52.0f) fell_at = t;
    }
    ASSERT_EQ(a_off.size(), 1u);
    EXPECT_NEAR(a_off[0], 2.0, STEP + 1e-6);
    ASSERT_EQ(b_off.size(), 1u);
    EXPECT_NEAR(b_off[0], 1.0, STEP + 1e-6);
    ASSERT_EQ(a_warn.size(), 1u);
    EXPECT_NEAR(a_warn[0], 1.5, STEP + 1e-6);
    EXPECT_NEAR(fell_at, 2.0, 2 * STEP + 1e-6);
    // One warning sound per line in these four seconds: b at 0.5 s, a at 1.5 s.
    EXPECT_EQ(played("warning_bubble"), 2u);
}

}  // namespace
}  // namespace kelvo
