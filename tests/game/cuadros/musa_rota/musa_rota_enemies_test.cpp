// The cathedral's guards: the gargoyle's shield and its pacing, the candle's lob and hop, the glass
// sprite's swoop through where the hero stood, and what reduced motion leaves still.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite2d.h"
#include "game/core/draw_order.h"
#include "game/cuadros/musa_rota/enemies/gargolin.h"
#include "game/cuadros/musa_rota/enemies/velon.h"
#include "game/cuadros/musa_rota/enemies/vitralito.h"
#include "game/fx/decor/aureole.h"
#include "game/levels/exit_marker.h"
#include "tests/game/cuadros/musa_rota/musa_rota_fixture.h"

namespace kelvo::test {
namespace {

class MusaRotaEnemies : public MusaTest {
protected:
    // A room 40 by 14 with its floor on row 12 and `cells` put last.
    LevelRoom* add_floor_room(std::initializer_list<std::pair<Cell, char>> cells) {
        return add_musa_room(grid(40, 14, 12, cells));
    }
    // A hit whose source is a node at `from` travelling in `direction`.
    HitInfo hit_from(Node2D* source, float direction) {
        HitInfo h = hit(1);
        h.source = WeakRef<Node>(source);
        h.direction = direction;
        return h;
    }
};

TEST_F(MusaRotaEnemies, TheGargoyleTurnsAwayHitsFromInFrontOnlyAndChimesWhenItDoes) {
    LevelRoom* room = add_floor_room({{{20, 11}, 'd'}});
    Gargolin* g = first<Gargolin>(*room);
    ASSERT_TRUE(g);
    step();
    auto* source = world->add<Node2D>("Fuente");
    struct Case {
        const char* name;
        int facing;
        Vec2 offset;  // of the source from the gargoyle's centre
        float direction;
        bool source_set;
        bool blocked;
    };
    const float h = g->size.y;
    const Case cases[] = {
        {"a hero in front", -1, Vec2{-60.0f, 0.0f}, 1.0f, true, true},
        {"a hero behind", -1, Vec2{60.0f, 0.0f}, -1.0f, true, false},
        {"a hero in front while it walks right", 1, Vec2{60.0f, 0.0f}, -1.0f, true, true},
        {"a hero in front but high above", -1, Vec2{-60.0f, -0.41f * h}, 1.0f, true, false},
        {"a hero in front, not quite high enough", -1, Vec2{-60.0f, -0.39f * h}, 1.0f, true, true},
        {"a source on its centre: a hit against its facing", -1, Vec2{1.5f, 0.0f}, 1.0f, true, true},
        {"a source on its centre: a hit along its facing", -1, Vec2{1.5f, 0.0f}, -1.0f, true, false},
        {"no source: the direction decides", -1, Vec2{}, 1.0f, false, true},
        {"no source nor direction", -1, Vec2{}, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g->dir = c.facing;
        source->set_global_position(g->global_position() + c.offset);
        const HitInfo hit = c.source_set ? hit_from(source, c.direction) : [&] {
            HitInfo bare = MusaTest::hit(1);
            bare.direction = c.direction;
            return bare;
        }();
        const int before = g->health;
        const size_t chimes = count("sfx wall_kick");
        EXPECT_EQ(g->is_front_blocked(hit), c.blocked);
        EXPECT_EQ(g->take_hit(hit), !c.blocked);
        EXPECT_EQ(g->health, c.blocked ? before : before - 1);
        EXPECT_EQ(count("sfx wall_kick"), chimes + (c.blocked ? 1u : 0u));
        if (c.blocked) EXPECT_FLOAT_EQ(g->block_flash(), Gargolin::BLOCK_FLASH);
        g->health = g->max_health;
    }
}

TEST_F(MusaRotaEnemies, TheGargoylePacesItsLedgeTurningAtTheEdgeWithoutAStep) {
    // A ledge of columns 10 to 19 on row 8; the gargoyle starts on it walking left.
    RoomRows rows = grid(40, 14, 12, {{{15, 7}, 'd'}});
    for (int col = 10; col <= 19; ++col) rows[8][static_cast<size_t>(col)] = '#';
    LevelRoom* room = add_musa_room(rows);
    Gargolin* g = first<Gargolin>(*room);
    ASSERT_TRUE(g);
    float left = 1e9f, right = -1e9f;
    int turns = 0, dir = g->dir;
    for (int i = 0; i < 60 * 12; ++i) {
        step();
        left = std::min(left, g->global_position().x);
        right = std::max(right, g->global_position().x);
        if (g->dir != dir) ++turns, dir = g->dir;
    }
    EXPECT_GE(turns, 2);
    EXPECT_GE(left, 10.0f * TILE + g->size.x / 2.0f - 2.5f);
    EXPECT_LE(right, 20.0f * TILE - g->size.x / 2.0f + 2.5f);
    // Without a solid test it walks straight on.
    g->solid_probe = nullptr;
    const float x = g->global_position().x;
    const int d = g->dir;
    seconds(1.0);
    EXPECT_NEAR(g->global_position().x, x + static_cast<float>(d) * g->data->speed, 1.0f);
}

TEST_F(MusaRotaEnemies, TheWaxLeavesUpwardAndLandsOnItsTargetUnlessItsReachOrRiseIsClamped) {
    struct Case {
        const char* name;
        Vec2 to;  // the target, from the wax's origin
        Vec2 vel;
    };
    const float t = Velon::WAX_FLIGHT;
    const float lift = 0.5f * VelonWax::GRAVITY * t * t;
    const Case cases[] = {
        {"a near target at the same height", Vec2{72.0f, 0.0f}, Vec2{100.0f, -lift / t}},
        {"beyond 144 px falls short", Vec2{-300.0f, 0.0f}, Vec2{-144.0f / t, -lift / t}},
        {"far below still leaves upward", Vec2{40.0f, 400.0f}, Vec2{40.0f / t, -110.0f}},
        {"far above is held to the fastest rise", Vec2{40.0f, -300.0f}, Vec2{40.0f / t, -320.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 v = Velon::launch_velocity(Vec2{100.0f, 100.0f}, Vec2{100.0f, 100.0f} + c.to);
        EXPECT_NEAR(v.x, c.vel.x, 1e-3f);
        EXPECT_NEAR(v.y, c.vel.y, 1e-3f);
    }
}

TEST_F(MusaRotaEnemies, TheCandleLobsAtAHeroInReachAndOnlyHopsTowardOneFarAbove) {
    struct Case {
        const char* name;
        Vec2 hero_from_candle;
        bool lobs;
    };
    const Case cases[] = {{"level with it, in reach", Vec2{-80.0f, 0.0f}, true},
                          {"113 px above", Vec2{-80.0f, -113.0f}, false},
                          {"113 px below", Vec2{-80.0f, 113.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRoom* room = add_floor_room({{{20, 11}, 'y'}});
        Velon* v = first<Velon>(*room);
        ASSERT_TRUE(v);
        step();
        hero->place_at(v->global_position() + c.hero_from_candle);
        bool warned = false, hopped = false;
        for (int i = 0; i < 90; ++i) {
            step();
            warned = warned || v->is_warning();
            hopped = hopped || v->state == Velon::State::HOP;
        }
        EXPECT_EQ(warned, c.lobs);
        EXPECT_EQ(hopped, !c.lobs);
        EXPECT_EQ(v->facing, -1);
        room->queue_free();
        step();
    }
    // The blob it fires flies from its head along the chosen arc and breaks on the hero.
    LevelRoom* room = add_floor_room({{{20, 11}, 'y'}});
    Velon* v = first<Velon>(*room);
    step();
    hero->place_at(v->global_position() + Vec2{-80.0f, -8.0f});
    hero->hurts.clear();
    seconds(0.6 + v->warning_time + 0.05);
    ASSERT_EQ(all<VelonWax>(*room).size(), 1u);
    EXPECT_TRUE(all<VelonWax>(*room).front()->is_in_group("enemy_drops"));
    seconds(1.0);
    EXPECT_EQ(hero->hurts.size(), 1u);
    EXPECT_TRUE(all<VelonWax>(*room).empty());
}

TEST_F(MusaRotaEnemies, ACandleThatFallsIntoAPitDies) {
    // A hop that carries it off its ground: nothing under it, it falls on until 480 px below where
    // it entered, and dies there with its usual splash.
    LevelRoom* room = add_musa_room(grid(40, 60, -1, {{{20, 11}, 'y'}}));
    Velon* v = first<Velon>(*room);
    ASSERT_TRUE(v);
    WeakRef<Velon> ref(v);
    step();
    const float start = v->global_position().y;
    v->state = Velon::State::HOP;
    v->hop_vel = Vec2{};
    float lowest = start;
    for (int i = 0; i < 60 * 5 && ref; ++i) {
        lowest = std::max(lowest, ref->global_position().y);
        step();
    }
    EXPECT_FALSE(ref);
    EXPECT_GT(lowest, start + 470.0f);
    EXPECT_EQ(count("sfx enemy_die"), 1u);
}

TEST_F(MusaRotaEnemies, TheGlassSpriteSwoopsThroughWhereTheHeroStoodAndStopsShortOfWalls) {
    struct Case {
        const char* name;
        int wall_col;  // a wall from row 0 to the floor, or none
        bool clipped;
    };
    const Case cases[] = {{"in the open", -1, false}, {"a wall past the hero", 13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = grid(40, 14, 12, {{{20, 4}, 'V'}});
        if (c.wall_col >= 0)
            for (int row = 0; row < 12; ++row) rows[static_cast<size_t>(row)][static_cast<size_t>(c.wall_col)] = '#';
        LevelRoom* room = add_musa_room(rows);
        Vitralito* v = first<Vitralito>(*room);
        ASSERT_TRUE(v);
        step();
        const Vec2 stood = v->global_position() + Vec2{-70.0f, 100.0f};
        hero->place_at(stood);
        for (int i = 0; i < 120 && !v->is_warning(); ++i) step();
        ASSERT_TRUE(v->is_warning());
        EXPECT_EQ(v->target, stood);
        EXPECT_NEAR((v->curve_at(0.5f) - stood).length(), 0.0f, 1e-3f);
        // Overshooting by 0.65 of the way, at most 96 px, and no lower than 24 px over the target.
        const Vec2 aimed{stood.x - std::min(96.0f, 0.65f * 70.0f), std::min(v->curve_start.y, stood.y - 24.0f)};
        if (c.clipped) {
            EXPECT_GT(v->curve_end.x, aimed.x);
            EXPECT_GE(v->curve_end.x, (c.wall_col + 1) * TILE);
        } else {
            EXPECT_NEAR((v->curve_end - aimed).length(), 0.0f, 1e-3f);
        }
        // The hero moves off; the swoop still passes where it stood.
        hero->place_at(Vec2{-1000.0f, -1000.0f});
        float nearest = 1e9f;
        for (int i = 0; i < 120 && v->state != Vitralito::State::RETURN; ++i) {
            step();
            nearest = std::min(nearest, (v->global_position() - stood).length());
        }
        EXPECT_LT(nearest, 6.0f);
        for (int i = 0; i < 120 && v->state != Vitralito::State::HOVER; ++i) step();
        EXPECT_EQ(v->state, Vitralito::State::HOVER);
        room->queue_free();
        step();
    }
}

TEST_F(MusaRotaEnemies, ASwoopThatMeetsGroundMidwayTurnsBackAtOnce) {
    // A pillar under the curve's middle: the straight line to the end is clear, the curve is not.
    RoomRows rows = grid(40, 14, 12, {{{20, 4}, 'V'}});
    LevelRoom* room = add_musa_room(rows);
    Vitralito* v = first<Vitralito>(*room);
    step();
    hero->place_at(v->global_position() + Vec2{-60.0f, 100.0f});
    for (int i = 0; i < 120 && !v->is_warning(); ++i) step();
    ASSERT_TRUE(v->is_warning());
    const Cell pillar = room->cell_of_px(v->curve_at(0.3f));
    room->rows[static_cast<size_t>(pillar.row)][static_cast<size_t>(pillar.col)] = '#';
    v->solid_probe = [room, pillar](Vec2 p) { return room->cell_of_px(p) == pillar || room->is_solid_px(p); };
    for (int i = 0; i < 120 && v->state != Vitralito::State::RETURN; ++i) step();
    EXPECT_EQ(v->state, Vitralito::State::RETURN);
    EXPECT_NE(room->cell_of_px(v->global_position()), pillar);
    EXPECT_GT((v->global_position() - v->curve_end).length(), 16.0f);
}

TEST_F(MusaRotaEnemies, UnderReducedMotionTheGargoyleAndTheHoveringSpriteHoldStill) {
    services->reduced = true;
    LevelRoom* room = add_floor_room({{{10, 11}, 'd'}, {{30, 4}, 'V'}});
    Gargolin* g = first<Gargolin>(*room);
    Vitralito* v = first<Vitralito>(*room);
    ASSERT_TRUE(g && v);
    step();
    const Vec2 post = v->global_position();
    for (int i = 0; i < 60; ++i) {
        step();
        ASSERT_TRUE(g->sprite);
        EXPECT_FLOAT_EQ(g->sprite->position().y, g->size.y / 2.0f);
        EXPECT_EQ(v->global_position(), post);
    }
}

TEST_F(MusaRotaEnemies, TheWindowLightGathersBehindEachFoeAndFindAndGoesWithIt) {
    // A bat in the air, a gargoyle and a candle on the floor, a life drop, a checkpoint and a way out.
    LevelRoom* room =
        add_floor_room({{{6, 6}, 'V'}, {{12, 11}, 'd'}, {{18, 11}, 'y'}, {{24, 11}, 'h'}, {{30, 11}, 'C'}, {{39, 11}, 'E'}});
    std::vector<Aureole*> glows = all<Aureole>(*room);
    auto glow_of = [&glows](const Node* target) -> Aureole* {
        Aureole* found = nullptr;
        for (Aureole* g : glows)
            if (g->target.get() == target) {
                EXPECT_EQ(found, nullptr) << "two lights behind " << target->name();
                found = g;
            }
        return found;
    };
    std::vector<const Node*> lit;
    for (const WeakRef<Node>& e : room->enemies) lit.push_back(e.get());
    lit.push_back(room->life_drops.at(0).get());
    lit.push_back(room->checkpoints.at(0).get());
    const std::vector<ExitMarker*> markers = all<ExitMarker>(*room);
    ASSERT_EQ(markers.size(), 1u);
    lit.push_back(markers[0]);
    ASSERT_EQ(lit.size(), 6u);
    EXPECT_EQ(glows.size(), lit.size()) << "a light behind anything else (the hero is his own)";
    for (const Node* n : lit) {
        SCOPED_TRACE(n->name());
        Aureole* g = glow_of(n);
        ASSERT_NE(g, nullptr);
        // Under the terrain and what it lights, never over it.
        EXPECT_EQ(g->z_index(), draw_order::world::GLOW);
    }
    // The way out's light stands at its opening, not at the room's corner where its marker stands.
    tree.step_frame(DT);
    const Rect2 opening = markers[0]->opening();
    EXPECT_TRUE(opening.has_point(glow_of(markers[0])->global_position() - room->global_position()));

    // The bat's light reaches the crosses it spreads at its wingtips, farther than a find's.
    Node* bat = nullptr;
    for (const WeakRef<Node>& e : room->enemies)
        if (dynamic_cast<Vitralito*>(e.get())) bat = e.get();
    ASSERT_NE(bat, nullptr);
    EXPECT_GT(glow_of(bat)->radius, glow_of(room->life_drops.at(0).get())->radius);

    // A foe's light goes with it.
    WeakRef<Aureole> bat_light(glow_of(bat));
    dynamic_cast<EnemyBase*>(bat)->die();
    tree.step_frame(DT);
    tree.step_frame(DT);
    EXPECT_EQ(bat_light.get(), nullptr);
}

}  // namespace
}  // namespace kelvo::test
