#include "game/cuadros/grisalla/mechanics/grisalla_rooms.h"

#include <cmath>
#include <cstdio>

#include "game/cuadros/grisalla/mechanics/barniz_lastre_firme.h"
#include "game/cuadros/grisalla/mechanics/bateria_canon.h"
#include "game/cuadros/grisalla/mechanics/cubierta_basculante.h"
#include "game/cuadros/grisalla/mechanics/jarcia_red.h"
#include "game/levels/level_room.h"
#include "game/levels/room_text.h"
#include "game/records/barniz_catalog.h"

namespace kelvo {

namespace {

std::string cell_name(const char* prefix, int c, int r) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%d_%d", prefix, c, r);
    return name;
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
    LevelHero* hero = room.player.get();
    if (hero) ensure_effect_on(hero);
    if (auto* sketch = dynamic_cast<Boceto*>(room.boceto.get())) {
        WeakRef<LevelHero> weak = room.player;
        sketch->rescued.connect(sketch, [weak] { ensure_effect_on(weak.get()); });
    }
}

}  // namespace kelvo
