/*
 * Turns room text into a playable grid. read_rows() loads the rows, validate() checks them against
 * the legend and the painting's own markers, and build() makes a tile layer and hands it to
 * build_into(), which does the scanning. Building does not check characters, so rows go through
 * validate() first when strays matter.
 */
#include "game/levels/level_builder.h"

#include <algorithm>

#include "engine/io/files.h"
#include "game/core/level_materials.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

bool accepted(char32_t c, const std::vector<char32_t>& extra, const std::vector<char32_t>& registered) {
    if (LevelBuilder::is_empty_cell(c) || LevelBuilder::in_legend(c)) return true;
    return std::find(extra.begin(), extra.end(), c) != extra.end() ||
           std::find(registered.begin(), registered.end(), c) != registered.end();
}

}  // namespace

RoomRows LevelBuilder::split_rows(std::string_view text) { return room_text::split(text); }

RoomRows LevelBuilder::read_rows(const std::string& path, const std::string& packaged_root) {
    // read_bytes, not read_text: the format itself decides what a line end is.
    // Room paths in data records are packaged-relative; a path that exists as given wins.
    const bool as_given = packaged_root.empty() || files::exists(path);
    // With a root given, "rooms/a.txt" is read as it stands if it exists, else under the root;
    // without a root it is tried only as given.
    auto text = files::read_bytes(as_given ? path : files::join(packaged_root, path));
    if (!text) return {};
    return split_rows(*text);
}

std::string LevelBuilder::validate(const RoomRows& rows, std::string_view source, const std::vector<char32_t>& extra_markers,
                                   const CuadroRegistry* cuadros) {
    std::vector<char32_t> registered;
    if (cuadros)
        for (const std::string& m : cuadros->registered_markers()) {
            const std::u32string cs = room_text::decode(m);
            // A cell holds one character, so a registered marker of any other length could never
            // match and is left out.
            if (cs.size() == 1) registered.push_back(cs.front());
        }
    return room_text::first_stray(rows, source, [&](char32_t c) { return accepted(c, extra_markers, registered); });
}

CellSize LevelBuilder::build_into(const RoomRows& rows, TileLayer& layer, MarkerTable& markers) {
    std::vector<SolidCell> solids;
    const CellSize size = room_text::scan(rows, solids, markers);
    // The size is known only after the scan, and the reset must come before the tiles are written.
    layer.reset(size.cols, size.rows);
    for (const SolidCell& s : solids) layer.set_tile(s.col, s.row, s.top ? AtlasTile::Top : AtlasTile::Body);
    layer.apply_changes();
    return size;
}

BuiltGrid LevelBuilder::build(const RoomRows& rows, LevelMaterials* materials, const std::string& level_id) {
    BuiltGrid grid;
    grid.layer = std::make_unique<TileLayer>();
    // Without materials the layer still gets its tiles, but no atlas, material or bake shader.
    if (materials) {
        grid.layer->set_atlas(materials->atlas_texture());
        grid.layer->set_tile_material(materials->get_material(level_id));
        grid.layer->set_bake_shader(materials->shader(std::string(LevelMaterials::BAKED_TILES_SHADER)));
    }
    grid.size = build_into(rows, *grid.layer, grid.markers);
    return grid;
}

}  // namespace kelvo
