/*
 * Builds one room from its rows and keeps its solidity current while it plays. setup() resolves
 * the painting first, because the grid's material depends on level_id, then builds the tile layer
 * and lets RoomPopulation place the objects. Solidity questions go through is_solid_px(), which
 * reads the live layer and the registered erasers, so tiles taken out by erase_cells() stop
 * counting until physics_process() puts them back.
 */
#include "game/levels/level_room.h"

#include <cmath>

#include "engine/core/hash.h"
#include "engine/io/files.h"
#include "game/core/game_data.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_population.h"

namespace kelvo {

LevelRoom::LevelRoom() : LevelRoom("Sala") {}

LevelRoom::LevelRoom(std::string name) : Node2D(std::move(name)) {}

// A definition set beforehand decides the id, and its texture only fills an empty path. Otherwise
// the id comes from the texture's file name, or "taller" without one, and the definition is looked
// up by that id.
void LevelRoom::resolve_painting() {
    if (cuadro_def) {
        level_id = cuadro_def->id;
        if (tile_texture_path.empty()) tile_texture_path = cuadro_def->tile_texture_path;
        return;
    }
    level_id = tile_texture_path.empty() ? std::string("taller") : files::stem(tile_texture_path);
    if (game) cuadro_def = game->cuadros().get_def(level_id);
}

void LevelRoom::setup(const RoomRows& new_rows, const std::string& new_source, LevelHero* hero) {
    rows = new_rows;
    source = new_source;
    player = WeakRef<LevelHero>(hero);
    resolve_painting();

    BuiltGrid grid = LevelBuilder::build(rows, game ? &game->materials() : nullptr, level_id);
    markers = std::move(grid.markers);
    col_count = grid.size.cols;
    row_count = grid.size.rows;
    layer = add_child(std::move(grid.layer));
    move_child(layer, 0);

    // Hashed from the source name, so a room rebuilt from the same source gets the same seed; set
    // before populate() so that placement can read it.
    loot_seed_ = hash32(source);
    RoomPopulation::populate(*this);
}

Vec2 LevelRoom::stand_pos(Vec2 cell_centre, float height) const {
    // The cell's bottom edge is TILE / 2 below its centre; a 40 px tall body has its own centre 20
    // px above that edge.
    return position() + Vec2{cell_centre.x, cell_centre.y + TILE / 2.0f - height / 2.0f};
}

Cell LevelRoom::cell_of_px(Vec2 point) const {
    Vec2 local = point - position();
    // floor, not a plain cast: a point 1 px left of the room must give column -1, while a cast
    // would round it to column 0.
    return Cell{static_cast<int>(std::floor(local.x / TILE)), static_cast<int>(std::floor(local.y / TILE))};
}

bool LevelRoom::is_solid_px(Vec2 point) const {
    Cell c = cell_of_px(point);
    if (layer && layer->has_tile(c.col, c.row)) return true;
    if (erasers.empty()) return false;
    auto it = erasers.find(c);
    // The solid pointer is plain, so it is followed only while the node's weak reference still
    // holds.
    return it != erasers.end() && it->second.node && it->second.solid && it->second.solid->is_solid();
}

bool LevelRoom::is_solid_text(int col, int row) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(rows.size())) return false;
    const std::u32string line = room_text::decode(rows[row]);
    return col < static_cast<int>(line.size()) && line[col] == LevelBuilder::SOLID;
}

SolidProbe LevelRoom::solid_probe() {
    WeakRef<LevelRoom> self(this);
    return [self](Vec2 p) {
        LevelRoom* room = self.get();
        return room && room->is_solid_px(p);
    };
}

void LevelRoom::register_eraser(Cell cell, Node* node, const CellSolid* solid) {
    erasers[cell] = Eraser{WeakRef<Node>(node), solid};
}

void LevelRoom::erase_cells(const std::vector<Cell>& cells, float repaint_delay) {
    services->sfx("erase");
    if (!layer) return;
    bool changed = false;
    for (const Cell& c : cells) {
        AtlasTile tile = layer->tile_at(c.col, c.row);
        // A cell erased by an earlier call is already empty: it keeps its first timer, and None is
        // never recorded as the tile to bring back.
        if (tile == AtlasTile::None) continue;
        erased_.push_back(Erased{c, tile, repaint_delay});
        layer->set_tile(c.col, c.row, AtlasTile::None);
        changed = true;
    }
    // At once, collision included, so the hero falls through in this same step.
    if (changed) layer->apply_changes();
}

void LevelRoom::restore_all_erased() {
    if (erased_.empty() || !layer) return;
    for (const Erased& e : erased_) layer->set_tile(e.cell.col, e.cell.row, e.tile);
    erased_.clear();
    layer->apply_changes();
}

void LevelRoom::physics_process(double dt) {
    if (erased_.empty() || !layer) return;
    bool changed = false;
    const LevelHero* hero = player.get();
    const bool has_hero = hero != nullptr;
    const Rect2 hero_box = has_hero ? hero->box() : Rect2{};
    std::erase_if(erased_, [&](Erased& e) {
        e.time_left -= static_cast<float>(dt);
        if (e.time_left > 0.0f) return false;
        Rect2 cell{position() + Vec2{float(e.cell.col * TILE), float(e.cell.row * TILE)}, Vec2{float(TILE), float(TILE)}};
        // A due tile whose cell the hero overlaps stays in the list with its time run out, so it
        // is tried again each step until the hero has left.
        if (has_hero && hero_box.intersects(cell)) return false;
        layer->set_tile(e.cell.col, e.cell.row, e.tile);
        changed = true;
        return true;
    });
    if (changed) layer->apply_changes();
}

}  // namespace kelvo
