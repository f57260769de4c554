/*
 * Turns a room's text and markers into the jungle's look and mechanics. attach_to_room() drives it
 * all: it retunes the tile material, adds the readability overlay, then creates mushrooms, vines
 * and pools, with zones() merging neighbouring vine or pool cells into rectangles. The overlay
 * sorts the solid cells into parts and shares their painting with the tile layer: cells the layer
 * bakes come through draw_over_cell(), the rest through draw(). Nodes get their data before
 * add_child(), since their ready() depends on it.
 */
#include "game/cuadros/fauvo/mechanics/fauvo_rooms.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/core/level_materials.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/fauvo/mechanics/color_pool.h"
#include "game/cuadros/fauvo/mechanics/vine_wall.h"
#include "game/levels/level_room.h"
#include "game/levels/tile_layer.h"

namespace kelvo {

namespace {

// These colours are all translucent, so a cell painted twice would come out too strong: two washes
// of 0.44 cover about 0.69. That is why draw() skips what the tiles have laid, and why the parts
// keep a fixed order where they overlap.
constexpr Color WASH{0.05f, 0.03f, 0.09f, 0.44f};
constexpr Color LIP_BAND{0.94f, 0.56f, 0.16f, 0.5f};
constexpr Color LIP_LIGHT{1.0f, 0.91f, 0.46f, 0.92f};
constexpr Color LIP_SHADOW{0.04f, 0.02f, 0.07f, 0.68f};
constexpr Color FACE_EDGE{0.92f, 0.68f, 0.28f, 0.55f};
constexpr Color FACE_SHADOW{0.03f, 0.02f, 0.06f, 0.52f};

// Rows may differ in length, so anything outside the text counts as not solid. A "#" below the
// missing end of a shorter row therefore gets a lip.
bool solid_at(const std::vector<std::u32string>& grid, int col, int row) {
    if (row < 0 || row >= static_cast<int>(grid.size())) return false;
    const std::u32string& line = grid[static_cast<size_t>(row)];
    return col >= 0 && col < static_cast<int>(line.size()) && line[static_cast<size_t>(col)] == U'#';
}

Placement placement_for(LevelRoom& room, char32_t marker, Vec2 centre) {
    Placement p;
    p.marker = marker;
    // The centre is local to the room, while a zone is in level coordinates. The zone is left for
    // the caller to fill in.
    p.cell_centre = centre;
    p.player = room.player.get();
    p.services = room.services;
    p.solid_probe = room.solid_probe();
    p.level = room.level_id;
    return p;
}

const std::vector<Vec2>& cells_of(const LevelRoom& room, char32_t marker) {
    // Static, so the returned reference stays valid when the room has no such marker.
    static const std::vector<Vec2> none;
    auto it = room.markers.find(marker);
    return it == room.markers.end() ? none : it->second;
}

}  // namespace

FauvoRooms::FauvoTerrainReadability::FauvoTerrainReadability() : Node2D(NODE_NAME) { set_z_index(draw_order::world::DECOR); }

void FauvoRooms::FauvoTerrainReadability::read_rows(const RoomRows& rows) {
    std::vector<std::u32string> grid;
    grid.reserve(rows.size());
    // Decoded first, so that a column is one character and not one byte.
    for (const std::string& r : rows) grid.push_back(room_text::decode(r));
    for (int row = 0; row < static_cast<int>(grid.size()); ++row) {
        const std::u32string& line = grid[static_cast<size_t>(row)];
        const int len = static_cast<int>(line.size());
        for (int col = 0; col < len; ++col) {
            if (line[static_cast<size_t>(col)] != U'#') continue;
            solid_cells.push_back({col, row});
            // Cells on the text's border get no lip or face toward the outside, where the
            // neighbour is unknown. With "..." above "#.#", both solids get a lip, the left one
            // only a right face and the right one only a left face.
            if (row > 0 && !solid_at(grid, col, row - 1)) top_cells.push_back({col, row});
            if (col > 0 && line[static_cast<size_t>(col - 1)] != U'#') left_wall_cells.push_back({col, row});
            if (col < len - 1 && line[static_cast<size_t>(col + 1)] != U'#') right_wall_cells.push_back({col, row});
        }
    }
}

void FauvoRooms::FauvoTerrainReadability::sort_parts() {
    // Each cell's parts, so the tiles can lay them cell by cell: every part lies within its cell,
    // so cell by cell gives the same picture as part by part over the whole room.
    std::map<CellPos, uint8_t> parts;
    // The map sorts by column first, so this list keeps the order of first sight. read_rows() puts
    // every solid cell in solid_cells, which is added first, so that order is the text's.
    std::vector<CellPos> order;
    auto add = [&](const std::vector<CellPos>& cells, Part p) {
        for (CellPos c : cells) {
            auto [it, fresh] = parts.try_emplace(c, 0);
            if (fresh) order.push_back(c);
            // Parts add up as bits: a washed cell with a lip and a right face holds 1 + 2 + 8 =
            // 11.
            it->second |= p;
        }
    };
    add(solid_cells, WASHED);
    add(top_cells, TOP);
    add(left_wall_cells, LEFT);
    add(right_wall_cells, RIGHT);
    cells_.clear();
    index_.clear();
    for (CellPos c : order) {
        index_[c] = cells_.size();
        cells_.emplace_back(c, parts[c]);
    }
    handed_.assign(cells_.size(), false);
}

void FauvoRooms::FauvoTerrainReadability::ready() {
    // Runs even without a layer, because draw() then paints everything from cells_.
    sort_parts();
    TileLayer* layer = tiles.get();
    if (!layer) return;
    bool any = false;
    // The inner assignment records each cell's answer and `any` gathers them, so the loop must
    // visit every cell and not stop at the first hit.
    for (size_t i = 0; i < cells_.size(); ++i) any |= handed_[i] = layer->has_tile(cells_[i].first.col, cells_[i].first.row);
    if (any) layer->add_cell_overlay(this, this, draw_order::world::DECOR);
}

void FauvoRooms::FauvoTerrainReadability::exit_tree() {
    if (TileLayer* layer = tiles.get()) layer->remove_cell_overlay(this);
    Node2D::exit_tree();
}

// `parts` may hold several bits, as from draw_over_cell(), or a single one, as from draw(). Cell
// (3, 2) starts at (48, 32) in room pixels.
void FauvoRooms::FauvoTerrainReadability::draw_parts(Canvas& canvas, CellPos c, uint8_t parts) const {
    const float t = static_cast<float>(TILE);
    const Vec2 o{static_cast<float>(c.col) * t, static_cast<float>(c.row) * t};
    if (parts & WASHED) canvas.draw_rect(Rect2{o, Vec2{t, t}}, WASH);
    if (parts & TOP) {
        canvas.draw_rect(Rect2{o, Vec2{t, 5.0f}}, LIP_BAND);
        // Laid over the upper half of the band, so the lip reads as light, band and shadow from
        // the top down to 7 px.
        canvas.draw_rect(Rect2{o, Vec2{t, 2.5f}}, LIP_LIGHT);
        canvas.draw_rect(Rect2{o + Vec2{0.0f, 5.0f}, Vec2{t, 2.0f}}, LIP_SHADOW);
    }
    if (parts & LEFT) {
        canvas.draw_rect(Rect2{o, Vec2{2.0f, t}}, FACE_EDGE);
        canvas.draw_rect(Rect2{o + Vec2{2.0f, 0.0f}, Vec2{2.0f, t}}, FACE_SHADOW);
    }
    if (parts & RIGHT) {
        canvas.draw_rect(Rect2{o + Vec2{t - 2.0f, 0.0f}, Vec2{2.0f, t}}, FACE_EDGE);
        canvas.draw_rect(Rect2{o + Vec2{t - 4.0f, 0.0f}, Vec2{2.0f, t}}, FACE_SHADOW);
    }
}

void FauvoRooms::FauvoTerrainReadability::draw_over_cell(Canvas& canvas, int col, int row) const {
    const auto it = index_.find(CellPos{col, row});
    // Cells not handed over are refused here, because draw() paints them itself.
    if (it != index_.end() && handed_[it->second]) draw_parts(canvas, it->first, cells_[it->second].second);
}

void FauvoRooms::FauvoTerrainReadability::draw(Canvas& canvas) {
    const TileLayer* layer = tiles.get();
    // Handed cells are left out only while the layer has a bake target; without one this node
    // draws them too.
    const bool laid = layer && layer->bake_target();
    // Part by part over the room, as it always was drawn, leaving out what the tiles lay.
    for (Part p : {WASHED, TOP, LEFT, RIGHT})
        for (size_t i = 0; i < cells_.size(); ++i)
            if ((cells_[i].second & p) && !(laid && handed_[i])) draw_parts(canvas, cells_[i].first, p);
}

// The values are absolute, so rooms sharing the material can each run this with the same result.
void FauvoRooms::retune_tiles(ShaderMaterial& m) {
    m.set_param("body_brightness", 0.54f);
    m.set_param("lit_color", Color{1.0f, 0.92f, 0.48f, 1.0f});
    m.set_param("lit_strength", 0.95f);
    m.set_param("shade_strength", 0.65f);
    m.set_param("variation_strength", 0.06f);
    m.set_param("blotch_strength", 0.02f);
    m.set_param("grain_strength", 0.015f);
}

std::vector<Rect2> FauvoRooms::zones(const std::vector<Vec2>& centres, Vec2 origin) {
    // By column, then row: the order the groups are met in.
    std::set<std::pair<int, int>> marked;
    for (Vec2 c : centres) {
        // Centre (24, 40) gives column 1, row 2. The cast rounds toward zero, so centres must not
        // be negative: -8 would also land in column 0.
        const int col = static_cast<int>(c.x) / TILE;
        const int row = static_cast<int>(c.y) / TILE;
        marked.insert({col, row});
    }
    std::set<std::pair<int, int>> taken;
    std::vector<Rect2> out;
    for (const auto& start : marked) {
        if (taken.count(start)) continue;
        int lo_c = start.first, hi_c = start.first, lo_r = start.second, hi_r = start.second;
        std::deque<std::pair<int, int>> queue{start};
        taken.insert(start);
        while (!queue.empty()) {
            const auto [col, row] = queue.front();
            queue.pop_front();
            lo_c = std::min(lo_c, col);
            hi_c = std::max(hi_c, col);
            lo_r = std::min(lo_r, row);
            hi_r = std::max(hi_r, row);
            // Only side neighbours join; cells touching at a corner form separate groups.
            const std::pair<int, int> next[4] = {{col + 1, row}, {col - 1, row}, {col, row + 1}, {col, row - 1}};
            for (const auto& n : next) {
                if (!marked.count(n) || taken.count(n)) continue;
                // Marked when queued, not when visited, so a cell reached from two sides enters
                // the queue once.
                taken.insert(n);
                queue.push_back(n);
            }
        }
        const float t = static_cast<float>(TILE);
        // The box also covers unmarked cells inside it: (2, 3), (3, 3) and (3, 4) give a 32 by 32
        // square at (32, 48) from the origin, with (2, 4) included.
        out.push_back(Rect2{origin + Vec2{static_cast<float>(lo_c) * t, static_cast<float>(lo_r) * t},
                            Vec2{static_cast<float>(hi_c - lo_c + 1) * t, static_cast<float>(hi_r - lo_r + 1) * t}});
    }
    return out;
}

void FauvoRooms::attach_to_room(LevelRoom& room) {
    // 1. The painting's own tile material only: a painting lacking its tile texture shares the
    // workshop's, which must keep its look for the rest of the run.
    if (room.layer) {
        if (ShaderMaterial* m = room.layer->tile_material().get()) {
            // Starts as the room's own id, so without a game to ask the material counts as the
            // painting's own and is retuned.
            std::string key = room.level_id;
            if (room.game) room.game->materials().texture_for(room.level_id, &key);
            if (key == room.level_id)
                retune_tiles(*m);
            else
                log_warning("Selva «%s»: sin textura propia de baldosas; las baldosas del taller no se retocan.",
                            room.level_id.c_str());
        }
    }
    // 2. The readability overlay, straight from the text.
    if (!room.rows.empty()) {
        auto overlay = std::make_unique<FauvoTerrainReadability>();
        // The lists and the tiles must be in place before add_child(), because ready() sorts the
        // first and asks the second which cells they hold.
        overlay->read_rows(room.rows);
        overlay->tiles = WeakRef<TileLayer>(room.layer);
        room.add_child(std::move(overlay));
    }
    // 3. Mushrooms, one per cell, standing on the cell's bottom edge (cells_of gives centres).
    for (Vec2 c : cells_of(room, MUSHROOM)) {
        auto mushroom = std::make_unique<BouncyMushroom>();
        // Half a cell down from the centre: (24, 40) puts the foot at (24, 48).
        mushroom->set_position(c + Vec2{0.0f, LevelRoom::TILE / 2.0f});
        mushroom->placed(room, placement_for(room, MUSHROOM, c));
        room.add_child(std::move(mushroom));
    }
    // 4 and 5. Vine walls and colour pools over the rectangles of their zones.
    for (const Rect2& zone : zones(cells_of(room, VINE), room.position())) {
        auto vine = std::make_unique<VineWall>();
        // zones() gives level coordinates, so the room's position is taken off again for the local
        // centre. No set_position() is needed, as the wall centres itself on its zone in ready().
        Placement p = placement_for(room, VINE, zone.center() - room.position());
        p.zone = zone;
        vine->placed(room, p);
        room.add_child(std::move(vine));
    }
    for (const Rect2& zone : zones(cells_of(room, POOL), room.position())) {
        auto pool = std::make_unique<ColorPool>();
        Placement p = placement_for(room, POOL, zone.center() - room.position());
        p.zone = zone;
        // Must come before add_child(): the pool's ready() reads the zone and the services.
        pool->placed(room, p);
        room.add_child(std::move(pool));
    }
}

}  // namespace kelvo
