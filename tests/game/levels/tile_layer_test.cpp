// The room's tiles drawn from its baked picture: each cell painted into it once through the tile
// material, only the cells set again painted afterwards, blocks of cells shown as single quads, and
// the tiles drawn directly where no picture can be made.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_tree.h"
#include "game/levels/level_builder.h"

namespace kelvo {
namespace {

struct Room {
    SceneTree tree;
    TileLayer* layer = nullptr;
    std::shared_ptr<ShaderMaterial> material = std::make_shared<ShaderMaterial>(Shader::from_source("tiles", ""));
    std::unique_ptr<Renderer> renderer = Renderer::create_null();

    explicit Room(const RoomRows& rows) {
        BuiltGrid grid = LevelBuilder::build(rows);
        grid.layer->set_atlas(Texture::filled(32, 16, Color::white(), "tile_atlas"));
        grid.layer->set_tile_material(material);
        layer = dynamic_cast<TileLayer*>(tree.root()->add_child(std::move(grid.layer)));
    }

    // The quads of one frame: those painted into the room's picture and those of the room's layer
    // on screen, with what the screen's are drawn from.
    struct Frame {
        int baked = -1;  // -1: the picture was not painted this frame
        int shown = 0;
        const Texture* shown_texture = nullptr;
        const ShaderMaterial* shown_material = nullptr;
        BlendMode shown_blend = BlendMode::Mix;
    };
    Frame frame() {
        renderer->render_frame(tree, Viewport{});
        const FrameData& rec = renderer->recorded();
        Frame f;
        for (const FramePass& pass : rec.passes) {
            const bool bake = pass.kind == FramePass::Kind::Target && pass.name == "TileBake";
            if (bake) f.baked = 0;
            for (size_t i = pass.first_batch; i < pass.first_batch + pass.batch_count; ++i) {
                const FrameBatch& b = rec.batches[i];
                if (bake) {
                    f.baked += static_cast<int>(b.index_count / 6);
                    EXPECT_EQ(b.material, material.get());
                    EXPECT_EQ(b.blend, BlendMode::Opaque);
                } else if (pass.kind == FramePass::Kind::Canvas) {
                    f.shown += static_cast<int>(b.index_count / 6);
                    f.shown_texture = b.texture;
                    f.shown_material = b.material;
                    f.shown_blend = b.blend;
                }
            }
        }
        return f;
    }
};

TEST(TileLayerTest, PaintsEachCellOnceThenOnlyTheCellsSetAgain) {
    Room room({"....", "#..#", "####"});
    ASSERT_NE(room.layer->bake_target(), nullptr);
    EXPECT_EQ(room.layer->bake_target()->pixel_width(), 64);
    EXPECT_EQ(room.layer->bake_target()->pixel_height(), 48);

    Room::Frame first = room.frame();
    EXPECT_EQ(first.baked, 6);
    // The two columns down to the floor and the floor between them.
    EXPECT_EQ(first.shown, 3);
    EXPECT_EQ(first.shown_texture, room.layer->bake_target()->texture().get());
    ASSERT_NE(first.shown_material, nullptr);
    EXPECT_NE(first.shown_material, room.material.get());
    EXPECT_EQ(first.shown_blend, BlendMode::Opaque);
    EXPECT_EQ(room.frame().baked, -1) << "a still room is not painted again";

    // A cell broken is simply no longer shown; one filled again, or turned, is painted anew.
    room.layer->set_tile(0, 2, AtlasTile::None);
    room.layer->set_tile(1, 1, AtlasTile::Top);
    room.layer->set_tile(3, 1, AtlasTile::Body);
    room.layer->apply_changes();
    Room::Frame changed = room.frame();
    EXPECT_EQ(changed.baked, 2);
    // The upper row's first two cells, the right column, the rest of the floor.
    EXPECT_EQ(changed.shown, 3);
    EXPECT_EQ(room.frame().baked, -1);

    room.layer->set_tile(0, 2, AtlasTile::Body);
    room.layer->apply_changes();
    EXPECT_EQ(room.frame().baked, 1);
    // Writes outside the grid change nothing and paint nothing.
    room.layer->set_tile(9, 9, AtlasTile::Body);
    room.layer->set_tile(-1, 0, AtlasTile::Body);
    EXPECT_EQ(room.frame().baked, -1);

    // So does a new tint on the layer, which reaches the brush's cell codes as it reached the
    // cells drawn directly.
    room.layer->set_modulate(Color{0.5f, 0.6f, 0.7f});
    room.tree.step_frame(1.0 / 60.0);
    EXPECT_EQ(room.frame().baked, 7);
    room.tree.step_frame(1.0 / 60.0);
    EXPECT_EQ(room.frame().baked, -1);

    // A new material paints the whole room again; so does a grid built anew.
    room.layer->set_tile_material(room.material);
    EXPECT_EQ(room.frame().baked, 7);
    MarkerTable markers;
    LevelBuilder::build_into({"##"}, *room.layer, markers);
    EXPECT_EQ(room.frame().baked, 2);
    EXPECT_EQ(room.layer->bake_target()->pixel_width(), 32);
}

TEST(TileLayerTest, DrawsEachTileThroughTheShaderWhereNoPictureIsMade) {
    struct Case {
        const char* what;
        int cols;
        bool material;
        bool baked;
    };
    const int too_wide = TileLayer::MAX_BAKE_SIZE / LevelBuilder::TILE + 1;
    for (const Case& c : {Case{"no material", 3, false, true}, Case{"wider than a picture can be", too_wide, true, true},
                          Case{"baking switched off", 3, true, false}}) {
        SCOPED_TRACE(c.what);
        Room room({"#"});
        room.layer->reset(c.cols, 1);
        for (int col = 0; col < c.cols; ++col) room.layer->set_tile(col, 0, AtlasTile::Body);
        if (!c.material) room.layer->set_tile_material(nullptr);
        room.layer->set_baked(c.baked);
        EXPECT_EQ(room.layer->bake_target(), nullptr);
        Room::Frame f = room.frame();
        EXPECT_EQ(f.baked, -1);
        EXPECT_EQ(f.shown, std::min(c.cols, static_cast<int>(LOGICAL_WIDTH) / LevelBuilder::TILE)) << "one a cell on screen";
        EXPECT_EQ(f.shown_material, c.material ? room.material.get() : nullptr);
        ASSERT_NE(f.shown_texture, nullptr);
        EXPECT_EQ(f.shown_texture->name(), "tile_atlas");
    }
}

}  // namespace
}  // namespace kelvo
