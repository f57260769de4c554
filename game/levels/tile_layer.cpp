#include "game/levels/tile_layer.h"

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "game/levels/level_builder.h"

namespace kelvo {

TileLayer::TileLayer() : TileMapCollider(0, 0, static_cast<float>(LevelBuilder::TILE), "Tiles") {
    const TileSet& set = LevelBuilder::get_tileset();
    set_collision_layer(set.collision_layer);
    set_collision_mask(set.collision_mask);
    // Drawn as it is, not from a cached picture: on the software renderer the pieces' transparent
    // texels cost more fill than the opaque tiles they would replace (the probe's world stage
    // took twice as long with them).
}

void TileLayer::reset(int cols, int rows) {
    clear_cells();
    resize(cols, rows);
    queue_redraw();
}

AtlasTile TileLayer::tile_at(int col, int row) const {
    const uint16_t id = cell(col, row);
    return id == 0 ? AtlasTile::None : static_cast<AtlasTile>(id - 1);
}

void TileLayer::set_tile(int col, int row, AtlasTile tile) {
    set_cell(col, row, tile == AtlasTile::None ? 0 : static_cast<uint16_t>(static_cast<int>(tile) + 1));
}

void TileLayer::apply_changes() { queue_redraw(); }

void TileLayer::set_tile_material(std::shared_ptr<ShaderMaterial> m) {
    tile_material_ = m;
    set_item_material(*this, std::move(m));
    queue_redraw();
}

void TileLayer::set_atlas(std::shared_ptr<Texture> atlas) {
    atlas_ = std::move(atlas);
    queue_redraw();
}

void TileLayer::draw(Canvas& canvas) {
    if (!atlas_) return;
    const auto& atlas = atlas_;
    const float t = cell_size();
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < columns(); ++c) {
            const AtlasTile tile = tile_at(c, r);
            if (tile == AtlasTile::None) continue;
            const float u0 = tile == AtlasTile::Top ? t : 0.0f;
            const Vec2 p{c * t, r * t};
            const Vec2 pts[4] = {p, p + Vec2{t, 0}, p + Vec2{t, t}, p + Vec2{0, t}};
            const Vec2 uvs[4] = {{u0, 0}, {u0 + t, 0}, {u0 + t, t}, {u0, t}};
            // Cells wrap at 256 in each axis: the shader only needs them modulo the texture's size.
            const Color cell_code = Color::from_rgba8(static_cast<uint8_t>(c & 0xff), static_cast<uint8_t>(r & 0xff),
                                                      static_cast<uint8_t>((c * 7 + r * 13) & 0xff), 255);
            canvas.draw_textured_polygon(atlas, pts, uvs, cell_code);
        }
    }
}

}  // namespace kelvo
