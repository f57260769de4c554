#pragma once
// FauvoRooms: the jungle's room builder. Each room of the painting runs attach_to_room once while
// it is built: the painting's tiles are pushed to a hot, high-contrast look, an overlay marks the
// lips and wall faces of every solid cell so platforms read against the bright backdrop, and the
// room's "@", "%" and "=" cells become bouncy mushrooms, vine walls and colour pools.

#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/room_text.h"
#include "game/levels/tile_layer.h"

namespace kelvo {

class ClassRegistry;
class LevelRoom;
class ShaderMaterial;

class FauvoRooms {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/mechanics/fauvo_rooms";
    static constexpr char32_t MUSHROOM = U'@';
    static constexpr char32_t VINE = U'%';
    static constexpr char32_t POOL = U'=';
    static constexpr int TILE = 16;

    struct CellPos {
        int col = 0;
        int row = 0;
        auto operator<=>(const CellPos&) const = default;
    };

    // The lips and wall faces of a room's solid cells, drawn once over the tiles: painted with the
    // tiles into their picture when `tiles` is set and they are baked, before the terrain's shade.
    class FauvoTerrainReadability : public Node2D, public CellOverlay {
    public:
        static constexpr const char* NODE_NAME = "FauvoTerrainReadability";
        FauvoTerrainReadability();

        // Sorts every "#" of the text into the four lists.
        void read_rows(const RoomRows& rows);

        std::vector<CellPos> solid_cells;
        std::vector<CellPos> top_cells;
        std::vector<CellPos> left_wall_cells;
        std::vector<CellPos> right_wall_cells;
        // The room's tiles, set before entering the tree.
        WeakRef<TileLayer> tiles;

        void ready() override;
        void exit_tree() override;
        void draw(Canvas& canvas) override;
        void draw_over_cell(Canvas& canvas, int col, int row) const override;

    private:
        // What a cell gets, in drawing order: the wash, the lip, the left face, the right face.
        enum Part : uint8_t { WASHED = 1, TOP = 2, LEFT = 4, RIGHT = 8 };
        void draw_parts(Canvas& canvas, CellPos cell, uint8_t parts) const;
        // Sorts the lists into cells_ (and index_), none handed yet.
        void sort_parts();
        std::vector<std::pair<CellPos, uint8_t>> cells_;  // every cell with its parts, in text order
        std::map<CellPos, size_t> index_;                 // a cell's entry in cells_
        std::vector<bool> handed_;                        // per entry of cells_: laid by the tiles
    };

    // The builder's entry point, run by the room on itself while it is built.
    static void attach_to_room(LevelRoom& room);
    // Connected groups of marked cells (room-local centres) as level rectangles from `origin`: one
    // bounding box per group, in the order the groups are met going by column, then row.
    static std::vector<Rect2> zones(const std::vector<Vec2>& cells, Vec2 origin);
    // The jungle's hot, contrasted values on the painting's tile material.
    static void retune_tiles(ShaderMaterial& material);
};

}  // namespace kelvo
