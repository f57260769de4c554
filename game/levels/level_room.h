#pragma once
// LevelRoom: one built room of a level. Its children are the tile layer and every object placed
// from its text grid; its position is its origin in the level. Set up once from its rows before it
// joins the level (setup places everything, nothing starts until the room enters the tree), then
// answers the grid queries that enemies, bosses and painting room builders use.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/units.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_services.h"
#include "game/levels/room_placed.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

class GameData;
class LevelHero;
class RoomBoss;
class RoomEncounter;

// A cell of a room: (column, row) from the room's origin.
struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
    // Reading order: by row, then column.
    bool operator<(const Cell& o) const { return row != o.row ? row < o.row : col < o.col; }
};

class LevelRoom : public Node2D {
public:
    static constexpr int TILE = units::TILE;
    // Seconds between the phases of neighbouring fire jets, so a row of jets fires as a wave.
    static constexpr float JET_STAGGER = 0.8f;
    // Seeds of a room's enemies are spaced by a prime so neighbouring numbers never share streams.
    static constexpr uint32_t ENEMY_SEED_STEP = 7919;
    static constexpr uint32_t BOSS_SEED_OFFSET = 99;

    LevelRoom();
    explicit LevelRoom(std::string name);

    // Builds the room: resolves the painting, builds the grid, places every object. The caller sets
    // the position, index, cuadro_def, tile_texture_path and mancha_level first.
    void setup(const RoomRows& rows, const std::string& source, LevelHero* hero);

    float width_px() const { return static_cast<float>(col_count * TILE); }
    float height_px() const { return static_cast<float>(row_count * TILE); }
    // The room's area in level coordinates.
    Rect2 world_rect() const { return Rect2{position(), Vec2{width_px(), height_px()}}; }
    // Centre of a body of `height` whose feet rest on the bottom of the cell (level coordinates).
    Vec2 stand_pos(Vec2 cell_centre, float height) const;
    // The cell under a level point; points left of or above the room give negative cells.
    Cell cell_of_px(Vec2 point) const;
    // A tile at the point's cell, or an erasers node of that cell answering solid.
    bool is_solid_px(Vec2 point) const;
    // The text's own answer: "#" inside the grid. Erasures do not change it.
    bool is_solid_text(int col, int row) const;
    // The room's solid probe, for enemies, bosses and drops. Safe to keep: it checks the room lives.
    SolidProbe solid_probe();

    // Removes tiles that come back after `repaint_delay` seconds, once the hero is out of the cell.
    void erase_cells(const std::vector<Cell>& cells, float repaint_delay);
    int erased_count() const { return static_cast<int>(erased_.size()); }
    void restore_all_erased();

    // A node that decides its cell's solidity; freed nodes count as empty.
    void register_eraser(Cell cell, Node* node, const CellSolid* solid);

    uint32_t seed_base() const { return loot_seed_; }

    void physics_process(double dt) override;

    // --- fields (see the class comment for who reads what) ---
    std::string source;
    RoomRows rows;
    int col_count = 0;
    int row_count = 0;
    int index = 0;
    TileLayer* layer = nullptr;
    MarkerTable markers;
    // The hero the room was built for; absent (never dangling) once the hero is freed.
    WeakRef<LevelHero> player;
    Vec2 entry_pos;
    std::vector<Rect2> exit_rects;
    std::vector<WeakRef<Node>> enemies;
    std::vector<WeakRef<Node>> jets;
    struct Eraser {
        WeakRef<Node> node;
        const CellSolid* solid = nullptr;
    };
    std::map<Cell, Eraser> erasers;
    std::vector<WeakRef<Node>> checkpoints;
    std::vector<WeakRef<Node>> spikes;
    std::vector<WeakRef<Node>> life_drops;
    WeakRef<Node> door;
    WeakRef<Node> boss;
    RoomBoss* boss_contract = nullptr;
    WeakRef<Node> encounter;
    RoomEncounter* encounter_contract = nullptr;
    std::vector<WeakRef<Node>> lines;
    std::vector<WeakRef<Node>> waters;
    WeakRef<Node> easel;
    WeakRef<Node> boceto;
    std::string tile_texture_path;
    int mancha_level = 0;
    // The game as this room and what it places reach it (progress, sound, motion); set before setup.
    LevelServicesPtr services = LevelServices::none();
    // The packaged data and class registry the room is built from; set before setup. Without it the
    // room has its grid but places nothing that needs a class.
    GameData* game = nullptr;
    std::string level_id = "taller";
    // The painting's definition; none for rows without a painting.
    CuadroRegistry::DefPtr cuadro_def;
    // Set by a room builder: the decoration layer, placed after the builder, is added hidden.
    bool hide_decoration = false;

private:
    friend class RoomPopulation;
    struct Erased {
        Cell cell;
        AtlasTile tile;
        float time_left;
    };
    void resolve_painting();
    std::vector<Erased> erased_;
    uint32_t loot_seed_ = 0;
};

}  // namespace kelvo
