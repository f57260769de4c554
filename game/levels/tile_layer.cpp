#include "game/levels/tile_layer.h"

#include <algorithm>

#include "engine/render/canvas.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/canvas_item.h"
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
        layer_.each_tile(layer_.repaint_all_ ? nullptr : &layer_.pending_,
                         [&](int col, int row) { layer_.draw_cell(canvas, col, row); });
        // The overlays, drawn after this brush in the same pass, lay themselves on these cells.
        layer_.painted_all_ = layer_.repaint_all_;
        layer_.painted_.swap(layer_.pending_);
        layer_.pending_.clear();
        layer_.repaint_all_ = false;
    }

private:
    TileLayer& layer_;
};

// Lays one overlay on the cells the brush has just painted, with the owner's tint. It draws only
// on a drawing of the brush's (both are asked to draw again together), over cells the brush has
// covered whole again: an overlay is never laid twice on a cell.
class TileLayer::OverlayBrush : public Node2D {
public:
    OverlayBrush(TileLayer& layer, CanvasItem* owner, const CellOverlay* overlay, int order)
        : Node2D("TileOverlay"), layer_(layer), owner_(owner), overlay_(overlay), order_(order) {}

    CanvasItem* owner() const { return owner_.get(); }
    const CellOverlay* overlay() const { return overlay_; }
    int order() const { return order_; }
    // The owner's and its parent's own visibility (a room left behind is suspended, not hidden).
    bool shown() const {
        const CanvasItem* o = owner_.get();
        if (!o || !o->is_visible()) return false;
        const auto* up = dynamic_cast<const CanvasItem*>(o->parent());
        return !up || up->is_visible();
    }

    void draw(Canvas& canvas) override {
        if (!shown()) return;
        canvas.set_blend_mode(BlendMode::Mix);
        layer_.each_tile(layer_.painted_all_ ? nullptr : &layer_.painted_,
                         [&](int col, int row) { overlay_->draw_over_cell(canvas, col, row); });
    }

private:
    TileLayer& layer_;
    WeakRef<CanvasItem> owner_;
    const CellOverlay* overlay_;
    int order_;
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
    bool changed = false;
    const Color tint = global_modulate() * self_modulate();
    if (!(tint == brush_->modulate())) {
        brush_->set_modulate(tint);
        changed = true;
    }
    for (OverlayBrush* o : overlays_) {
        const CanvasItem* owner = o->owner();
        if (!owner) {
            remove_cell_overlay(o->overlay());
            return;
        }
        const Color shade_tint = owner->global_modulate() * owner->self_modulate();
        if (!(shade_tint == o->modulate())) {
            o->set_modulate(shade_tint);
            changed = true;
        }
    }
    if (changed) repaint_all();
}

void TileLayer::add_cell_overlay(CanvasItem* owner, const CellOverlay* overlay, int order) {
    if (!owner || !overlay) return;
    auto* brush = bake_->add<OverlayBrush>(*this, owner, overlay, order);
    brush->set_modulate(owner->global_modulate() * owner->self_modulate());
    overlays_.push_back(brush);
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayBrush* a, const OverlayBrush* b) { return a->order() < b->order(); });
    // The brush first, then the overlays in their order.
    for (size_t i = 0; i < overlays_.size(); ++i) bake_->move_child(overlays_[i], static_cast<int>(i) + 1);
    // Shown or hidden, the picture is painted again with or without it.
    owner->visibility_changed.connect(brush, [this] { repaint_all(); });
    if (auto* up = dynamic_cast<CanvasItem*>(owner->parent())) up->visibility_changed.connect(brush, [this] { repaint_all(); });
    repaint_all();
}

void TileLayer::remove_cell_overlay(const CellOverlay* overlay) {
    auto it =
        std::find_if(overlays_.begin(), overlays_.end(), [overlay](const OverlayBrush* o) { return o->overlay() == overlay; });
    if (it == overlays_.end()) return;
    OverlayBrush* brush = *it;
    overlays_.erase(it);
    // Hidden at once: freed at the frame's end, it would otherwise lay its last list once more.
    brush->set_visible(false);
    brush->queue_free();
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
    // The overlays' owners draw them while the tiles are drawn directly.
    if (on != was_baked_) {
        was_baked_ = on;
        for (OverlayBrush* o : overlays_)
            if (CanvasItem* owner = o->owner()) owner->queue_redraw();
    }
    for (OverlayBrush* o : overlays_) o->queue_redraw();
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
        each_tile(nullptr, [&](int col, int row) { draw_cell(canvas, col, row); });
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
