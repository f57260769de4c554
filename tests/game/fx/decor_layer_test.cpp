// A room's whole decoration layer, attached to rooms made from text: which images stand where
// (caps, spacing, the wall images' choice), leaners only beside usable images, glints, a boss
// arena left with shading only, and the animated drawers standing still under reduced motion.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/app/class_registry.h"
#include "engine/io/image.h"
#include "engine/io/paths.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/fx/decor/decor_drawers.h"
#include "game/fx/decor/decor_layer.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_services.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// A hall 100 cells wide with a floor, its end walls and short pillars on the floor, so floor runs
// end against walls often.
RoomRows pillar_hall() {
    // Row 11 is the walking row. Pillars two cells high stand at columns 12, 25 and so on up to
    // 90, so the floor splits into runs such as columns 1 to 11 and 13 to 24, each with solid
    // cells at both ends.
    RoomRows rows(14, std::string(100, '.'));
    rows[0] = rows[12] = rows[13] = std::string(100, '#');
    for (auto& r : rows) r.front() = r.back() = '#';
    for (int x = 12; x < 95; x += 13) rows[11][static_cast<size_t>(x)] = rows[10][static_cast<size_t>(x)] = '#';
    return rows;
}

// Holds what a layer needs to be attached: a temporary root for images, the game data and one room
// at a time. The tests only get raw pointers into that room.
class DecorRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id keep tests that run side by side in separate folders; the
        // removal below clears what an earlier run under the same name may have left.
        root_ = fs::temp_directory_path() /
                ("kelvo-decor-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    // A decor image in the throw-away root's folder of painting `level`.
    void image(const std::string& level, const std::string& name, int w, int h, Color c = Color{0.8f, 0.6f, 0.4f, 1.0f}) {
        // An ASSERT in a helper leaves only the helper: if saving fails, the test is marked as
        // failed but runs on without the picture.
        const fs::path dir = root_ / DecorLayer::PNG_DIR / level;
        fs::create_directories(dir);
        ASSERT_TRUE(Image(w, h, c).save_png((dir / (name + ".png")).string()));
    }
    GameData& data(bool packaged = false) {
        // Built on first use and then kept for the whole test, so only the first call's `packaged`
        // counts. A test that needs the packaged root has to ask for it in its first attach().
        if (!game_) game_ = std::make_unique<GameData>(classes_, packaged ? paths::packaged_root() : root_.string() + "/");
        return *game_;
    }
    DecorLayer* attach(const RoomRows& rows, const std::string& level, const std::string& source = "sala.txt",
                       bool packaged = false) {
        // Replacing the room destroys the one before it together with its layer, so everything
        // needed from a layer must be read before attaching again.
        room_ = std::make_unique<LevelRoom>("Sala");
        room_->rows = rows;
        room_->markers = LevelBuilder::build(rows).markers;
        room_->source = source;
        room_->level_id = level;
        room_->game = &data(packaged);
        return DecorLayer::attach(*room_);
    }
    static std::vector<Sprite2D*> images(const DecorLayer& layer) {
        std::vector<Sprite2D*> out;
        for (const auto& c : layer.children())
            if (c->name().rfind("DecorPng", 0) == 0) out.push_back(dynamic_cast<Sprite2D*>(c.get()));
        return out;
    }
    template <class T>
    static T* drawer(const DecorLayer& layer, const char* name) {
        // Null both when no child has this name and when the child is of another class than T.
        return dynamic_cast<T*>(layer.find_child(name, false));
    }

    // The order matters: members are destroyed from the bottom up, so the room goes before the
    // game data it points to, and the game data before the registry it was built with.
    ClassRegistry classes_;
    fs::path root_;
    std::unique_ptr<GameData> game_;
    std::unique_ptr<LevelRoom> room_;
};

TEST_F(DecorRoomTest, TwelveImagesGiveAtMostTenFloorImagesEachOnceAndSpacedApart) {
    for (int i = 0; i < 12; ++i) image("prueba", "objeto_" + std::to_string(10 + i), 20, 24);
    DecorLayer* layer = attach(pillar_hall(), "prueba");
    ASSERT_EQ(layer->name(), "Decor");
    const auto placed = layer->image_cells();
    // Keeps the pair check below from passing on an empty or single-image layer.
    EXPECT_GT(placed.size(), 3u);
    size_t floor_images = 0;
    std::set<std::string> names;
    for (Sprite2D* s : images(*layer)) {
        // Wall images are tilted and floor images stand upright, so rotation tells them apart
        // here; the cap of ten and the use-once rule are checked for the floor ones only.
        if (s->rotation() != 0.0f) continue;
        ++floor_images;
        EXPECT_TRUE(names.insert(s->texture()->name()).second);
    }
    EXPECT_LE(floor_images, 10u);
    // Distance is columns plus rows and must be at least 4: images at (5, 11) and (8, 11) would
    // fail with 3, while (5, 11) and (9, 11) pass.
    for (auto a = placed.begin(); a != placed.end(); ++a)
        for (auto b = std::next(a); b != placed.end(); ++b)
            EXPECT_GT(std::abs(a->first.col - b->first.col) + std::abs(a->first.row - b->first.row), 3);
    // The shade leaves the image cells to the images and knows which image stands there.
    auto* shade = drawer<TerrainShade>(*layer, "Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->sprite_cells, placed);
    EXPECT_EQ(shade->skip_cells.size(), placed.size());
    // Drawers come first, in order, then the images.
    EXPECT_EQ(layer->children()[0]->name(), "Shade");
    EXPECT_EQ(layer->children()[1]->name(), "Sway");
    EXPECT_EQ(layer->children()[2]->name(), "Drips");
    EXPECT_EQ(layer->children()[3]->name(), "DecorPng3");
}

TEST_F(DecorRoomTest, WithThreeTallImagesEveryWallImageIsTheSecond) {
    for (const char* n : {"alto_a", "alto_b", "alto_c"}) image("prueba", n, 16, 30);
    image("prueba", "charco_d", 48, 13);
    image("prueba", "trapo_e", 40, 12);
    int wall_images = 0;
    // The source name feeds the seeding of a room's plan, so the choice of wall image is tried on
    // four differently seeded rooms.
    for (const char* source : {"uno.txt", "dos.txt", "tres.txt", "cuatro.txt"}) {
        DecorLayer* layer = attach(pillar_hall(), "prueba", source);
        for (Sprite2D* s : images(*layer)) {
            if (s->rotation() == 0.0f) continue;
            ++wall_images;
            EXPECT_NE(s->texture()->name().find("alto_b"), std::string::npos) << source;
            EXPECT_FLOAT_EQ(std::abs(s->rotation()), 0.14f);
        }
    }
    EXPECT_GT(wall_images, 0);
}

TEST_F(DecorRoomTest, LeanersAppearOnlyWhenThePaintingHasUsableImages) {
    struct Case {
        const char* level;
        bool images;
    };
    image("con_imagenes", "alto", 16, 30);
    image("solo_oscuras", "hueco", 20, 20, Color{0.05f, 0.05f, 0.05f, 1.0f});  // dark and compact: not usable
    for (const Case& c : {Case{"con_imagenes", true}, Case{"solo_oscuras", false}, Case{"sin_carpeta", false}}) {
        SCOPED_TRACE(c.level);
        size_t leaners = 0, pictures = 0, tufts = 0;
        // Counts are summed over three differently seeded rooms, so the result does not hang on
        // one room's chance placement.
        for (const char* source : {"uno.txt", "dos.txt", "tres.txt"}) {
            DecorLayer* layer = attach(pillar_hall(), c.level, source);
            for (const DecorProp& p : drawer<TerrainShade>(*layer, "Shade")->props) leaners += p.kind == "leaner" ? 1 : 0;
            pictures += images(*layer).size();
            tufts += drawer<DecorSway>(*layer, "Sway")->tufts.size();
        }
        EXPECT_EQ(leaners > 0, c.images);
        EXPECT_EQ(pictures > 0, c.images);
        EXPECT_GT(tufts, 0u);  // the rest of the decoration does not depend on images
    }
}

TEST_F(DecorRoomTest, AFlatPuddleImageIsEnlargedAndGlints) {
    image("prueba", "charco_pintura", 48, 13);
    DecorLayer* layer = attach(pillar_hall(), "prueba");
    const auto pics = images(*layer);
    ASSERT_EQ(pics.size(), 1u);  // one usable image, placed once
    Sprite2D* s = pics[0];
    EXPECT_FLOAT_EQ(s->scale().x, 2.0f);
    const Cell cell = layer->image_cells().begin()->first;
    EXPECT_FLOAT_EQ(s->position().x, cell.col * 16.0f + 8.0f);
    // The 48 × 13 image is doubled to 96 × 26, so its centre lies 13 above the floor line and its
    // lower edge rests on it: in row 11 the floor is at y = 192 and the centre at 179.
    EXPECT_FLOAT_EQ(s->position().y, (cell.row + 1) * 16.0f - 13.0f);
    const auto& glints = drawer<DecorSway>(*layer, "Sway")->glints;
    EXPECT_NE(std::find(glints.begin(), glints.end(), cell), glints.end());
}

TEST_F(DecorRoomTest, ABossArenaKeepsOnlyItsShading) {
    RoomRows rows = pillar_hall();
    rows[11][50] = 'G';  // the workshop's boss
    DecorLayer* layer = attach(rows, "taller", "sala_jefe.txt", true);
    auto* shade = drawer<TerrainShade>(*layer, "Shade");
    auto* sway = drawer<DecorSway>(*layer, "Sway");
    auto* drips = drawer<PaintDrips>(*layer, "Drips");
    ASSERT_TRUE(shade && sway && drips);
    EXPECT_FALSE(shade->tops.empty());
    EXPECT_FALSE(shade->depths.empty());
    EXPECT_TRUE(shade->props.empty());
    EXPECT_TRUE(sway->tufts.empty());
    EXPECT_TRUE(sway->swayers.empty());
    EXPECT_TRUE(sway->glints.empty());
    EXPECT_TRUE(drips->drips.empty());
    EXPECT_TRUE(images(*layer).empty());
    // The same room without its boss is decorated, with the workshop's own images.
    rows[11][50] = '.';
    // `layer` and the three drawers above belong to the first room and are gone after this call;
    // only `dressed` may be used from here.
    DecorLayer* dressed = attach(rows, "taller", "sala_jefe.txt", true);
    EXPECT_FALSE(images(*dressed).empty());
    EXPECT_FALSE(drawer<DecorSway>(*dressed, "Sway")->tufts.empty());
}

TEST_F(DecorRoomTest, ARoomWithoutRowsGetsAnEmptyLayer) {
    DecorLayer* layer = attach({}, "taller");
    ASSERT_NE(layer, nullptr);
    // Not even the three drawers are created, so a caller must not expect to find "Shade" in such
    // a layer.
    EXPECT_EQ(layer->child_count(), 0u);
    EXPECT_EQ(layer->parent(), room_.get());
}

DrawList record(CanvasItem& item) {
    DrawList list;
    Canvas canvas(list);
    item.draw(canvas);
    return list;
}

TEST_F(DecorRoomTest, ReducedMotionHoldsSwayAndDripsStill) {
    SceneTree tree;
    auto st = std::make_unique<Settings>();
    st->autosave = false;
    Settings* settings = tree.add_service(std::move(st));
    // The drawers follow the choice through their room's services, as a room hands them.
    const LevelServicesPtr services = std::make_shared<TreeLevelServices>(tree);
    auto made_sway = std::make_unique<DecorSway>();
    made_sway->services = services;
    made_sway->tufts = {{2, 2}};
    made_sway->glints = {{4, 2}};
    auto* sway = tree.root()->add_child(std::move(made_sway));
    auto made_drips = std::make_unique<PaintDrips>();
    made_drips->services = services;
    made_drips->drips = {{1, 0}, {3, 0}, {5, 0}};
    auto* drips = tree.root()->add_child(std::move(made_drips));
    // 200 frames of 1/60 s are about 3.33 s, which is why the phase has to be above 3.
    for (int i = 0; i < 200; ++i) tree.step_frame(1.0 / 60.0);  // every drip has shed a drop by now
    EXPECT_GT(sway->phase, 3.0);
    EXPECT_EQ(drips->live_count(), 3);

    settings->set_reduce_motion(true);
    const double held = sway->phase;
    tree.step_frame(1.0 / 60.0);
    EXPECT_EQ(sway->phase, held);
    // Both drawers were stepped with the same frames since the start, so their phases match
    // exactly and one held value serves for both.
    EXPECT_EQ(drips->phase, held);
    EXPECT_EQ(sway->sway(10.0f), 0.0f);
    const DrawList still = record(*sway);
    ASSERT_EQ(still.ops.size(), 6u);  // five blades and the glint
    EXPECT_FLOAT_EQ(still.ops.back().color.a, 0.3f);
    // Each still drip is its blob and its line: no falling drop.
    EXPECT_EQ(record(*drips).ops.size(), 6u);

    settings->set_reduce_motion(false);
    tree.step_frame(0.5);
    // The phase goes on from where it was held instead of jumping over the paused time.
    EXPECT_DOUBLE_EQ(sway->phase, held + 0.5);
}

}  // namespace
}  // namespace kelvo
