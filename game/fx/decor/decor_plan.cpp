// Planning a room's decoration from its rows: which cells are forbidden, and the three passes
// (shading and drips, floor props, tufts) that draw from one seeded generator in a fixed order.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/hash.h"
#include "engine/core/rng.h"
#include "game/fx/decor/decor_layer.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

// Markers that keep a wider or narrower square free than the usual 2 cells around them.
constexpr int BOSS_RADIUS = 4;
constexpr int WATER_RADIUS = 1;
constexpr int MARKER_RADIUS = 2;
// The dripping enemy needs the cells below it free, the fire jet those above it.
constexpr int DRIPPER_CLEAR_BELOW = 4;
constexpr int JET_CLEAR_ABOVE = 3;
constexpr int MAX_FALL = 3;

// Anything outside the rows, or past the end of a row shorter than its neighbours, reads as 0,
// which is neither solid nor open. The planning code relies on this to probe c - 1, c + 1, r - 1
// and r + 1 without bounds checks.
char32_t at(const std::vector<std::u32string>& rows, int col, int row) {
    if (row < 0 || col < 0 || row >= static_cast<int>(rows.size())) return 0;
    const std::u32string& r = rows[static_cast<size_t>(row)];
    return col < static_cast<int>(r.size()) ? r[static_cast<size_t>(col)] : 0;
}

// Entries that are not text are skipped and a template left with no kinds is dropped. With no def,
// or none of its templates usable, the default clusters stand in, so plan_for has templates to
// pick from.
std::vector<std::vector<std::string>> templates_of(const CuadroDef* def) {
    std::vector<std::vector<std::string>> out;
    if (def)
        for (const Value& t : def->decor_clusters.as_list()) {
            std::vector<std::string> kinds;
            for (const Value& k : t.as_list())
                if (k.is_text()) kinds.push_back(k.as_text());
            if (!kinds.empty()) out.push_back(std::move(kinds));
        }
    return out.empty() ? DecorLayer::default_clusters() : out;
}

}  // namespace

bool DecorLayer::is_solid_at(const std::vector<std::u32string>& rows, int col, int row) { return at(rows, col, row) == U'#'; }

// Only '.' and space count as open. A spike cell '^' is therefore neither solid nor open, which
// keeps props, tufts and drips off it.
bool DecorLayer::is_open_at(const std::vector<std::u32string>& rows, int col, int row) {
    const char32_t c = at(rows, col, row);
    return c == U'.' || c == U' ';
}

CellSet DecorLayer::forbidden_cells(const std::vector<std::u32string>& /*rows*/, const MarkerTable& markers,
                                    const CuadroRegistry* cuadros) {
    std::vector<std::string> boss = cuadros ? cuadros->boss_markers() : std::vector<std::string>{};
    CellSet out;
    for (const auto& [c, positions] : markers) {
        const std::string text = room_text::encode(c);
        int radius = MARKER_RADIUS;
        // The registry names its boss markers as strings, so the character is compared in encoded
        // form. 'B' counts as a boss even without a registry.
        if (c == U'B' || std::find(boss.begin(), boss.end(), text) != boss.end())
            radius = BOSS_RADIUS;
        else if (c == U'~')
            radius = WATER_RADIUS;
        for (Vec2 p : positions) {
            // Positions are in pixels. A marker at (40, 56) falls in cell (2, 3), and a radius of
            // 2 then forbids columns 0 to 4 and rows 1 to 5. Squares may reach outside the room,
            // which does no harm in a set that is only looked up.
            const Cell m{static_cast<int>(std::floor(p.x / TILE)), static_cast<int>(std::floor(p.y / TILE))};
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) out.insert(Cell{m.col + dx, m.row + dy});
            if (c == U'g')
                for (int i = 1; i <= DRIPPER_CLEAR_BELOW; ++i) out.insert(Cell{m.col, m.row + i});
            if (c == U'f')
                for (int i = 1; i <= JET_CLEAR_ABOVE; ++i) out.insert(Cell{m.col, m.row - i});
        }
    }
    return out;
}

bool DecorLayer::is_boss_arena(const MarkerTable& markers, std::string_view level_id, const CuadroRegistry* cuadros) {
    auto holds = [&](const std::string& marker) {
        const std::u32string m = room_text::decode(marker);
        // A marker string that does not decode to exactly one character never matches.
        return m.size() == 1 && markers.count(m[0]) && !markers.at(m[0]).empty();
    };
    CuadroRegistry::DefPtr def = cuadros ? cuadros->get_def(level_id) : nullptr;
    // A def that names its own boss marker decides alone: if that marker is missing from the room,
    // the registry's other boss markers are not tried.
    if (def && !def->boss_marker.empty()) return holds(def->boss_marker);
    if (!cuadros) return false;
    for (const std::string& m : cuadros->boss_markers())
        if (holds(m)) return true;
    return false;
}

DecorPlan DecorLayer::plan_for(const std::vector<std::u32string>& rows, const CellSet& forbidden, std::string_view source,
                               std::string_view level_id, const CuadroRegistry* cuadros) {
    CuadroRegistry::DefPtr def = cuadros ? cuadros->get_def(level_id) : nullptr;
    const std::vector<std::vector<std::string>> templates = templates_of(def.get());
    // Both hashes are widened to 64 bits before the prime is applied, so the product does not wrap
    // at 32 bits.
    const int64_t mixed = static_cast<int64_t>(hash32(source)) + static_cast<int64_t>(hash32(level_id)) * LEVEL_SEED_PRIME;
    // Floor props and tufts share this generator, so adding, removing or reordering a single draw
    // changes everything planned after it.
    Rng rng(static_cast<uint64_t>(std::llabs(mixed)));

    auto solid = [&](int c, int r) { return is_solid_at(rows, c, r); };
    auto open = [&](int c, int r) { return is_open_at(rows, c, r); };
    auto allowed = [&](int c, int r) { return !forbidden.count(Cell{c, r}); };
    const int row_count = static_cast<int>(rows.size());

    DecorPlan plan;
    // Pass 1: shading and drips, in reading order.
    for (int r = 0; r < row_count; ++r) {
        const int width = static_cast<int>(rows[static_cast<size_t>(r)].size());
        for (int c = 0; c < width; ++c) {
            if (!solid(c, r)) continue;
            const Cell cell{c, r};
            // A solid cell in row 0 has nothing above it and so counts as a top.
            if (!solid(c, r - 1)) {
                plan.tops.push_back(cell);
                plan.depths[cell] = 0;
            } else {
                // Rows are walked downwards, so the cell above already has its depth. Solid cells
                // in rows 3, 4 and 5 of a column get depths 0, 1 and 2.
                auto above = plan.depths.find(Cell{c, r - 1});
                plan.depths[cell] = (above == plan.depths.end() ? 0 : above->second) + 1;
                if (!solid(c - 1, r) || !solid(c + 1, r)) plan.walls.push_back(cell);
            }
            // The last row is left out: below it is the end of the text, not an overhang.
            if (!solid(c, r + 1) && r + 1 < row_count) {
                for (int fall = 1; fall <= MAX_FALL; ++fall) {
                    const int rr = r + fall;
                    // With an overhang at row 2 and floor at row 5, rows 3 and 4 get falls 1 and
                    // 2, and the floor ends the shadow.
                    if (rr >= row_count || c >= static_cast<int>(rows[static_cast<size_t>(rr)].size()) || solid(c, rr)) break;
                    plan.shadows.push_back(FallShadow{Cell{c, rr}, fall});
                }
                // The cell stored is the solid one the drip hangs from, though the open cell below
                // is the one tested. At the cap, overhangs later in reading order go without.
                if (open(c, r + 1) && allowed(c, r + 1) && static_cast<int>(plan.drips.size()) < MAX_DRIPS)
                    plan.drips.push_back(cell);
            }
        }
    }

    for (int r = 0; r < row_count; ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
            if (at(rows, c, r) == U'^') plan.beds.push_back(Cell{c, r});

    // Pass 2: floor props, run by run.
    CellSet used;
    auto free_floor = [&](int c, int r) { return open(c, r) && solid(c, r + 1) && allowed(c, r); };
    auto try_wall = [&](int c, int r) {
        const Cell cell{c, r};
        if (used.count(cell) || static_cast<int>(plan.wall_props.size()) >= MAX_WALL_PROPS || !open(c, r) || !solid(c, r + 1))
            return;
        int side = 0;
        if (solid(c - 1, r))
            side = -1;
        else if (solid(c + 1, r))
            side = 1;
        // Leaving before the draw means a cell with no wall beside it uses up no random number.
        // Where both sides are solid, the left one was chosen above.
        if (side == 0) return;
        // A draw of up to 0.7 keeps the place.
        if (rng.randf() > SKIP_CHANCE) return;
        plan.wall_props.push_back(WallProp{cell, rng.next_u32(), side});
        used.insert(cell);
    };
    // A refused member draws no seed and leaves its cell empty; the rest of the cluster does not
    // close up.
    auto try_member = [&](int c, int r, const std::string& kind) {
        const Cell cell{c, r};
        if (used.count(cell) || !allowed(c, r) || !open(c, r) || static_cast<int>(plan.props.size()) >= MAX_PROPS) return;
        plan.props.push_back(DecorProp{cell, kind, rng.next_u32(), false});
        used.insert(cell);
    };
    for (int r = 0; r < row_count; ++r) {
        const int width = static_cast<int>(rows[static_cast<size_t>(r)].size());
        int c = 0;
        while (c < width) {
            if (!free_floor(c, r)) {
                ++c;
                continue;
            }
            const int a = c;
            while (c < width && free_floor(c, r)) ++c;
            // The run is the half-open range from a to b, with b the first cell that is not free
            // floor.
            const int b = c;
            for (int x = a; x < std::min(a + EDGE_CLEAR, b); ++x) try_wall(x, r);
            // In a run of three cells or fewer this covers the same cells as the loop before. An
            // end cell that was skipped there gets a second draw, while one already taken is
            // stopped by the used set.
            for (int x = std::max(b - EDGE_CLEAR, a); x < b; ++x) try_wall(x, r);
            const int zone_end = b - EDGE_CLEAR;
            // This draw is made for each run, even one too short to hold a cluster.
            int start = a + EDGE_CLEAR + static_cast<int>(rng.randi_range(0, 4));
            // A cluster starts only with at least two cells left. For a run of columns 10 to 29,
            // zone_end is 27; a start at 15 with three kinds fills 15 to 17, and a gap of 7 leads
            // to 25, where the next template is cut to columns 25 and 26.
            while (start < zone_end - 1) {
                if (static_cast<int>(plan.props.size()) >= MAX_PROPS) break;
                const auto& tmpl = templates[rng.next_u32() % templates.size()];
                const int size = std::min(static_cast<int>(tmpl.size()), zone_end - start);
                if (size <= 0) break;
                for (int i = 0; i < size; ++i) try_member(start + i, r, tmpl[static_cast<size_t>(i)]);
                // The step counts the cells tried, not the props placed, so refused members still
                // take up room.
                start += size + static_cast<int>(rng.randi_range(CLUSTER_GAP_MIN, CLUSTER_GAP_MAX));
            }
        }
    }

    // Pass 3: tufts.
    for (int r = 0; r < row_count; ++r) {
        const int width = static_cast<int>(rows[static_cast<size_t>(r)].size());
        for (int c = 0; c < width; ++c) {
            // The used set is not consulted, so a tuft may share its cell with a prop.
            if (!open(c, r) || !allowed(c, r) || !solid(c, r + 1)) continue;
            // Once the cap is reached no more numbers are drawn.
            if (static_cast<int>(plan.tufts.size()) >= MAX_TUFTS) continue;
            if (rng.randf() < SKIP_CHANCE) plan.tufts.push_back(Cell{c, r});
        }
    }
    return plan;
}

}  // namespace kelvo
