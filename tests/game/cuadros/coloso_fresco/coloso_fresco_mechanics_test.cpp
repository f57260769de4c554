// The fresco rooms' own pieces: scaffold planks that fall with their neighbours and come back once
// the hero is clear, fresco walls that only the spatula breaks, and the lime-tempera varnish node
// the room builder and the sketch put on the hero.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/cuadros/coloso_fresco/mechanics/andamio.h"
#include "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal.h"
#include "game/cuadros/coloso_fresco/mechanics/coloso_fresco_rooms.h"
#include "game/cuadros/coloso_fresco/mechanics/muro_fresco.h"
#include "game/enemies/splash.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/ambient/background_look.h"
#include "game/levels/telegraph_audio.h"
#include "game/records/grade_preset.h"
#include "game/records/pigments.h"
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using PState = Andamio::State;

// Planks and walls are fetched by the name the room gives them, built from column and row, so
// tests can speak of cells and a broken wall shows up as a null lookup.
class ColosoFrescoMechanics : public FrescoTest {
protected:
    // Drops the hero from above onto whatever lies under x until it stands.
    void land_at(float x, float from_y) {
        // Moves the hero alone, without a step of the level, so the planks' reaction can be
        // observed from the following `step` on. The downward velocity is set anew for each move,
        // and 120 moves is the limit if there is nothing to land on.
        hero->place_at(Vec2{x, from_y});
        for (int i = 0; i < 120 && !hero->is_on_floor(); ++i) {
            hero->set_velocity(Vec2{0.0f, 240.0f});
            hero->move_and_slide(DT);
        }
    }
    Andamio* plank(LevelRoom& room, int col, int row) {
        return dynamic_cast<Andamio*>(room.find_child("Andamio_" + std::to_string(col) + "_" + std::to_string(row), false));
    }
    MuroFresco* wall(LevelRoom& room, int col, int row) {
        return dynamic_cast<MuroFresco*>(room.find_child("MuroFresco_" + std::to_string(col) + "_" + std::to_string(row), false));
    }
    // The damage is the same for each kind, so a different answer from a wall can come only from
    // the kind.
    static HitInfo kind_hit(const char* kind) {
        HitInfo h;
        h.kind = kind;
        h.damage = 2;
        return h;
    }
};

TEST_F(ColosoFrescoMechanics, StandingOnAPlankTakesItsTwoNeighboursAlongAndOnlyItCreaks) {
    LevelRoom* room =
        add_fresco_room(grid(20, 12, 10, {{{6, 6}, 'n'}, {{7, 6}, 'n'}, {{8, 6}, 'n'}, {{9, 6}, 'n'}, {{10, 6}, 'n'}}));
    std::vector<Andamio*> row;
    for (int c = 6; c <= 10; ++c) row.push_back(plank(*room, c, 6));
    for (Andamio* p : row) ASSERT_TRUE(p);
    // Over the middle plank, and no more than 2 px over the one on its left (the hero is wider than a
    // plank, so it always reaches over a neighbour).
    land_at(8.0f * TILE + 10.0f, 3.0f * TILE);
    ASSERT_TRUE(hero->is_on_floor());
    EXPECT_FLOAT_EQ(hero->box().bottom(), 6.0f * TILE);
    step();
    // The middle plank passes the touch to one neighbour on each side and no further, so the two
    // outer ones stay solid. A spreading chain would show up here as a touched plank 6 or 10.
    const std::vector<PState> touched{PState::SOLID, PState::TOUCHED, PState::TOUCHED, PState::TOUCHED, PState::SOLID};
    for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i]->state(), touched[i]) << i;
    EXPECT_EQ(count("sfx erase_tell"), 1u);
    for (Andamio* p : row) EXPECT_TRUE(room->is_solid_px(p->global_position()));
    // The fall has two parts: after about 0.36 s the plank is collapsing but still holds the hero,
    // and 0.15 s later it is gone and its cell is no longer solid.
    seconds(0.36);
    EXPECT_EQ(row[2]->state(), PState::COLLAPSING);
    EXPECT_TRUE(room->is_solid_px(row[2]->global_position()));
    seconds(0.15);
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(row[i]->state(), PState::GONE) << i;
        EXPECT_FALSE(room->is_solid_px(row[i]->global_position()));
    }
    EXPECT_EQ(row[0]->state(), PState::SOLID);
    EXPECT_EQ(row[4]->state(), PState::SOLID);
    // Still one creak after three planks have fallen: the neighbours make no sound of their own.
    EXPECT_EQ(count("sfx erase_tell"), 1u);
}

TEST_F(ColosoFrescoMechanics, ANeighbourAlreadyOnItsWayIsNotRestarted) {
    LevelRoom* room = add_fresco_room(grid(20, 12, 10, {{{6, 6}, 'n'}, {{7, 6}, 'n'}, {{8, 6}, 'n'}}));
    Andamio* left = plank(*room, 6, 6);
    Andamio* mid = plank(*room, 7, 6);
    Andamio* right = plank(*room, 8, 6);
    // With false the touch stays on this plank. Were it passed on, the middle one would be gone by
    // the time it is touched below.
    left->touch(false);
    seconds(0.4);  // collapsing
    ASSERT_EQ(left->state(), PState::COLLAPSING);
    right->touch(false);
    // The left plank is now 0.6 s into its fall and gone, the right one 0.2 s in and still
    // touched, which gives the middle plank two neighbours in different stages.
    seconds(0.2);
    const float right_time = right->state_time();
    mid->touch(true);
    EXPECT_EQ(left->state(), PState::GONE);
    EXPECT_EQ(right->state(), PState::TOUCHED);
    // A restart would have set the time back to zero, so an unchanged time shows the neighbour was
    // left alone.
    EXPECT_FLOAT_EQ(right->state_time(), right_time);
    EXPECT_EQ(mid->state(), PState::TOUCHED);
}

TEST_F(ColosoFrescoMechanics, AGonePlankWaitsForTheHeroToStepClear) {
    LevelRoom* room = add_fresco_room(grid(20, 12, 10, {{{8, 9}, 'n'}}));
    Andamio* p = plank(*room, 8, 9);
    ASSERT_TRUE(p);
    p->touch();
    seconds(0.55);
    ASSERT_EQ(p->state(), PState::GONE);
    // The hero stands on the floor right where the plank's board comes back.
    land_at(8.5f * TILE, 7.0f * TILE);
    ASSERT_TRUE(hero->box().intersects(p->plank_rect()));
    // A plank with nobody in its way is back within 2.55 s, as the end of this test shows, so
    // after 3 s it is the hero's body alone that holds it off.
    seconds(3.0);
    EXPECT_EQ(p->state(), PState::GONE);
    hero->place_at(Vec2{2.0f * TILE, hero->global_position().y});
    // The return time has already run out, so one step with the board's place free is enough.
    step();
    EXPECT_EQ(p->state(), PState::SOLID);
    EXPECT_EQ(p->collision_layer(), layers::SOLID_WORLD);

    // Feet that only touch the board's top edge do not hold it off.
    p->touch();
    seconds(0.55);
    ASSERT_EQ(p->state(), PState::GONE);
    // The centre is put half a hero's height above the board's top, which makes the bottom of the
    // box equal to that edge: touching, but with no overlap.
    hero->place_at(Vec2{8.5f * TILE, p->plank_rect().top() - LevelHero::SIZE.y / 2.0f});
    seconds(2.55);
    EXPECT_EQ(p->state(), PState::SOLID);
}

TEST_F(ColosoFrescoMechanics, TheTelegraphWatcherSoundsAPlankThatGivesWay) {
    LevelRoom* room = add_fresco_room(grid(20, 12, 10, {{{8, 6}, 'n'}}));
    auto* watcher = world->add<TelegraphAudio>();
    watcher->services = services;
    watcher->set_player(hero);
    // The hero stands well away from the plank, so the direct `touch` below is what sets it off.
    hero->place_at(Vec2{2.0f * TILE, 8.0f * TILE});
    // The watcher first sees the plank at rest, which proves that a solid plank gives no warning
    // sound.
    step(2);
    EXPECT_EQ(count("sfx warning_bubble"), 0u);
    plank(*room, 8, 6)->touch();
    step(2);
    EXPECT_EQ(count("sfx warning_bubble"), 1u);
    // Two separate sounds come from one touch: the plank's own creak and the watcher's warning.
    EXPECT_EQ(count("sfx erase_tell"), 1u);
}

TEST_F(ColosoFrescoMechanics, ThePlankIsOneWayAndCountsAsUnsafeGround) {
    LevelRoom* room = add_fresco_room(grid(20, 14, 12, {{{8, 6}, 'n'}}));
    Andamio* p = plank(*room, 8, 6);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->is_in_group(LevelHero::UNSAFE_FLOOR_GROUP));
    EXPECT_TRUE(p->is_in_group(Telegraphed::GROUP));
    EXPECT_TRUE(p->is_one_way());
    // `s` names the state the plank should be in for the pass, and the lines at the end of the
    // body move it on to the next: a touch after the first pass, 0.36 s after the second.
    for (PState s : {PState::SOLID, PState::TOUCHED, PState::COLLAPSING}) {
        SCOPED_TRACE(static_cast<int>(s));
        // From under the plank, moving up: it passes through the board.
        hero->place_at(Vec2{8.5f * TILE, 8.0f * TILE});
        for (int i = 0; i < 30; ++i) {
            // At 60 moves a second this is 4 px a move, 120 px in all: from y 128 to about 8, well
            // past the plank's top at 96. A blocked hero would stay below it.
            hero->set_velocity(Vec2{0.0f, -240.0f});
            hero->move_and_slide(DT);
        }
        EXPECT_LT(hero->box().bottom(), 6.0f * TILE);
        if (s == PState::SOLID) p->touch(false);
        if (s == PState::TOUCHED) seconds(0.36);
    }
}

TEST_F(ColosoFrescoMechanics, OneMeleeSwingBreaksTheWallStruckAndItsStraightNeighbours) {
    // A full 3 by 3 block, so the struck centre has both straight and diagonal neighbours and the
    // test can tell a cross from a square.
    std::initializer_list<std::pair<Cell, char>> block{{{5, 5}, 'w'}, {{6, 5}, 'w'}, {{7, 5}, 'w'}, {{5, 6}, 'w'}, {{6, 6}, 'w'},
                                                       {{7, 6}, 'w'}, {{5, 7}, 'w'}, {{6, 7}, 'w'}, {{7, 7}, 'w'}};
    LevelRoom* room = add_fresco_room(grid(16, 12, 10, block));
    MuroFresco* centre = wall(*room, 6, 6);
    ASSERT_TRUE(centre);
    EXPECT_TRUE(centre->is_in_group(MuroFresco::TARGETS_GROUP));
    EXPECT_EQ(centre->collision_layer(), layers::SOLID_WORLD | layers::SHOOTABLE);
    ASSERT_TRUE(centre->fill());
    EXPECT_TRUE(room->is_solid_px(centre->global_position()));
    // Counted beforehand so that the check below measures the increase: one splash for the whole
    // swing, not one for each of the five walls.
    const size_t splashes = children_of<Splash>(*room);
    EXPECT_TRUE(centre->take_hit(kind_hit("melee")));
    EXPECT_FALSE(room->is_solid_px(centre->global_position()));  // at once, before the end of the frame
    step();
    for (Cell c : {Cell{6, 6}, Cell{5, 6}, Cell{7, 6}, Cell{6, 5}, Cell{6, 7}}) {
        EXPECT_FALSE(wall(*room, c.col, c.row)) << c.col << "," << c.row;
        // The wall node no longer exists to ask for its position, so the cell's centre is worked
        // out: column 5, row 6 gives x 88, y 104.
        EXPECT_FALSE(room->is_solid_px(room->position() + Vec2{(c.col + 0.5f) * TILE, (c.row + 0.5f) * TILE}));
    }
    for (Cell c : {Cell{5, 5}, Cell{7, 5}, Cell{5, 7}, Cell{7, 7}})
        EXPECT_TRUE(wall(*room, c.col, c.row)) << c.col << "," << c.row;
    EXPECT_EQ(count("sfx erase"), 1u);
    EXPECT_EQ(children_of<Splash>(*room), splashes + 1);

    // A corner breaks with what is left beside it: nothing, here.
    MuroFresco* corner = wall(*room, 5, 5);
    EXPECT_TRUE(corner->take_hit(kind_hit("melee")));
    step();
    EXPECT_FALSE(wall(*room, 5, 5));
    // Column 7 was not beside the corner but two cells away, with the broken one between them, so
    // the swing does not reach across the gap.
    EXPECT_TRUE(wall(*room, 7, 5));
}

TEST_F(ColosoFrescoMechanics, AWallRefusesEveryHitButTheSwing) {
    LevelRoom* room = add_fresco_room(grid(16, 12, 10, {{{6, 6}, 'w'}}));
    MuroFresco* w = wall(*room, 6, 6);
    ASSERT_TRUE(w);
    for (const char* kind : {"drop", "shot1", "shot2", "stomp", "revoque", "lavado", "trazo", "pigment", "wave"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(w->take_hit(kind_hit(kind)));
        EXPECT_TRUE(w->alive());
        EXPECT_TRUE(room->is_solid_px(w->global_position()));
    }
    // Destroyed nodes may leave the tree only at the end of a frame, so the wall is looked up
    // again after one.
    step();
    EXPECT_TRUE(wall(*room, 6, 6));
    EXPECT_EQ(count("sfx erase"), 0u);
}

TEST_F(ColosoFrescoMechanics, EveryRoomOfThePaintingPutsExactlyOneVarnishNodeOnTheHero) {
    auto def = game->cuadros().get_def("coloso_fresco");
    ASSERT_TRUE(def);
    ASSERT_EQ(def->rooms.size(), 9u);
    // The rooms are set side by side with 64 px between them and stay in the level together, so
    // each builder meets a hero that may already carry the node.
    float x = 0.0f;
    for (const std::string& path : def->rooms) {
        RoomRows rows = LevelBuilder::read_rows(std::string(KELVO_SOURCE_ROOT) + "/" + path);
        ASSERT_FALSE(rows.empty()) << path;
        LevelRoom* room = add_fresco_room(rows, x);
        x += room->width_px() + 64.0f;
    }
    // And a room with neither planks nor walls.
    add_fresco_room(grid(16, 12, 10, {}), x);
    // The children are counted one by one because a lookup by name would be satisfied by the first
    // node and hide a second.
    size_t nodes = 0;
    for (const auto& c : hero->children()) nodes += dynamic_cast<BarnizTempleCal*>(c.get()) ? 1 : 0;
    EXPECT_EQ(nodes, 1u);
    EXPECT_TRUE(hero->find_child(BocetoColoso::EFFECT_NAME, false));
}

TEST_F(ColosoFrescoMechanics, ARescuedColosoSketchGrantsTheTemperAndEnsuresTheNode) {
    auto sketch = std::make_unique<BocetoColoso>();
    sketch->player = WeakRef<LevelHero>(hero);
    sketch->services = services;
    // A wrong id is planted so that the check after the first step proves entry overwrites it.
    sketch->barniz_id = "otro";  // set again on entering the level
    BocetoColoso* s = world->add_child(std::move(sketch));
    step();
    EXPECT_EQ(s->barniz_id, BocetoColoso::TEMPLE_BARNIZ);
    EXPECT_EQ(s->id, BocetoColoso::SKETCH_ID);
    ASSERT_TRUE(hero->find_child(BocetoColoso::EFFECT_NAME, false));
    // Entry has already put the node on the hero. It is taken off so that the one found after
    // `rescue` must have been made by the rescue.
    hero->find_child(BocetoColoso::EFFECT_NAME, false)->free_now();
    ASSERT_FALSE(hero->find_child(BocetoColoso::EFFECT_NAME, false));
    s->rescue();
    EXPECT_NE(std::find(services->calls.begin(), services->calls.end(), "grant_barniz temple_cal"), services->calls.end());
    EXPECT_TRUE(hero->find_child(BocetoColoso::EFFECT_NAME, false));
    // Asking again gives back the node already there instead of adding another, and a null hero
    // gives null.
    EXPECT_EQ(BocetoColoso::ensure_effect_on(hero), hero->find_child(BocetoColoso::EFFECT_NAME, false));
    EXPECT_EQ(BocetoColoso::ensure_effect_on(nullptr), nullptr);
}

TEST_F(ColosoFrescoMechanics, TheSketchSideIsRegisteredUnderItsOwnId) {
    EXPECT_TRUE(classes.has_factory(BocetoColoso::SKETCH_CLASS_ID));
    auto made = classes.create(BocetoColoso::SKETCH_CLASS_ID);
    EXPECT_TRUE(dynamic_cast<BocetoColoso*>(made.get()));
    // The sketch is created under its own class id, while the room builder hangs on the painting's
    // class id; both must be registered for rooms and sketch to work.
    EXPECT_TRUE((classes.hook<void(LevelRoom&)>(BocetoColoso::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK)));
}

TEST_F(ColosoFrescoMechanics, ThePaintingsRecordNamesItsOwnCodeAndSharedLooksOnly) {
    auto def = game->cuadros().get_def("coloso_fresco");
    ASSERT_TRUE(def);
    // These are the characters that the rooms above use for planks and fresco walls.
    EXPECT_EQ(def->extra_markers, (std::vector<std::string>{"n", "w"}));
    EXPECT_EQ(def->enemy_spec("Z")->anchor, "ceiling");
    EXPECT_EQ(def->enemy_spec("X")->anchor, "floor");
    EXPECT_EQ(def->enemy_spec("+")->anchor, "center");
    const auto pigment = game->pigments().get_def(def->pigment_id);
    ASSERT_TRUE(pigment);
    EXPECT_EQ(pigment->paint_cost, 3);
    EXPECT_EQ(pigment->icon_shape, "shield");
    EXPECT_TRUE(classes.has_factory(pigment->weapon_script));
    // Must exist before the looks are read: bad values there are reported as log warnings, and the
    // count at the end covers what was logged since this line.
    LogCapture logs;
    const auto look = BackgroundLook::from_value(def->background_look, "coloso_fresco");
    ASSERT_TRUE(look);
    for (const std::string& effect : look->ambient_effects) EXPECT_TRUE(AmbientFactory::is_registry_name(effect)) << effect;
    // The result is dropped on purpose, as the reading is done for the warnings it might log.
    GradePreset::from_value(def->grade, "coloso_fresco");
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();
}

}  // namespace
}  // namespace kelvo::test
