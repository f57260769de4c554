#include "game/levels/level_builder.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/cuadros/cuadro_registry.h"
#include "game/levels/level_materials.h"

namespace kelvo {

namespace {

bool is_blank(std::string_view row) {
    return std::all_of(row.begin(), row.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; });
}

bool accepted(char32_t c, const std::vector<char32_t>& extra, const std::vector<char32_t>& registered) {
    if (LevelBuilder::is_empty_cell(c) || LevelBuilder::in_legend(c)) return true;
    return std::find(extra.begin(), extra.end(), c) != extra.end() ||
           std::find(registered.begin(), registered.end(), c) != registered.end();
}

TileSet make_tileset() {
    TileSet set;
    set.atlas_rgba.assign(static_cast<size_t>(TileSet::ATLAS_W) * TileSet::ATLAS_H * 4, 0);
    for (int y = 0; y < TileSet::ATLAS_H; ++y) {
        for (int x = 0; x < TileSet::ATLAS_W; ++x) {
            uint8_t* p = &set.atlas_rgba[static_cast<size_t>(y * TileSet::ATLAS_W + x) * 4];
            p[3] = 255;
            if (x < LevelBuilder::TILE) continue;
            if (y < LevelBuilder::LIT_ROWS)
                p[0] = 255;
            else if (y < LevelBuilder::LIT_ROWS + LevelBuilder::SHADE_ROWS)
                p[1] = 255;
        }
    }
    const float h = LevelBuilder::TILE / 2.0f;
    set.collision_polygon = {Vec2{-h, -h}, Vec2{h, -h}, Vec2{h, h}, Vec2{-h, h}};
    return set;
}

}  // namespace

RoomRows LevelBuilder::split_rows(std::string_view text) {
    RoomRows rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        rows.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    while (!rows.empty() && is_blank(rows.back())) rows.pop_back();
    return rows;
}

RoomRows LevelBuilder::read_rows(const std::string& path) {
    // read_bytes, not read_text: the format itself decides what a line end is.
    // Room paths in data records are packaged-relative; a path that exists as given wins.
    auto text = files::read_bytes(files::exists(path) ? path : paths::packaged(path));
    if (!text) return {};
    return split_rows(*text);
}

std::string LevelBuilder::validate(const RoomRows& rows, std::string_view source, const std::vector<char32_t>& extra_markers,
                                   const CuadroRegistry* cuadros) {
    std::vector<char32_t> registered;
    if (cuadros)
        for (const std::string& m : cuadros->registered_markers()) {
            const std::u32string cs = room_text::decode(m);
            if (cs.size() == 1) registered.push_back(cs.front());
        }
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::u32string cells = room_text::decode(rows[r]);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (accepted(cells[c], extra_markers, registered)) continue;
            const std::string name = source.empty() ? std::string("(sala)") : std::string(source);
            const std::string ch = room_text::encode(cells[c]);
            char buf[512];
            std::snprintf(buf, sizeof buf, "%s: fila %d, columna %d: carácter desconocido «%s»", name.c_str(),
                          static_cast<int>(r + 1), static_cast<int>(c + 1), ch.c_str());
            return buf;
        }
    }
    return {};
}

CellSize LevelBuilder::build_into(const RoomRows& rows, TileLayer& layer, MarkerTable& markers) {
    std::vector<std::u32string> decoded;
    decoded.reserve(rows.size());
    int cols = 0;
    for (const std::string& row : rows) {
        decoded.push_back(room_text::decode(row));
        cols = std::max(cols, static_cast<int>(decoded.back().size()));
    }
    const int row_count = static_cast<int>(rows.size());
    layer.reset(cols, row_count);
    for (auto& [c, list] : markers) list.clear();
    for (int y = 0; y < row_count; ++y) {
        const std::u32string& line = decoded[y];
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            const char32_t c = line[x];
            if (c == SOLID) {
                // Only the text decides: a shorter row above counts as open sky.
                const bool open_above = y == 0 || x >= static_cast<int>(decoded[y - 1].size()) || decoded[y - 1][x] != SOLID;
                layer.set_tile(x, y, open_above ? AtlasTile::Top : AtlasTile::Body);
            } else if (!is_empty_cell(c)) {
                markers[c].push_back(Vec2{x * TILE + TILE / 2.0f, y * TILE + TILE / 2.0f});
            }
        }
    }
    std::erase_if(markers, [](const auto& kv) { return kv.second.empty(); });
    layer.apply_changes();
    return CellSize{cols, row_count};
}

BuiltGrid LevelBuilder::build(const RoomRows& rows, LevelMaterials* materials, const std::string& level_id) {
    BuiltGrid grid;
    grid.layer = std::make_unique<TileLayer>();
    if (materials) {
        grid.layer->set_atlas(materials->atlas_texture());
        grid.layer->set_tile_material(materials->get_material(level_id));
    }
    grid.size = build_into(rows, *grid.layer, grid.markers);
    return grid;
}

const TileSet& LevelBuilder::get_tileset() {
    static const TileSet set = make_tileset();
    return set;
}

}  // namespace kelvo
