/*
 * Turns a room's text rows into a decoration plan and hands its parts to three child drawers,
 * adding sprites for the painting's images. Floor images are placed first, then wall images, each
 * recording its cell in image_cells_. That map keeps images apart, and afterwards tells the shade
 * which cells hold one and decides where puddles glint, so the props are handed out only once the
 * images are placed.
 */
#include "game/fx/decor/decor_layer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/io/paths.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/game_data.h"
#include "game/fx/decor/decor_drawers.h"
#include "game/levels/level_room.h"

namespace kelvo {

namespace {

// Distance is counted in columns plus rows, so (3, 5) and (5, 4) are 3 apart; the cell itself, at
// 0, counts as near for any gap of 0 or more.
bool near_any(Cell c, const std::map<Cell, std::string>& taken) {
    for (const auto& [t, name] : taken)
        if (std::abs(t.col - c.col) + std::abs(t.row - c.row) <= DecorLayer::SPRITE_GAP) return true;
    return false;
}

bool in(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

DecorLayer::DecorLayer() : Node2D("Decor") { set_z_index(1); }

// Builds the layer before adding it to the room, so the drawers have their data by the time they
// join the room. The room owns the layer; the returned pointer does not.
DecorLayer* DecorLayer::attach(LevelRoom& room) {
    auto layer = std::make_unique<DecorLayer>();
    layer->build(room);
    return room.add_child(std::move(layer));
}

void DecorLayer::placed(LevelRoom& room, const Placement& /*placement*/) {
    set_name("Decor");
    build(room);
}

// Stands the image on the cell's lower edge: a fitted height of 20 puts the sprite's position 10
// pixels above it. The lean is not part of that sum. Recording the cell is what makes later
// placements keep their distance.
void DecorLayer::place_png(const Png& png, Cell cell, float lean) {
    auto* s = add<Sprite2D>("DecorPng" + std::to_string(child_count()), png.texture);
    const Vec2 fit = fit_scale(*png.texture, png.name);
    s->set_scale(fit);
    s->set_rotation(lean);
    const float half_h = static_cast<float>(png.texture->height()) * fit.y / 2.0f;
    s->set_position(Vec2{static_cast<float>(cell.col * TILE + 8), static_cast<float>((cell.row + 1) * TILE) - half_h});
    image_cells_[cell] = png.name;
}

void DecorLayer::build(LevelRoom& room) {
    if (room.rows.empty()) return;
    const CuadroRegistry* cuadros = room.game ? &room.game->cuadros() : nullptr;
    const std::string root = room.game ? room.game->root() : paths::packaged_root();
    std::vector<std::u32string> rows;
    rows.reserve(room.rows.size());
    // Decoded so that one element is one column, even where a character takes several bytes.
    for (const std::string& r : room.rows) rows.push_back(room_text::decode(r));

    const CellSet forbidden = forbidden_cells(rows, room.markers, cuadros);
    DecorPlan plan = plan_for(rows, forbidden, room.source, room.level_id, cuadros);
    // Boss arenas keep their shading, shadows and beds but lose props, tufts and drips. With both
    // prop lists empty, no image is loaded either.
    if (is_boss_arena(room.markers, room.level_id, cuadros)) {
        plan.props.clear();
        plan.wall_props.clear();
        plan.tufts.clear();
        plan.drips.clear();
    }

    auto* shade = add<TerrainShade>();
    shade->level = room.level_id;
    // With decoration hidden the shade gets no tile layer, so nothing is handed over to be painted
    // into the room's picture.
    if (!room.hide_decoration) shade->tiles = WeakRef<TileLayer>(room.layer);
    shade->tops = std::move(plan.tops);
    shade->walls = std::move(plan.walls);
    shade->shadows = std::move(plan.shadows);
    shade->depths = std::move(plan.depths);
    shade->beds = std::move(plan.beds);
    auto* sway = add<DecorSway>();
    sway->level = room.level_id;
    sway->services = room.services;
    sway->tufts = std::move(plan.tufts);
    auto* drips = add<PaintDrips>();
    drips->level = room.level_id;
    drips->services = room.services;
    drips->drips = std::move(plan.drips);

    // Decor images, and the leaners where a wall prop gets none.
    const bool has_props = !plan.props.empty() || !plan.wall_props.empty();
    // Images are read from disk only when some prop could take one.
    const std::vector<Png> pngs = has_props ? usable_pngs(room.level_id, cuadros, root) : std::vector<Png>{};
    if (!pngs.empty()) {
        size_t next = 0;
        for (const DecorProp& p : plan.props) {
            // Each image stands on the floor at most once. A cell too near another is passed over
            // without using up an image, since next moves only on placement.
            if (static_cast<int>(image_cells_.size()) >= MAX_FLOOR_SPRITES || next >= pngs.size()) break;
            if (near_any(p.cell, image_cells_)) continue;
            place_png(pngs[next++], p.cell, 0.0f);
        }
        // These point into pngs, which must stay unchanged while they are used.
        std::vector<const Png*> tall;
        for (const Png& png : pngs)
            if (!is_flat_png(png.name)) tall.push_back(&png);
        int placed_walls = 0;
        for (const WallProp& w : plan.wall_props) {
            if (placed_walls < MAX_WALL_SPRITES && placed_walls < static_cast<int>(tall.size()) &&
                !near_any(w.cell, image_cells_)) {
                // Steps through the tall images by three, starting at the second: with five of
                // them the order is 1, 4, 2, 0, 3.
                const Png& png = *tall[static_cast<size_t>(3 * placed_walls + 1) % tall.size()];
                place_png(png, w.cell, WALL_LEAN * static_cast<float>(w.side));
                ++placed_walls;
            } else {
                shade->props.push_back(DecorProp{w.cell, "leaner", w.seed, true});
            }
        }
    }
    // The shade draws from its own fields, so it gets copies of the image cells.
    for (const auto& [cell, name] : image_cells_) {
        shade->skip_cells.insert(cell);
        shade->sprite_cells[cell] = name;
    }

    for (const DecorProp& p : plan.props) {
        if (in(sway_kinds(), p.kind)) {
            sway->swayers.push_back(p);
            continue;
        }
        shade->props.push_back(p);
        // A puddle prop under an image adds no glint here; the loop below adds one if that image
        // is itself a puddle, so the cell never gets two from the same puddle.
        if (p.kind == "puddle" && !image_cells_.count(p.cell)) sway->glints.push_back(p.cell);
    }
    for (const auto& [cell, name] : image_cells_)
        if (is_flat_png(name) && name.find("charco") != std::string::npos) sway->glints.push_back(cell);
}

}  // namespace kelvo
