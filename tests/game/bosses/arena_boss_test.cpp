// The arena boss: its set-up in a room being built and in one already in the level, the columns of
// its arena, hiding, facing, and what a reset clears.

#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "game/core/collision_layers.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_boss.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_pattern.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

class Arena : public BossTest {
protected:
    // How many drawing operations the boss makes now.
    static size_t draw_ops(ArenaBoss& boss) {
        DrawList list;
        Canvas canvas(list);
        boss.draw(canvas);
        return list.ops.size();
    }
};

TEST_F(Arena, ABossSetUpWhileItsRoomIsBuiltStandsOnTheFloorByItsRecordsHeight) {
    float height_as_made = 0.0f, home_y_at_setup = 0.0f;
    LevelRoom* room = add_ejemplo_room(arena_rows(), 0.0f, [&](LevelRoom& r) {
        auto* boss = dynamic_cast<EjemploBoss*>(r.boss.get());
        ASSERT_TRUE(boss);
        height_as_made = boss->boss_height();
        home_y_at_setup = boss->home.y;
    });
    auto* boss = dynamic_cast<EjemploBoss*>(room->boss.get());
    ASSERT_TRUE(boss);
    // Placed by the enemy's default box, then stood on the floor (y 320) by the record's 40 px.
    EXPECT_FLOAT_EQ(height_as_made, 16.0f);
    EXPECT_FLOAT_EQ(home_y_at_setup, 312.0f);
    EXPECT_EQ(boss->size, (Vec2{32.0f, 40.0f}));
    EXPECT_FLOAT_EQ(boss->global_position().y, 300.0f);
    EXPECT_FLOAT_EQ(boss->arena_left, 64.0f);
    EXPECT_FLOAT_EQ(boss->arena_right, 624.0f);
    EXPECT_FLOAT_EQ(boss->floor_top, 320.0f);
    EXPECT_FLOAT_EQ(boss->ceiling_y, 16.0f);
    // The reset takes it home and stands it on the floor again.
    boss->set_global_position(Vec2{200.0f, 250.0f});
    boss->reset();
    EXPECT_EQ(boss->global_position(), (Vec2{488.0f, 300.0f}));
}

// An arena whose floor runs on to an exit ends one screen from the door, so the boss stays in view.
TEST_F(Arena, AnArenaOpenOnAnExitEndsOneScreenFromTheDoor) {
    RoomRows rows = grid(56, 22, 20, {});
    rows[21] = std::string(56, '#');
    rows[0] = std::string(56, '#');
    for (int row = 0; row < 20; ++row) rows[static_cast<size_t>(row)][0] = '#';
    for (int row = 17; row <= 19; ++row) {
        rows[static_cast<size_t>(row)][3] = 'B';
        rows[static_cast<size_t>(row)][55] = 'E';
    }
    rows[19][30] = 'J';
    LevelRoom* room = add_ejemplo_room(rows, 0.0f);
    auto* boss = dynamic_cast<EjemploBoss*>(room->boss.get());
    ASSERT_TRUE(boss);
    EXPECT_FLOAT_EQ(boss->arena_left, 64.0f);
    EXPECT_FLOAT_EQ(boss->arena_right, 64.0f + 640.0f);
}

TEST_F(Arena, ABossAddedToARoomAlreadyInTheLevelTakesItsArenaAfterEntering) {
    LevelRoom* room = add_room(grid(40, 22, 20, {}));
    StubBoss* boss = add_stub(record(10, {{1.0f, {"a"}}}), Vec2{300.0f, 100.0f});
    boss->setup_arena(*room, 48.0f, 592.0f, 320.0f, 16.0f);
    EXPECT_EQ(boss->global_position(), (Vec2{300.0f, 304.0f}));
    EXPECT_EQ(boss->home, (Vec2{300.0f, 304.0f}));
    EXPECT_FLOAT_EQ(boss->min_x(), 48.0f + 22.0f + 4.0f);
    EXPECT_FLOAT_EQ(boss->max_x(), 592.0f - 22.0f - 4.0f);
    EXPECT_FLOAT_EQ(boss->arena_width(), 544.0f);
}

TEST_F(Arena, FloorColumnsAreTheRoomColumnsWhollyInsideTheArena) {
    struct Case {
        float room_x, left, right;
        int first, last;
        float first_centre;
    };
    const Case cases[] = {
        {0.0f, 48.0f, 592.0f, 3, 36, 56.0f},
        {0.0f, 50.0f, 592.0f, 4, 36, 72.0f},
        {0.0f, 48.0f, 590.0f, 3, 35, 56.0f},
        {640.0f, 688.0f, 1232.0f, 3, 36, 696.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room_x << " " << c.left << " " << c.right);
        LevelRoom* room = add_room(grid(40, 22, 20, {}));
        room->set_position(Vec2{c.room_x, 0.0f});
        StubBoss* boss = add_stub(record(10, {{1.0f, {"a"}}}));
        boss->setup_arena(*room, c.left, c.right, 320.0f, 16.0f);
        const auto [first, last] = boss->floor_cols();
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_FLOAT_EQ(boss->col_center_x(first), c.first_centre);
        boss->queue_free();
        room->queue_free();
        step();
    }
}

TEST_F(Arena, AHiddenBossIsOffLayerAndUnhurtYetDrawsItsWarningAndComesBackToDie) {
    auto made = std::make_unique<EjemploBoss>();
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    made->set_position(Vec2{300.0f, 300.0f});
    EjemploBoss* boss = world->add_child(std::move(made));
    boss->arena_left = 0.0f;
    boss->arena_right = 640.0f;
    boss->floor_top = 320.0f;
    EXPECT_TRUE(boss->pose.empty());  // no poses, no sprite
    EXPECT_EQ(boss->sprite, nullptr);
    fight(*boss, true);
    ASSERT_TRUE(boss->pattern);
    const size_t shown_ops = draw_ops(*boss);
    boss->set_hidden(true);
    EXPECT_EQ(boss->collision_layer(), layers::NONE);
    EXPECT_FALSE(boss->can_be_hurt());
    EXPECT_FALSE(boss->take_hit(hit(1)));
    EXPECT_EQ(boss->health, 4);
    // The warning ring still draws; the body does not.
    const size_t hidden_ops = draw_ops(*boss);
    EXPECT_GT(hidden_ops, 0u);
    EXPECT_LT(hidden_ops, shown_ops);
    boss->set_hidden(false);
    EXPECT_EQ(boss->collision_layer(), layers::SHOOTABLE);
    EXPECT_TRUE(boss->take_hit(hit(1)));
    boss->set_hidden(true);
    boss->die();
    EXPECT_FALSE(boss->vanished);
    EXPECT_EQ(boss->collision_layer(), layers::SHOOTABLE);
}

TEST_F(Arena, FacingPosesAndTheResetClearingSpawnsAnywhereInTheTree) {
    StubBoss* boss = add_stub(record(10, {{1.0f, {"a"}}}), Vec2{300.0f, 304.0f});
    struct Case {
        float x;
        int facing;
    };
    const Case cases[] = {{310.0f, 1}, {300.5f, 1}, {250.0f, -1}, {299.2f, -1}, {302.0f, 1}};
    for (const Case& c : cases) {
        boss->face_toward(c.x);
        EXPECT_EQ(boss->facing, c.facing) << c.x;
    }
    boss->set_pose("");
    EXPECT_EQ(boss->pose, "");

    // Spawns of the boss's groups, in the room and deeper, flying or not; another group stays.
    Node2D* shot = world->add<Node2D>("Disparo");
    shot->add_to_group("stub_shots");
    Node2D* holder = world->add<Node2D>("Otro");
    Node2D* nested = holder->add<Node2D>("Hondo");
    nested->add_to_group("stub_shots");
    Node2D* other = world->add<Node2D>("Ajeno");
    other->add_to_group("other_group");
    fight(*boss, true);
    boss->reset();
    step();
    EXPECT_EQ(children_of<Node2D>(*holder), 0u);
    EXPECT_EQ(world->find_child("Disparo", false), nullptr);
    EXPECT_NE(world->find_child("Ajeno", false), nullptr);
    EXPECT_EQ(boss->facing, 1);  // the reset keeps the side it faced
}

}  // namespace
}  // namespace kelvo::test
