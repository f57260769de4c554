// Every prop drawn by the real GL backend (Mesa, offscreen) in one room: each shows its own
// colours where it stands, in the state it was put in. The frame is saved as gl_shots/props_gl.png
// in the build folder for a look by eye.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/render/render.h"
#include "game/core/game_data.h"
#include "game/fx/register_fx.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/props/checkpoint.h"
#include "game/props/construction_line.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/register_props.h"
#include "game/props/target.h"
#include "game/props/water_zone.h"
#include "tests/game/gl_test_window.h"

namespace kelvo {
namespace {

bool close(Color got, Color want, float tol = 8.0f / 255.0f) {
    return std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol && std::fabs(got.b - want.b) <= tol;
}

// Pixels of `r` within tolerance of `want`.
int count_near(const Image& img, Rect2 r, Color want) {
    int n = 0;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y)
        for (int x = static_cast<int>(r.left()); x < static_cast<int>(r.right()); ++x)
            if (close(img.get_pixel(x, y), want)) ++n;
    return n;
}

// Pixels of `r` that are not the empty canvas.
int count_painted(const Image& img, Rect2 r, Color empty) {
    const int all = static_cast<int>(r.size.x) * static_cast<int>(r.size.y);
    return all - count_near(img, r, empty);
}

TEST(PropsGlTest, EachPropShowsItsColoursWhereItStands) {
    ClassRegistry classes;
    register_props(classes);
    register_fx(classes);
    Renderer* renderer = nullptr;
    std::unique_ptr<App> app = test::open_gl_test_window(renderer);
    ASSERT_TRUE(app) << "no GL context (SDL_VIDEODRIVER=offscreen?)";
    GameData* game = app->tree().add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));

    // Floor along row 21; erasing floor at columns 30 and 32; a basin at the right.
    RoomRows rows(22, std::string(40, '.'));
    rows[21] = std::string(40, '#');
    rows[21][30] = rows[21][32] = 'x';
    rows[20][2] = 'C';
    rows[20][5] = rows[20][6] = '^';
    rows[20][9] = rows[20][12] = 'f';
    rows[20][16] = 'Y';
    rows[20][20] = 'O';
    for (int c = 4; c <= 8; ++c) rows[14][static_cast<size_t>(c)] = 'l';
    for (int r = 17; r <= 20; ++r)
        for (int c = 34; c <= 38; ++c) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '~';
    Node2D* world = app->tree().root()->add<Node2D>("Mundo");
    LevelHero* hero = world->add<LevelHero>();
    hero->place_at(Vec2{-500, -500});
    auto made = std::make_unique<LevelRoom>("Sala");
    made->game = game;
    made->setup(rows, "taller/sala_gl.txt", hero);
    LevelRoom* room = world->add_child(std::move(made));
    auto* target = room->add<Target>();
    target->set_position(Vec2{392, 320});

    ErasingTile* gone = nullptr;
    for (const auto& c : room->children())
        if (auto* t = dynamic_cast<ErasingTile*>(c.get()); t && t->rect().left() == 512.0f) gone = t;
    ASSERT_NE(gone, nullptr);
    gone->touch();
    for (int i = 0; i < 40; ++i) app->run_frame(1.0 / 60.0);
    ASSERT_EQ(gone->state(), ErasingTile::State::GONE);

    // The states to look at: the first jet burning, the second bubbling, the line solid, high water.
    dynamic_cast<FireJet*>(room->jets.at(0).get())->time = 2.6f;
    dynamic_cast<FireJet*>(room->jets.at(1).get())->time = 1.9f - 0.8f;
    dynamic_cast<ConstructionLine*>(room->lines.at(0).get())->time = 0.5f;
    dynamic_cast<WaterZone*>(room->waters.at(0).get())->time = 3.0f;
    dynamic_cast<Checkpoint*>(room->checkpoints.at(0).get())->mark_reached();
    app->run_frame(1.0 / 60.0);
    app->run_frame(1.0 / 60.0);
    Image img;
    ASSERT_TRUE(renderer->capture_canvas(img));
    renderer->save_canvas_png(test::shot_path("props_gl.png"));

    const Color empty = img.get_pixel(320, 40);
    ASSERT_TRUE(close(empty, Color::from_rgba8(0xe9, 0xdf, 0xc8)));
    // The lit flag, on its pole at x 40 whose top is y 288.
    EXPECT_GT(count_near(img, Rect2{41, 290, 10, 8}, Color::from_rgba8(0xff, 0xd3, 0x6e)), 30);
    // Spike edges around painted teeth.
    EXPECT_GT(count_near(img, Rect2{80, 326, 32, 10}, Color::from_rgba8(0xff, 0x6a, 0x3c)), 20);
    EXPECT_GT(count_painted(img, Rect2{82, 332, 4, 3}, empty), 8);
    // A burning column over the first jet, only bubbles and ticks over the second.
    const Color flame = Color::from_rgba8(0xff, 0x6a, 0x2c);
    EXPECT_GT(count_near(img, Rect2{145, 284, 14, 48}, flame), 150);
    EXPECT_EQ(count_near(img, Rect2{193, 284, 14, 48}, flame), 0);
    EXPECT_GT(count_near(img, Rect2{193, 284, 14, 48}, Color::from_rgba8(0xff, 0xd3, 0x6e)), 5);
    // The solid construction line, 80 px across row 14.
    EXPECT_GT(count_near(img, Rect2{66, 231, 76, 2}, Color::from_rgba8(0x5a, 0x50, 0x48)), 140);
    // The target's plain grey body.
    EXPECT_GT(count_near(img, Rect2{386, 310, 12, 20}, Color::from_rgba8(0x8a, 0x8f, 0x98)), 200);
    // Easel and sketch pictures with their rays and sparkles.
    EXPECT_GT(count_painted(img, Rect2{250, 296, 28, 40}, empty), 150);
    EXPECT_GT(count_painted(img, Rect2{314, 300, 26, 36}, empty), 100);
    // High water: bluish all the way up the basin.
    const Color water = img.get_pixel(584, 290);
    EXPECT_GT(water.b - water.r, 0.1f);
    // The solid erasing tile is painted; the gone one shows only its ghost.
    EXPECT_GT(count_painted(img, Rect2{482, 340, 12, 10}, empty), 100);
    EXPECT_EQ(count_painted(img, Rect2{514, 340, 12, 10}, empty), 0);
}

}  // namespace
}  // namespace kelvo
