#include "game/cuadros/musa_rota/mechanics/musa_rota_rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/cuadros/musa_rota/enemies/gargolin.h"
#include "game/cuadros/musa_rota/enemies/velon.h"
#include "game/cuadros/musa_rota/enemies/vitralito.h"
#include "game/cuadros/musa_rota/mechanics/light_beam_platform.h"
#include "game/cuadros/musa_rota/mechanics/vitral_panel.h"
#include "game/levels/aureole.h"
#include "game/levels/exit_marker.h"
#include "game/levels/level_room.h"
#include "game/props/checkpoint.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);

// The window light gathered behind the nave's foes and finds: a pale, cool glass light. The nave's
// indigo and its lilac stone are of the ink's own depth, so a foe's or a find's dark outline sinks
// into them; over this light it holds, and the glow fades out before its rim like the light of the
// shafts it echoes.
constexpr Color WINDOW_LIGHT = Color::from_rgba8(0xee, 0xe8, 0xff);
// Radii in level px: a little past each thing's outline. The glass bat is 28 px across, the
// gargoyle and the candle about 24 by 30, the easel 40 by 56; drops, checkpoints and way-out
// chevrons are about a cell.
constexpr float FOE_RADIUS = 30.0f;
// The glass bat's light reaches the crosses at its wingtips, which it spreads as it warns.
constexpr float BAT_RADIUS = 40.0f;
// It flies highest, in the vault's deepest indigo, and its light is the strongest: as strong at its
// middle as eight rings of 0.11 would make it, in twelve fainter ones so that its rim shows no step.
constexpr float BAT_RING_ALPHA = 0.075f;
constexpr int BAT_RINGS = 12;
constexpr float EASEL_RADIUS = 44.0f;
constexpr float FIND_RADIUS = 22.0f;
// A way out's light reaches the frame its marker draws along the opening's edges.
constexpr float EXIT_RADIUS = 30.0f;
// A checkpoint's flag flies 14 px to the right of the top of its pole.
constexpr float FLAG_REACH = 14.0f;
constexpr float FLAG_RADIUS = 14.0f;
// The candle's light rises to its flame and its aim, which it raises above its wick as it warns.
constexpr float CANDLE_RADIUS = 36.0f;
constexpr Vec2 CANDLE_LIGHT{0.0f, -12.0f};
// A foe's light is a little stronger than a find's: a foe moves over every tone of the nave. The
// easel is a tall, thin frame against the stone, and a way out's chevron sits in the mid-toned
// stone of an opening: they get as much.
constexpr float STRONG_RING_ALPHA = 0.09f;

void window_light(LevelRoom& room, Node* target, float radius, Vec2 offset, bool ends, float ring_alpha = Aureole::RING_ALPHA,
                  int rings = Aureole::RINGS) {
    Aureole* glow = light_behind(room, target);
    if (!glow) return;
    glow->set_name("LuzDeVitral");
    glow->color = WINDOW_LIGHT;
    glow->radius = radius;
    glow->ring_alpha = ring_alpha;
    glow->rings = rings;
    glow->offset = offset;
    glow->ends_with_target = ends;
}

void light_the_play(LevelRoom& room) {
    for (const WeakRef<Node>& e : room.enemies) {
        Node* foe = e.get();
        if (dynamic_cast<Velon*>(foe))
            window_light(room, foe, CANDLE_RADIUS, CANDLE_LIGHT, true, STRONG_RING_ALPHA);
        else if (dynamic_cast<Vitralito*>(foe))
            window_light(room, foe, BAT_RADIUS, Vec2{}, true, BAT_RING_ALPHA, BAT_RINGS);
        else if (dynamic_cast<Gargolin*>(foe))
            window_light(room, foe, FOE_RADIUS, Vec2{}, true, STRONG_RING_ALPHA);
    }
    for (const WeakRef<Node>& d : room.life_drops) window_light(room, d.get(), FIND_RADIUS, Vec2{}, true);
    // A checkpoint's light is behind its flag alone: the hero stands at its pole, and a light behind
    // him would lift the wall his own pale blink must stand out from.
    for (const WeakRef<Node>& c : room.checkpoints)
        if (auto* flag = dynamic_cast<Checkpoint*>(c.get()))
            window_light(room, flag, FLAG_RADIUS, Vec2{FLAG_REACH / 2.0f, FLAG_RADIUS / 2.0f - flag->size().y / 2.0f}, true);
    window_light(room, room.easel.get(), EASEL_RADIUS, Vec2{}, true, STRONG_RING_ALPHA);
    std::vector<ExitMarker*> markers;
    for (const auto& child : room.children())
        if (auto* marker = dynamic_cast<ExitMarker*>(child.get())) markers.push_back(marker);
    for (ExitMarker* marker : markers)
        window_light(room, marker, EXIT_RADIUS, marker->opening().center(), true, STRONG_RING_ALPHA);
}

std::string cell_name(const char* format, int col, int row) {
    char name[64];
    std::snprintf(name, sizeof name, format, col, row);
    return name;
}

void place_panel(LevelRoom& room, int col, int row, int order) {
    std::unique_ptr<Node> made;
    if (room.game && room.game->classes().has_factory(VitralPanel::CLASS_ID))
        made = room.game->classes().create(VitralPanel::CLASS_ID);
    else
        made = std::make_unique<VitralPanel>();
    auto* node = dynamic_cast<Node2D*>(made.get());
    if (!node) return;
    node->set_name(cell_name("VitralPanel_%d_%d", col, row));
    const Vec2 centre{(static_cast<float>(col) + 0.5f) * TILE, (static_cast<float>(row) + 0.5f) * TILE};
    node->set_position(centre);
    Placement p;
    p.marker = U't';
    p.cell_centre = centre;
    p.floor_y = room.position().y + centre.y + TILE / 2.0f;
    p.order = order;
    p.level = room.level_id;
    p.player = room.player.get();
    p.services = room.services;
    p.solid_probe = room.solid_probe();
    Node* raw = made.get();
    room.add_child_node(std::move(made));
    if (auto* placed = dynamic_cast<RoomPlaced*>(raw)) placed->placed(room, p);
    if (auto* solid = dynamic_cast<CellSolid*>(raw)) room.register_eraser(Cell{col, row}, raw, solid);
}

}  // namespace

void MusaRoomMechanics::attach_to_room(LevelRoom* room) {
    if (!room) return;
    // The marker lists are in reading order: rows from the top, each row from the left.
    int panels = 0;
    std::map<int, std::vector<int>> beam_cols;
    auto cell_of = [](Vec2 centre) {
        return Cell{static_cast<int>(std::floor(centre.x / TILE)), static_cast<int>(std::floor(centre.y / TILE))};
    };
    if (auto it = room->markers.find(U't'); it != room->markers.end())
        for (Vec2 c : it->second) {
            const Cell cell = cell_of(c);
            place_panel(*room, cell.col, cell.row, panels++);
        }
    if (auto it = room->markers.find(U'r'); it != room->markers.end())
        for (Vec2 c : it->second) {
            const Cell cell = cell_of(c);
            beam_cols[cell.row].push_back(cell.col);
        }
    int beams = 0;
    for (auto& [row, cols] : beam_cols) {
        std::sort(cols.begin(), cols.end());
        for (size_t i = 0; i < cols.size();) {
            size_t j = i;
            while (j + 1 < cols.size() && cols[j + 1] == cols[j] + 1) ++j;
            const int first = cols[i];
            const int count = cols[j] - first + 1;
            auto beam = std::make_unique<LightBeamPlatform>();
            beam->services = room->services;
            beam->set_name(cell_name("LightBeam_%d_%d", first, row));
            beam->width = static_cast<float>(count) * TILE;
            beam->beam_height = std::max(MIN_SHAFT, static_cast<float>(row) * TILE);
            beam->color_variant = beams % 3;
            beam->phase_offset = wrapf(BEAM_STAGGER * static_cast<float>(beams), 0.0f, LightBeamPlatform::cycle_time());
            beam->set_position(Vec2{(static_cast<float>(first) + static_cast<float>(count) / 2.0f) * TILE,
                                    static_cast<float>(row) * TILE + TILE / 2.0f});
            room->add_child_node(std::move(beam));
            ++beams;
            i = j + 1;
        }
    }
    light_the_play(*room);
}

}  // namespace kelvo
