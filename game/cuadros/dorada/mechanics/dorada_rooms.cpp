/*
 * Reads the room's text grid cell by cell and turns its markers into child nodes. Mirrors,
 * switches and censers are added during the scan, while door cells are only gathered by column,
 * since a door's height is known once its whole run is. Doors are built next, then the switches
 * are wired to them, and last come the glows and the varnish. The order of creation sets the
 * phases of doors and censers.
 */
#include "game/cuadros/dorada/mechanics/dorada_rooms.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/cuadros/dorada/enemies/relicario.h"
#include "game/cuadros/dorada/mechanics/altar_door.h"
#include "game/cuadros/dorada/mechanics/barniz_pan_de_oro.h"
#include "game/cuadros/dorada/mechanics/gold_switch.h"
#include "game/cuadros/dorada/mechanics/mirror_panel.h"
#include "game/cuadros/dorada/mechanics/swinging_censer.h"
#include "game/levels/aureole.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/player/barniz_node.h"
#include "game/props/boceto.h"

namespace kelvo {

namespace {

// The cell keeps the names apart: a mirror in column 3, row 7 becomes "MirrorPanel_3_7". A name
// longer than 63 characters would be cut.
std::string cell_name(const char* prefix, int c, int r) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d_%d", prefix, c, r);
    return name;
}

// The point given is stored as cell_centre whatever it is: for a censer the caller passes the
// pivot on the cell's top edge, not the middle.
Placement placement_in(LevelRoom& room, char32_t marker, Vec2 at) {
    Placement p;
    p.marker = marker;
    p.cell_centre = at;
    p.player = room.player.get();
    p.solid_probe = room.solid_probe();
    p.services = room.services;
    return p;
}

}  // namespace

BarnizPanDeOro* DoradaRoomMechanics::ensure_barniz_on(LevelHero* hero) {
    return hero ? BarnizNode::attach_to<BarnizPanDeOro>(*hero) : nullptr;
}

void DoradaRoomMechanics::attach_to_room(LevelRoom& room) {
    const float tile = static_cast<float>(LevelRoom::TILE);
    std::map<int, std::vector<int>> door_cells;  // column -> rows holding "A"
    std::vector<GoldSwitch*> switches;
    int censers = 0;
    for (size_t r = 0; r < room.rows.size(); ++r) {
        // Decoded first, so that c counts whole characters and matches the column even after a
        // multi-byte one.
        const std::u32string row = room_text::decode(room.rows[r]);
        for (size_t c = 0; c < row.size(); ++c) {
            const char32_t ch = row[c];
            const int col = static_cast<int>(c), line = static_cast<int>(r);
            const Vec2 centre{(static_cast<float>(col) + 0.5f) * tile, (static_cast<float>(line) + 0.5f) * tile};
            if (ch == U'A') {
                door_cells[col].push_back(line);
            } else if (ch == U'R') {
                auto mirror = std::make_unique<MirrorPanel>();
                mirror->set_name(cell_name("MirrorPanel", col, line));
                mirror->set_position(centre);
                mirror->placed(room, placement_in(room, ch, centre));
                room.add_child(std::move(mirror));
            } else if (ch == U'T') {
                auto sw = std::make_unique<GoldSwitch>();
                sw->set_name(cell_name("GoldSwitch", col, line));
                sw->set_position(centre);
                sw->services = room.services;
                // The switch waits in this list because no door exists yet; its target is chosen
                // after the doors are built.
                switches.push_back(room.add_child(std::move(sw)));
            } else if (ch == U'N') {
                const Vec2 pivot{centre.x, static_cast<float>(line) * tile};
                auto censer = std::make_unique<SwingingCenser>();
                censer->set_name(cell_name("SwingingCenser", col, line));
                censer->set_position(pivot);
                censer->placed(room, placement_in(room, ch, pivot));
                // Counted in scan order, row by row: the first censer gets 0, the second 0.9, the
                // third 1.8.
                censer->phase_offset = CENSER_PHASE_STEP * static_cast<float>(censers++);
                room.add_child(std::move(censer));
            }
        }
    }

    // Doors: columns left to right, runs top to bottom; m counts them across the room.
    std::vector<AltarDoor*> doors;
    for (auto& [col, rows] : door_cells) {
        std::sort(rows.begin(), rows.end());
        size_t i = 0;
        while (i < rows.size()) {
            // Rows 3, 4, 5, 9 give two doors: i = 0 runs to j = 3 (first 3, length 3), then i = 3
            // to j = 4 (first 9, length 1). The sort above is what lets neighbours be compared
            // this way.
            size_t j = i + 1;
            while (j < rows.size() && rows[j] == rows[j - 1] + 1) ++j;
            const int first = rows[i];
            const int length = static_cast<int>(j - i);
            auto door = std::make_unique<AltarDoor>();
            door->set_name(cell_name("AltarDoor", col, first));
            // Size and phase must be set before the door joins the room: its enter_tree reads them
            // once, for the collision box and the starting timer.
            door->door_height = static_cast<float>(length) * tile;
            door->door_width = tile;
            door->player = room.player;
            door->services = room.services;
            // doors.size() is the index of this door, as it is pushed only later. The fourth gets
            // 3.3, which the door wraps by its 3.2 s open time to 0.1.
            door->phase_offset = DOOR_PHASE_STEP * static_cast<float>(doors.size());
            // The position is the middle of the run: first 3 and length 3 put it 4.5 tiles down.
            door->set_position(Vec2{(static_cast<float>(col) + 0.5f) * tile,
                                    (static_cast<float>(first) + static_cast<float>(length) * 0.5f) * tile});
            AltarDoor* added = room.add_child(std::move(door));
            for (int r = first; r < first + length; ++r) room.register_eraser(Cell{col, r}, added, added);
            doors.push_back(added);
            i = j;
        }
    }

    // Each switch locks the nearest door; the earlier door wins a tie.
    for (GoldSwitch* sw : switches) {
        AltarDoor* nearest = nullptr;
        float best = 0.0f;
        for (AltarDoor* d : doors) {
            // Squared distances order the doors just as true ones would, without a root.
            const float dist = (d->position() - sw->position()).length_squared();
            if (!nearest || dist < best) {
                nearest = d;
                best = dist;
            }
        }
        // In a room without doors the switch stays unwired; it still lights when hit.
        if (!nearest) continue;
        // Held weakly, so a switch struck after its door is gone does nothing. Several switches
        // may share one door, and locking it twice leaves it open.
        WeakRef<AltarDoor> target(nearest);
        sw->triggered.connect(sw, [target](GoldSwitch*) {
            if (AltarDoor* d = target.get()) d->lock_open();
        });
    }

    // The altarpiece's light gathers behind the hero, its reliquaries and its life drops.
    auto glow_behind = [&room](Node* target, float radius, Vec2 offset, bool ends) {
        Aureole* aureole = light_behind(room, target);
        if (!aureole) return;
        aureole->radius = radius;
        aureole->offset = offset;
        aureole->ends_with_target = ends;
    };
    glow_behind(room.player.get(), Aureole::HERO_RADIUS, Aureole::HERO_OFFSET, false);
    for (const WeakRef<Node>& e : room.enemies)
        if (dynamic_cast<Relicario*>(e.get())) glow_behind(e.get(), Aureole::SMALL_RADIUS, Vec2{}, true);
    for (const WeakRef<Node>& d : room.life_drops) glow_behind(d.get(), Aureole::SMALL_RADIUS, Vec2{}, true);

    LevelHero* hero = room.player.get();
    if (hero) ensure_barniz_on(hero);
    if (auto* sketch = dynamic_cast<Boceto*>(room.boceto.get())) {
        // The hero is looked up again at the rescue; if he is gone by then, ensure_barniz_on gets
        // null and does nothing.
        WeakRef<LevelHero> weak = room.player;
        sketch->rescued.connect(sketch, [weak] { ensure_barniz_on(weak.get()); });
    }
}

}  // namespace kelvo
