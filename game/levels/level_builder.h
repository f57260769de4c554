#pragma once
// LevelBuilder: the toolkit of the room text format. Reads room files into rows, checks rows against
// the legend, and turns rows into a tile layer plus the table of marker positions, on the one tile
// set every room shares (each painting's materials are in LevelMaterials).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/collision_layers.h"
#include "game/core/tile_set.h"
#include "game/core/units.h"
#include "game/levels/room_text.h"
#include "game/levels/tile_layer.h"

namespace kelvo {

class CuadroRegistry;
class LevelMaterials;

// What build() makes of a grid.
struct BuiltGrid {
    std::unique_ptr<TileLayer> layer;
    MarkerTable markers;
    CellSize size;
};

class LevelBuilder {
public:
    static constexpr int TILE = units::TILE;
    static constexpr char32_t SOLID = U'#';
    static constexpr int LIT_ROWS = TileSet::LIT_ROWS;
    static constexpr int SHADE_ROWS = TileSet::SHADE_ROWS;
    // Every character the base game gives a meaning, besides the empty "." and " ".
    static constexpr std::u32string_view LEGEND = U"#^SECBmgpfxhHGacsquvMl~YOKWJ123456";

    static bool is_empty_cell(char32_t c) { return c == U'.' || c == U' '; }
    static bool in_legend(char32_t c) { return LEGEND.find(c) != std::u32string_view::npos; }

    // The rows of a room file: LF-split, one trailing CR per line dropped, trailing blank rows
    // dropped (blank rows at the top or in the middle stay). A missing file gives no rows. A path
    // that is no file as given is read under `packaged_root` (records name packaged paths).
    static RoomRows read_rows(const std::string& path, const std::string& packaged_root = {});
    // Same splitting for text already in memory.
    static RoomRows split_rows(std::string_view text);

    // Empty when every character is accepted; else the message for the first stray character in
    // reading order, naming the source ("(sala)" when empty), row and column from 1 (columns in
    // characters, not bytes). Accepted: empty cells, the legend, `extra_markers`, and every marker
    // a painting definition of `cuadros` declares.
    static std::string validate(const RoomRows& rows, std::string_view source = {},
                                const std::vector<char32_t>& extra_markers = {}, const CuadroRegistry* cuadros = nullptr);

    // Walks the cells in reading order: "#" becomes a top tile in row 0, under a shorter row, or
    // under any other character, else a body tile; other non-empty characters become markers.
    // Does not validate. With `materials`, the layer is drawn with the painting's tile material.
    static BuiltGrid build(const RoomRows& rows, LevelMaterials* materials = nullptr, const std::string& level_id = "taller");
    // As build(), filling an existing layer and marker table (a rebuilt room reuses its buffers).
    static CellSize build_into(const RoomRows& rows, TileLayer& layer, MarkerTable& markers);

    // The one tile set every room shares, made in code.
    static const TileSet& get_tileset() { return TileSet::shared(); }
};

}  // namespace kelvo
