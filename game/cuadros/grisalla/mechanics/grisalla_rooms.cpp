#include "game/cuadros/grisalla/mechanics/grisalla_rooms.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/cuadros/grisalla/mechanics/barniz_lastre_firme.h"
#include "game/cuadros/grisalla/mechanics/bateria_canon.h"
#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"
#include "game/cuadros/grisalla/mechanics/farol_puerta.h"
#include "game/cuadros/grisalla/mechanics/jarcia_red.h"
#include "game/levels/exit_marker.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/records/barniz_catalog.h"

namespace kelvo {

namespace {

// How many cells before the door the lantern's pool is centred.
constexpr float DOOR_LIGHT_AHEAD = 1.0f;
// The way-out marker's ink in the ship's rooms, in px.
constexpr float EXIT_INK = 2.0f;

std::string cell_name(const char* prefix, int c, int r) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d_%d", prefix, c, r);
    return name;
}

// A lantern over the fog in front of the captain's door, on the side the room is entered from: the
// door, the checkpoint beside it and the hero arriving are drawn in dark ink, and the fog there is
// the ship's darkest grey.
void light_the_door(LevelRoom& room) {
    const float tile = static_cast<float>(LevelRoom::TILE);
    int entry_col = -1;
    std::vector<std::u32string> rows;
    for (const std::string& r : room.rows) {
        rows.push_back(room_text::decode(r));
        if (const size_t at = rows.back().find(U'S'); at != std::u32string::npos) entry_col = static_cast<int>(at);
    }
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const bool door_top = rows[r][c] == U'B' && (r == 0 || c >= rows[r - 1].size() || rows[r - 1][c] != U'B');
            if (!door_top) continue;
            const float side = entry_col >= 0 && entry_col > static_cast<int>(c) ? 1.0f : -1.0f;
            auto lantern = std::make_unique<FarolPuerta>();
            lantern->set_name(cell_name("Farol", static_cast<int>(c), static_cast<int>(r)));
            // The pool's heart over the cell and a half before the door, at the hero's height.
            const float x = (static_cast<float>(c) + 0.5f + side * DOOR_LIGHT_AHEAD) * tile;
            lantern->set_position(Vec2{x, (static_cast<float>(r) + 1.5f) * tile});
            lantern->set_scale(Vec2{-side, 1.0f});
            room.add_child(std::move(lantern));
        }
}

}  // namespace

BocetoGrisalla::BocetoGrisalla() {
    set_name("BocetoGrisalla");
    id = SKETCH_ID;
    barniz_id = BarnizLastreFirme::BARNIZ;
    barniz_name = BarnizCatalog::display_name(BarnizLastreFirme::BARNIZ);
}

void BocetoGrisalla::enter_level() {
    barniz_id = BarnizLastreFirme::BARNIZ;
    barniz_name = BarnizCatalog::display_name(BarnizLastreFirme::BARNIZ);
    Boceto::enter_level();
    ensure_effect_on(player.get());
}

void BocetoGrisalla::rescue() {
    Boceto::rescue();
    ensure_effect_on(player.get());
}

Node* BocetoGrisalla::ensure_effect_on(LevelHero* hero) {
    return hero ? BarnizNode::attach_to<BarnizLastreFirme>(*hero) : nullptr;
}

void BocetoGrisalla::attach_to_room(LevelRoom& room) {
    const float tile = static_cast<float>(LevelRoom::TILE);
    for (size_t r = 0; r < room.rows.size(); ++r) {
        const std::u32string row = room_text::decode(room.rows[r]);
        for (size_t c = 0; c < row.size(); ++c) {
            const char32_t ch = row[c];
            if (ch != U't' && ch != U'r' && ch != U'z') continue;
            const int col = static_cast<int>(c), line = static_cast<int>(r);
            const Vec2 centre{(static_cast<float>(col) + 0.5f) * tile, (static_cast<float>(line) + 0.5f) * tile};
            if (ch == U't') {
                auto deck = std::make_unique<CubiertaBasculante>();
                deck->set_name(cell_name("Cubierta", col, line));
                deck->player = room.player;
                deck->room = WeakRef<LevelRoom>(&room);
                deck->services = room.services;
                deck->phase = std::fmod(DECK_PHASE_STEP * static_cast<float>(col), CubiertaBasculante::LEVEL_TIME);
                deck->tilt_dir = (col + line) % 2 == 0 ? 1 : -1;
                deck->set_position(centre);
                CubiertaBasculante* added = room.add_child(std::move(deck));
                room.register_eraser(Cell{col, line}, added, added);
            } else if (ch == U'r') {
                auto net = std::make_unique<JarciaRed>();
                net->set_name(cell_name("Jarcia", col, line));
                net->set_position(centre);
                JarciaRed* added = room.add_child(std::move(net));
                room.register_eraser(Cell{col, line}, added, added);
            } else {
                auto gun = std::make_unique<BateriaCanon>();
                gun->set_name(cell_name("Bateria", col, line));
                gun->player = room.player;
                gun->room = WeakRef<LevelRoom>(&room);
                gun->services = room.services;
                gun->col_index = col;
                gun->set_position(centre);
                room.add_child(std::move(gun));
            }
        }
    }
    light_the_door(room);
    // The fog behind the ship's openings is the mid grey a heavy ink sinks into: the way-out marker's
    // pale frame and chevron carry it here, under a finer ink.
    for (const auto& child : room.children())
        if (auto* marker = dynamic_cast<ExitMarker*>(child.get()); marker && marker->has_outline())
            marker->set_outline(marker->outline_color(), EXIT_INK);
    LevelHero* hero = room.player.get();
    if (hero) ensure_effect_on(hero);
    if (auto* sketch = dynamic_cast<Boceto*>(room.boceto.get())) {
        WeakRef<LevelHero> weak = room.player;
        sketch->rescued.connect(sketch, [weak] { ensure_effect_on(weak.get()); });
    }
}

}  // namespace kelvo
