/*
 * Turns the letters of a room's text rows into live nodes. Shadow zones are worked out from the
 * rows and built first, then a single pass over the cells adds platforms and stones, each with a
 * weak link to the hero and the room's services. Last, the hero gets the varnish node, at once and
 * again whenever the room's sketch is rescued.
 */
#include "game/cuadros/puntillista/mechanics/puntillista_rooms.h"

#include <algorithm>
#include <cstdio>

#include "game/cuadros/puntillista/mechanics/barniz_pulso_luz.h"
#include "game/cuadros/puntillista/mechanics/dot_platform.h"
#include "game/cuadros/puntillista/mechanics/pond_stone.h"
#include "game/cuadros/puntillista/mechanics/shadow_zone.h"
#include "game/levels/level_room.h"
#include "game/levels/tile_layer.h"
#include "game/props/boceto.h"

namespace kelvo {

namespace {
constexpr float TILE = static_cast<float>(LevelRoom::TILE);

// A cell outside the rows, or past the end of a shorter row, matches nothing, so callers can probe
// rows of uneven length.
bool cell_is(const RoomRows& rows, int col, int row, char c) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    const std::string& r = rows[static_cast<size_t>(row)];
    return col >= 0 && col < static_cast<int>(r.size()) && r[static_cast<size_t>(col)] == c;
}

std::string cell_name(const char* kind, int col, int row) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%d_%d", kind, col, row);
    return buf;
}
}  // namespace

std::vector<PuntillistaRoomMechanics::ZoneSpan> PuntillistaRoomMechanics::shadow_spans(const RoomRows& rows) {
    std::vector<ZoneSpan> out;
    const int n_rows = static_cast<int>(rows.size());
    for (int r = 0; r < n_rows; ++r) {
        const std::string& row = rows[static_cast<size_t>(r)];
        int c = 0;
        const int width = static_cast<int>(row.size());
        while (c < width) {
            if (row[static_cast<size_t>(c)] != 'D') {
                ++c;
                continue;
            }
            ZoneSpan z;
            z.c0 = c;
            z.row = r;
            while (c < width && row[static_cast<size_t>(c)] == 'D') ++c;
            z.c1 = c - 1;
            int bottom = n_rows;
            // The first row with a # under any column of the run ends the zone. A run on row 3
            // over columns 5 to 8, with a # at row 9 in column 6, gets bottom 9 and height 6.
            for (int below = r + 1; below < n_rows && bottom == n_rows; ++below)
                for (int k = z.c0; k <= z.c1; ++k)
                    if (cell_is(rows, k, below, '#')) {
                        bottom = below;
                        break;
                    }
            // Ground right under the leaves would give a height of 1, which is raised to 2. With
            // no ground below, bottom is still n_rows and the zone runs to the end of the room.
            z.height = std::max(2, bottom - r);
            out.push_back(z);
        }
    }
    return out;
}

// A hero already queued for deletion counts as no hero. The equipped check runs on every call,
// also when the node was there before.
BarnizPulsoLuz* PuntillistaRoomMechanics::ensure_barniz_on(LevelHero* hero) {
    if (!hero || hero->is_queued_for_deletion()) return nullptr;
    BarnizPulsoLuz* node = BarnizNode::attach_to<BarnizPulsoLuz>(*hero);
    if (node) node->apply_if_equipped();
    return node;
}

void PuntillistaRoomMechanics::attach_to_room(LevelRoom& room) {
    if (room.layer) room.layer->set_modulate(GROUND_TINT);

    std::vector<ShadowZone*> zones;
    for (const ZoneSpan& z : shadow_spans(room.rows)) {
        auto* zone = room.add<ShadowZone>();
        zone->set_name(cell_name("ShadowZone", z.c0, z.row));
        zone->set_position(Vec2{TILE * static_cast<float>(z.c0), TILE * static_cast<float>(z.row)});
        // The rectangle copies the zone's position, so that must be set first. c1 is the last
        // column inside the run, hence the + 1: columns 5 to 8 make four tiles.
        zone->shade_rect =
            Rect2{zone->position(), Vec2{TILE * static_cast<float>(z.c1 - z.c0 + 1), TILE * static_cast<float>(z.height)}};
        zones.push_back(zone);
    }

    LevelHero* hero = room.player.get();
    int platforms = 0, stones = 0;
    for (int r = 0; r < static_cast<int>(room.rows.size()); ++r) {
        const std::string& row = room.rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const char ch = row[static_cast<size_t>(c)];
            if (ch != 'P' && ch != 'N') continue;
            const Vec2 centre{TILE * static_cast<float>(c) + TILE / 2.0f, TILE * static_cast<float>(r) + TILE / 2.0f};
            if (ch == 'P') {
                auto made = std::make_unique<DotPlatform>();
                made->set_name(cell_name("DotPlatform", c, r));
                made->player = WeakRef<LevelHero>(hero);
                made->services = room.services;
                made->color_seed = platforms++;
                made->set_position(centre);
                // Shade is decided once, here, by the platform's centre, which is why all the
                // zones have to exist before this pass.
                made->in_shadow =
                    std::any_of(zones.begin(), zones.end(), [&](const ShadowZone* z) { return z->covers_local(centre); });
                DotPlatform* p = room.add_child(std::move(made));
                room.register_eraser(Cell{c, r}, p, p);
            } else {
                auto made = std::make_unique<PondStone>();
                made->set_name(cell_name("PondStone", c, r));
                made->player = WeakRef<LevelHero>(hero);
                made->services = room.services;
                // Only stones are counted, so the third one starts 1.8 radians ahead of the first
                // and they bob out of step.
                made->phase_offset = 0.9f * static_cast<float>(stones++);
                // This has to come before add_child, since the stone takes its resting height from
                // it on entering the tree.
                made->set_position(centre);
                PondStone* s = room.add_child(std::move(made));
                room.register_eraser(Cell{c, r}, s, s);
            }
        }
    }

    if (hero) ensure_barniz_on(hero);
    if (auto* sketch = dynamic_cast<Boceto*>(room.boceto.get())) {
        // The hero may be gone by the time of the rescue; the weak link then yields null and
        // ensure_barniz_on does nothing.
        WeakRef<LevelHero> weak(hero);
        sketch->rescued.connect(sketch, [weak] { ensure_barniz_on(weak.get()); });
    }
}

}  // namespace kelvo
