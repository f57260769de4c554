/*
 * Scans a room's character rows once and turns the gallery's markers into nodes of that room. Most
 * pieces are built as their cell is met, through Builder, which positions a node, hands it to the
 * room and then passes it its Placement. Geysers and doors are only collected during the scan,
 * because they depend on the order of their whole set, and are built after it. Pieces from other
 * paintings are created by registered id, so a missing one leaves its cell empty and the rest of
 * the room is still built.
 */
#include "game/cuadros/galeria/mechanics/galeria_rooms.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "game/core/draw_order.h"
#include "game/core/game_data.h"
#include "game/cuadros/galeria/hub/revancha_hub.h"
#include "game/cuadros/galeria/mechanics/ink_drip_orb.h"
#include "game/cuadros/galeria/mechanics/ink_geyser.h"
#include "game/cuadros/galeria/mechanics/plank_bed.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);
constexpr float HALF = TILE / 2.0f;
constexpr float ORB_DROP = 4.0f;

// The format must take exactly two ints, column then row: "Andamio_%d_%d" with 4 and 2 gives
// "Andamio_4_2". Names beyond 63 characters are cut.
std::string cell_name(const char* format, int col, int row) {
    char name[64];
    std::snprintf(name, sizeof name, format, col, row);
    return name;
}

class Builder {
public:
    explicit Builder(LevelRoom& room) : room_(room) {}

    // Mixes two spaces on purpose to be known: cell_centre stays local to the room, while floor_y
    // has the room's position added and marks the cell's bottom edge in level coordinates.
    Placement base(char32_t marker, Vec2 centre) const {
        Placement p;
        p.marker = marker;
        p.cell_centre = centre;
        p.floor_y = room_.position().y + centre.y + HALF;
        p.level = room_.level_id;
        p.player = room_.player.get();
        p.services = room_.services;
        p.solid_probe = room_.solid_probe();
        return p;
    }

    // The order matters. The position is set before the node joins the room, so code run on
    // entering the tree already sees it, and placed() comes last, when the node has its parent.
    // The raw pointer is taken before the move, as the room owns the node afterwards.
    Node* adopt(std::unique_ptr<Node> made, Vec2 local, const Placement& p) {
        if (auto* n2 = dynamic_cast<Node2D*>(made.get())) n2->set_position(local);
        Node* raw = made.get();
        room_.add_child_node(std::move(made));
        if (auto* placed = dynamic_cast<RoomPlaced*>(raw)) placed->placed(room_, p);
        return raw;
    }

    // A piece of another painting, by its registered id; a missing id is told once per room.
    Node* borrowed(const char* id, char32_t marker, Vec2 local, Vec2 centre, int order) {
        if (!room_.game || !room_.game->classes().has_factory(id)) {
            // insert() reports whether the id is new, so a row of twenty planks with no factory
            // logs one line, not twenty. A room without game data takes this path too.
            if (missing_.insert(id).second)
                log_error("GaleriaRooms: la pieza «%s» no está registrada; la sala no la coloca.", id);
            return nullptr;
        }
        Placement p = base(marker, centre);
        p.order = order;
        return adopt(room_.game->classes().create(id), local, p);
    }

    // Registers the piece as the solid of its cell; a node that is not a CellSolid is passed over.
    void solid_cell(Node* node, int col, int row) {
        if (auto* solid = dynamic_cast<CellSolid*>(node)) room_.register_eraser(Cell{col, row}, node, solid);
    }

private:
    LevelRoom& room_;
    std::set<std::string> missing_;
};

}  // namespace

void GaleriaRooms::attach_to_room(LevelRoom* room) {
    if (!room) return;
    Builder b(*room);
    int panels = 0, planks = 0, mushrooms = 0;
    std::vector<Vec2> geysers, rematch_cells, final_cells;
    for (size_t r = 0; r < room->rows.size(); ++r) {
        // Decoded first so that one element is one cell and the index is the column; markers
        // outside ASCII would otherwise shift everything to their right.
        const std::u32string row = room_text::decode(room->rows[r]);
        for (size_t c = 0; c < row.size(); ++c) {
            const int col = static_cast<int>(c), rw = static_cast<int>(r);
            const Vec2 centre{(static_cast<float>(col) + 0.5f) * TILE, (static_cast<float>(rw) + 0.5f) * TILE};
            const Vec2 floor = centre + Vec2{0.0f, HALF};
            switch (row[c]) {
                case U't':
                    if (Node* n = b.borrowed(PANEL_ID, U't', centre, centre, panels)) {
                        n->set_name(cell_name("VitralPanel_%d_%d", col, rw));
                        b.solid_cell(n, col, rw);
                        // Counted only once placed, so the order numbers passed to the panels run
                        // 0, 1, 2 without gaps. Planks and mushrooms do the same.
                        ++panels;
                    }
                    break;
                case U'n':
                    if (Node* n = b.borrowed(PLANK_ID, U'n', centre, centre, planks)) {
                        n->set_name(cell_name("Andamio_%d_%d", col, rw));
                        // Difuso's bulk and the blots pass across the gallery's planks: drawn over
                        // them, on a bed of the hall's dark, a plank and its crumbling stay in sight.
                        if (auto* item = dynamic_cast<CanvasItem*>(n)) item->set_z_index(draw_order::world::SHOTS);
                        // Finds the ends of a run from the neighbouring markers. In "nnn" the
                        // first plank's bed gets a left end, the last a right end and the middle
                        // neither; a lone plank gets both.
                        const bool run_left = c > 0 && row[c - 1] == U'n', run_right = c + 1 < row.size() && row[c + 1] == U'n';
                        n->add_child(std::make_unique<PlankBed>(*room, !run_left, !run_right));
                        b.solid_cell(n, col, rw);
                        ++planks;
                    }
                    break;
                case U'@':
                    // Stands on the cell's bottom edge, unlike panels and planks, which are set at
                    // the centre.
                    if (b.borrowed(MUSHROOM_ID, U'@', floor, centre, mushrooms)) ++mushrooms;
                    break;
                case U'o': {
                    auto orb = std::make_unique<InkDripOrb>();
                    orb->set_name(cell_name("InkDripOrb_%d_%d", col, rw));
                    // Hangs the orb ORB_DROP below the top edge of its cell, while the Placement
                    // still carries the true centre.
                    b.adopt(std::move(orb), centre + Vec2{0.0f, -HALF + ORB_DROP}, b.base(U'o', centre));
                    break;
                }
                case U'i':
                    geysers.push_back(floor);
                    break;
                case U'R':
                    rematch_cells.push_back(floor);
                    break;
                case U'D':
                    final_cells.push_back(floor);
                    break;
                default:
                    break;
            }
        }
    }
    // The scan yields geysers row by row, but the stagger must run from left to right across the
    // room. Geysers sharing an x keep their top-to-bottom order.
    std::stable_sort(geysers.begin(), geysers.end(), [](Vec2 a, Vec2 b2) { return a.x < b2.x; });
    for (size_t k = 0; k < geysers.size(); ++k) {
        auto g = std::make_unique<InkGeyser>();
        char name[32];
        std::snprintf(name, sizeof name, "InkGeyser_%d", static_cast<int>(k));
        g->set_name(name);
        // Wrapped into one cycle so the offset stays a valid phase however many geysers there are.
        // The offsets go 0, 0.75, 1.5 and so on; with a cycle of 3 the fifth geyser would be back
        // at 0.
        g->phase_offset = wrapf(GEYSER_STAGGER * static_cast<float>(k), 0.0f, g->cycle_time());
        // The stored point is the cell's floor, so half a tile is taken off to give base() the
        // centre it expects.
        b.adopt(std::move(g), geysers[k], b.base(U'i', geysers[k] - Vec2{0.0f, HALF}));
    }
    if (!rematch_cells.empty() || !final_cells.empty()) {
        room->hide_decoration = true;
        auto hub = std::make_unique<RevanchaHub>();
        RevanchaHub* raw = hub.get();
        // Joins the room before setup(), which resolves portrait paths starting from the hub node.
        // The hub is given no position, as its doors are already in room coordinates.
        room->add_child_node(std::move(hub));
        raw->setup(room, rematch_cells, final_cells);
    }
}

}  // namespace kelvo
