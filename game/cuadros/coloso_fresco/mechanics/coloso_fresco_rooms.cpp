/*
 * Fills a room with this painting's own pieces and keeps its varnish effect on the hero.
 * attach_to_room reads the room's text rows and puts a piece on each marked cell, then ties the
 * effect to the hero and to the sketch's rescued signal. Entering the level and a first rescue
 * also go through ensure_effect_on, which accepts a null hero.
 */
#include "game/cuadros/coloso_fresco/mechanics/coloso_fresco_rooms.h"

#include <cstdio>
#include <memory>

#include "game/cuadros/coloso_fresco/mechanics/andamio.h"
#include "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal.h"
#include "game/cuadros/coloso_fresco/mechanics/muro_fresco.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);

// Puts a one-cell piece on its cell the way the room places its own props, and registers it under
// that cell so the room's solidity test asks it.
template <class Piece>
void place_piece(LevelRoom& room, int col, int row, const char* prefix, char32_t marker) {
    auto piece = std::make_unique<Piece>();
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d_%d", prefix, col, row);
    piece->set_name(name);
    // The centre is relative to the room: row 2 gives 2.5 tiles. floor_y below is the bottom edge
    // of the cell with the room's own height added, so the two are not in the same space.
    const Vec2 centre{(static_cast<float>(col) + 0.5f) * TILE, (static_cast<float>(row) + 0.5f) * TILE};
    piece->set_position(centre);
    Placement p;
    p.marker = marker;
    p.cell_centre = centre;
    p.floor_y = room.position().y + centre.y + TILE / 2.0f;
    p.level = room.level_id;
    p.player = room.player.get();
    p.services = room.services;
    p.solid_probe = room.solid_probe();
    // The room takes ownership here, so only the raw pointer may be used from this point on.
    Piece* raw = room.add_child(std::move(piece));
    raw->placed(room, p);
    room.register_eraser(Cell{col, row}, raw, raw);
}

}  // namespace

BocetoColoso::BocetoColoso() {
    set_name("BocetoColoso");
    id = SKETCH_ID;
    barniz_id = TEMPLE_BARNIZ;
    barniz_name = TEMPLE_NAME;
}

void BocetoColoso::attach_to_room(LevelRoom& room) {
    for (size_t r = 0; r < room.rows.size(); ++r) {
        // Decoding first makes each index one character, so a marker outside ASCII does not shift
        // the columns after it.
        const std::u32string line = room_text::decode(room.rows[r]);
        for (size_t c = 0; c < line.size(); ++c) {
            const int col = static_cast<int>(c), row = static_cast<int>(r);
            if (line[c] == PLANK_MARKER) place_piece<Andamio>(room, col, row, "Andamio", PLANK_MARKER);
            if (line[c] == WALL_MARKER) place_piece<MuroFresco>(room, col, row, "MuroFresco", WALL_MARKER);
        }
    }
    LevelHero* hero = room.player.get();
    if (hero) ensure_effect_on(hero);
    if (auto* sketch = dynamic_cast<Boceto*>(room.boceto.get())) {
        // The callback may run after the hero is gone. A weak reference then gives null, and
        // ensure_effect_on does nothing.
        WeakRef<LevelHero> weak(hero);
        sketch->rescued.connect(sketch, [weak] { ensure_effect_on(weak.get()); });
    }
}

BarnizTempleCal* BocetoColoso::ensure_effect_on(LevelHero* hero) {
    return hero ? BarnizNode::attach_to<BarnizTempleCal>(*hero) : nullptr;
}

void BocetoColoso::enter_level() {
    barniz_id = TEMPLE_BARNIZ;
    barniz_name = TEMPLE_NAME;
    Boceto::enter_level();
    ensure_effect_on(player.get());
}

void BocetoColoso::rescue() {
    // done is read before the base call, which may change it, so a sketch already rescued does not
    // attach the effect again from here.
    const bool first = !done;
    Boceto::rescue();
    if (first) ensure_effect_on(player.get());
}

}  // namespace kelvo
