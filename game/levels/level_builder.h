#pragma once
// LevelBuilder: the toolkit of the room text format. Reads room files into rows, checks rows against
// the legend, and turns rows into a tile layer plus the table of marker positions. Also owns the one
// tile set every room shares and each painting's painted tile and fill materials.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/levels/room_text.h"
#include "game/levels/tile_layer.h"

namespace kelvo {

class ShaderMaterial;
class Texture;

// Marker character -> cell centres in room-local pixels, each list in reading order.
using MarkerTable = std::map<char32_t, std::vector<Vec2>>;

// A room's size in cells.
struct CellSize {
    int cols = 0;
    int rows = 0;
    bool operator==(const CellSize&) const = default;
};

// What build() makes of a grid.
struct BuiltGrid {
    std::unique_ptr<TileLayer> layer;
    MarkerTable markers;
    CellSize size;
};

// The shared tile set: two 16x16 atlas tiles made in code. Black everywhere; in the top tile the
// first LIT_ROWS pixel rows are red (the lit lip) and the next SHADE_ROWS green (the shade band),
// which the tile shader reads as masks. Both tiles collide over the whole cell on the world layer.
struct TileSet {
    static constexpr int ATLAS_W = 32;
    static constexpr int ATLAS_H = 16;
    int tile_size = 16;
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 0;
    std::vector<uint8_t> atlas_rgba;  // ATLAS_W x ATLAS_H, 4 bytes a pixel
    // Corners of the collision polygon around the cell centre, the same for both tiles.
    std::array<Vec2, 4> collision_polygon{};
};

class LevelBuilder {
public:
    static constexpr int TILE = 16;
    static constexpr char32_t SOLID = U'#';
    static constexpr int LIT_ROWS = 3;
    static constexpr int SHADE_ROWS = 2;
    static constexpr std::string_view TEXTURE_DIR = "assets/texturas";
    static constexpr std::string_view TILES_SHADER = "game/fx/shaders/painted_tiles.frag";
    static constexpr std::string_view FILL_SHADER = "game/fx/shaders/painted_fill.frag";
    // Every character the base game gives a meaning, besides the empty "." and " ".
    static constexpr std::u32string_view LEGEND = U"#^SECBmgpfxhHGacsquvMl~YOKWJ123456";

    static bool is_empty_cell(char32_t c) { return c == U'.' || c == U' '; }
    static bool in_legend(char32_t c) { return LEGEND.find(c) != std::u32string_view::npos; }

    // The rows of a room file: LF-split, one trailing CR per line dropped, trailing blank rows
    // dropped (blank rows at the top or in the middle stay). A missing file gives no rows.
    static RoomRows read_rows(const std::string& path);
    // Same splitting for text already in memory.
    static RoomRows split_rows(std::string_view text);

    // Empty when every character is accepted; else the message for the first stray character in
    // reading order, naming the source ("(sala)" when empty), row and column from 1 (columns in
    // characters, not bytes). Accepted: empty cells, the legend, `extra_markers`, and every marker
    // a painting definition declares.
    static std::string validate(const RoomRows& rows, std::string_view source = {},
                                const std::vector<char32_t>& extra_markers = {});

    // Walks the cells in reading order: "#" becomes a top tile in row 0, under a shorter row, or
    // under any other character, else a body tile; other non-empty characters become markers.
    // Does not validate.
    static BuiltGrid build(const RoomRows& rows, const std::string& level_id = "taller");
    // As build(), filling an existing layer and marker table (a rebuilt room reuses its buffers).
    static CellSize build_into(const RoomRows& rows, TileLayer& layer, MarkerTable& markers);

    static const TileSet& get_tileset();
    // The tile set's atlas as a texture (nearest filtering), made once.
    static const std::shared_ptr<Texture>& atlas_texture();
    // The painting's tile material ("level_texture" and "level_texture_size" set); paintings without
    // a tile texture of their own share the workshop's.
    static std::shared_ptr<ShaderMaterial> get_material(const std::string& level_id = "taller");
    // The fill material for a painting and lift, cached per painting and lift to two decimals.
    static std::shared_ptr<ShaderMaterial> get_fill_material(const std::string& level_id = "taller", float lift = 0.0f);
    // The texture path and cache key chosen for a painting: its own texture, else the workshop's,
    // else the packaged fallback in TEXTURE_DIR.
    static std::string texture_for(const std::string& level_id, std::string* cache_key = nullptr);
    // Forgets the cached materials (tests that change textures).
    static void clear_material_cache();
};

}  // namespace kelvo
