#include "game/levels/tile_layer.h"

#include "engine/render/canvas.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/core/level_materials.h"
#include "game/levels/level_builder.h"

namespace kelvo {

namespace {
const std::string BAKED_SHADER{LevelMaterials::BAKED_TILES_SHADER};
}  // namespace

// Paints the cells waiting for it into the room's picture, through the tile material.
class TileLayer::Brush : public Node2D {
public:
    explicit Brush(TileLayer& layer) : Node2D("TileBrush"), layer_(layer) {}

    void draw(Canvas& canvas) override {
        // Each cell's square is painted whole and opaque, so it simply replaces what was there.
        canvas.set_blend_mode(BlendMode::Opaque);
        if (layer_.repaint_all_) {
            for (int r = 0; r < layer_.rows(); ++r)
                for (int c = 0; c < layer_.columns(); ++c)
                    if (layer_.has_tile(c, r)) layer_.draw_cell(canvas, c, r);
        } else {
            for (const Cell& cell : layer_.pending_)
                if (layer_.has_tile(cell.x, cell.y)) layer_.draw_cell(canvas, cell.x, cell.y);
        }
        layer_.pending_.clear();
        layer_.repaint_all_ = false;
    }

private:
    TileLayer& layer_;
};

TileLayer::TileLayer() : TileMapCollider(0, 0, static_cast<float>(LevelBuilder::TILE), "Tiles") {
    const TileSet& set = LevelBuilder::get_tileset();
    set_collision_layer(set.collision_layer);
    set_collision_mask(set.collision_mask);
    bake_ = add<RenderTarget>("TileBake", 1, 1);
    bake_->set_update_mode(RenderTarget::UpdateMode::Once);
    // Emptied cells are never shown, so nothing is ever cleared: a repaint only covers its cells.
    bake_->set_clear(RenderTarget::ClearMode::Never);
    // Whole texels: the camera shows the world at whole pixels, and a cell shows exactly its square.
    bake_->texture()->set_filter(TextureFilter::Nearest);
    brush_ = bake_->add<Brush>(*this);
    update_bake();
}

void TileLayer::reset(int cols, int rows) {
    clear_cells();
    resize(cols, rows);
    repaint_all_ = true;
    pending_.clear();
    update_bake();
    queue_redraw();
}

AtlasTile TileLayer::tile_at(int col, int row) const {
    const uint16_t id = cell(col, row);
    return id == 0 ? AtlasTile::None : static_cast<AtlasTile>(id - 1);
}

void TileLayer::set_tile(int col, int row, AtlasTile tile) {
    if (col < 0 || row < 0 || col >= columns() || row >= rows()) return;
    set_cell(col, row, tile == AtlasTile::None ? 0 : static_cast<uint16_t>(static_cast<int>(tile) + 1));
    // An emptied cell is simply not shown; a filled one shows what is painted in its square.
    if (tile == AtlasTile::None || repaint_all_) return;
    pending_.push_back(Cell{col, row});
    // Past a quarter of the room, painting it all is no dearer than keeping the list.
    if (pending_.size() * 4 > static_cast<size_t>(columns()) * static_cast<size_t>(rows())) {
        repaint_all_ = true;
        pending_.clear();
    }
    update_bake();
}

void TileLayer::apply_changes() { queue_redraw(); }

void TileLayer::set_tile_material(std::shared_ptr<ShaderMaterial> m) {
    tile_material_ = std::move(m);
    repaint_all();
}

void TileLayer::set_atlas(std::shared_ptr<Texture> atlas) {
    atlas_ = std::move(atlas);
    repaint_all();
}

void TileLayer::set_bake_shader(std::shared_ptr<Shader> shader) {
    shown_material_ = std::make_shared<ShaderMaterial>(std::move(shader));
    update_bake();
}

void TileLayer::process(double /*dt*/) {
    const Color tint = global_modulate() * self_modulate();
    if (tint == brush_->modulate()) return;
    brush_->set_modulate(tint);
    repaint_all();
}

void TileLayer::set_baked(bool on) {
    baked_ = on;
    repaint_all();
}

void TileLayer::repaint_all() {
    repaint_all_ = true;
    pending_.clear();
    update_bake();
    queue_redraw();
}

const RenderTarget* TileLayer::bake_target() const { return draws_baked() ? bake_ : nullptr; }

bool TileLayer::draws_baked() const {
    const float t = cell_size();
    return baked_ && atlas_ && tile_material_ && columns() > 0 && rows() > 0 &&
           static_cast<float>(columns()) * t <= static_cast<float>(MAX_BAKE_SIZE) &&
           static_cast<float>(rows()) * t <= static_cast<float>(MAX_BAKE_SIZE);
}

void TileLayer::update_bake() {
    const bool on = draws_baked();
    bake_->set_visible(on);
    // Baked, the cells show the picture and only the brush runs the tile shader.
    if (on && !shown_material_) shown_material_ = std::make_shared<ShaderMaterial>(Shader::load(BAKED_SHADER));
    set_item_material(*this, on ? shown_material_ : tile_material_);
    set_item_material(*brush_, tile_material_);
    if (!on) return;
    const int w = static_cast<int>(static_cast<float>(columns()) * cell_size());
    const int h = static_cast<int>(static_cast<float>(rows()) * cell_size());
    if (bake_->width() != w || bake_->height() != h) {
        bake_->set_size(w, h);
        repaint_all_ = true;
        pending_.clear();
    }
    brush_->queue_redraw();
    bake_->request_update();
}

void TileLayer::draw_cell(Canvas& canvas, int col, int row) const {
    const float t = cell_size();
    const AtlasTile tile = tile_at(col, row);
    const float u0 = tile == AtlasTile::Top ? t : 0.0f;
    const Vec2 p{static_cast<float>(col) * t, static_cast<float>(row) * t};
    const Vec2 pts[4] = {p, p + Vec2{t, 0}, p + Vec2{t, t}, p + Vec2{0, t}};
    const Vec2 uvs[4] = {{u0, 0}, {u0 + t, 0}, {u0 + t, t}, {u0, t}};
    // Cells wrap at 256 in each axis: the shader only needs them modulo the texture's size.
    const Color cell_code = Color::from_rgba8(static_cast<uint8_t>(col & 0xff), static_cast<uint8_t>(row & 0xff),
                                              static_cast<uint8_t>((col * 7 + row * 13) & 0xff), 255);
    canvas.draw_textured_polygon(atlas_, pts, uvs, cell_code);
}

void TileLayer::draw(Canvas& canvas) {
    if (!atlas_) return;
    // Every tile is opaque paint: it replaces what lies under it instead of blending over it.
    canvas.set_blend_mode(BlendMode::Opaque);
    if (!draws_baked()) {
        for (int r = 0; r < rows(); ++r)
            for (int c = 0; c < columns(); ++c)
                if (has_tile(c, r)) draw_cell(canvas, c, r);
        return;
    }
    // From the bake a block of solid cells is one quad over the same squares of the picture: the
    // same pixels, and a few large quads fill faster than many small ones. Each block takes a run
    // of a row and the same run of the rows below it.
    const int cols = columns();
    std::vector<bool> taken(static_cast<size_t>(cols) * static_cast<size_t>(rows()), false);
    auto free_tile = [&](int c, int r) { return has_tile(c, r) && !taken[static_cast<size_t>(r) * cols + c]; };
    const float t = cell_size();
    for (int r = 0; r < rows(); ++r) {
        for (int c = 0; c < cols;) {
            if (!free_tile(c, r)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols && free_tile(end, r)) ++end;
            int below = r + 1;
            auto whole_run = [&](int row) {
                for (int k = c; k < end; ++k)
                    if (!free_tile(k, row)) return false;
                return true;
            };
            while (below < rows() && whole_run(below)) ++below;
            for (int row = r; row < below; ++row)
                for (int k = c; k < end; ++k) taken[static_cast<size_t>(row) * cols + k] = true;
            const Vec2 lo{static_cast<float>(c) * t, static_cast<float>(r) * t};
            const Vec2 hi{static_cast<float>(end) * t, static_cast<float>(below) * t};
            const Vec2 pts[4] = {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}};
            canvas.draw_textured_polygon(bake_->texture(), pts, pts);
            c = end;
        }
    }
}

}  // namespace kelvo
