#include "game/devtools/route/route_room.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_encounter.h"
#include "game/levels/room_population.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/easel.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);

// The reach of the small and big life drops.
constexpr float SMALL_DROP_RADIUS = 5.0f;
constexpr float BIG_DROP_RADIUS = 8.0f;

Rect2 around(const LevelRoom& room, Vec2 centre, float r) {
    return Rect2{room.position() + centre - Vec2{r, r}, Vec2{2 * r, 2 * r}};
}

Rect2 cell_rect(const LevelRoom& room, Vec2 centre) {
    return Rect2{room.position() + centre - Vec2{TILE / 2, TILE / 2}, Vec2{TILE, TILE}};
}

// A box of `size` standing on the floor of the cell, as the room places standing props.
Rect2 standing_box(const LevelRoom& room, Vec2 centre, Vec2 size) {
    return Rect2{room.stand_pos(centre, size.y) - size * 0.5f, size};
}

Cell cell_of(Vec2 centre) {
    return Cell{static_cast<int>(centre.x) / LevelRoom::TILE, static_cast<int>(centre.y) / LevelRoom::TILE};
}

const std::vector<Vec2>& cells_of(const LevelRoom& room, char32_t c) {
    static const std::vector<Vec2> none;
    auto it = room.markers.find(c);
    return it == room.markers.end() ? none : it->second;
}

// Groups of "E" cells that touch side to side, each in reading order.
std::vector<std::vector<Vec2>> exit_groups(const std::vector<Vec2>& cells) {
    std::vector<std::vector<Vec2>> groups;
    std::vector<bool> taken(cells.size(), false);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (taken[i]) continue;
        std::vector<Vec2> group{cells[i]};
        taken[i] = true;
        for (size_t g = 0; g < group.size(); ++g)
            for (size_t j = 0; j < cells.size(); ++j) {
                if (taken[j]) continue;
                const Vec2 d = cells[j] - group[g];
                if (std::abs(d.x) + std::abs(d.y) == TILE) {
                    taken[j] = true;
                    group.push_back(cells[j]);
                }
            }
        std::sort(group.begin(), group.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        groups.push_back(std::move(group));
    }
    return groups;
}

// The arena trigger as the room places it: from the encounter when there is one, else worked out
// from the door cells and the boss marker the same way (the boss's class may not exist yet).
std::optional<float> arena_trigger(const LevelRoom& room) {
    if (room.encounter_contract) return room.encounter_contract->trigger_x;
    const std::vector<Vec2>& door = cells_of(room, U'B');
    if (door.empty() || !room.cuadro_def) return std::nullopt;
    const std::u32string marker = room_text::decode(room.cuadro_def->boss_marker);
    if (marker.size() != 1 || cells_of(room, marker.front()).empty()) return std::nullopt;
    float right = 0.0f;
    for (Vec2 c : door) right = std::max(right, room.position().x + c.x + TILE / 2);
    return right + RoomPopulation::TRIGGER_INSET;
}

}  // namespace

bool RouteTarget::touched_by(const LevelHero& hero) const {
    Rect2 box;
    switch (kind) {
        case Kind::ARENA:
            return hero.global_position().x > trigger_x;
        case Kind::DOOR:
            // A door is entered from where the hero's centre stands.
            return std::any_of(areas.begin(), areas.end(), [&](const Rect2& a) { return a.has_point(hero.global_position()); });
        case Kind::EXIT:
            box = hero.box(LevelRunner::EXIT_INSET);
            break;
        case Kind::CHECKPOINT:
            box = Rect2{hero.global_position() - Player::POLL_SIZE * 0.5f, Player::POLL_SIZE};
            break;
        default:
            box = hero.box();
            break;
    }
    return std::any_of(areas.begin(), areas.end(), [&](const Rect2& a) { return box.intersects(a); });
}

std::string RouteTarget::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s (fila %d, columna %d)", label.c_str(), cell.row + 1, cell.col + 1);
    return buf;
}

std::string RouteRoom::name() const {
    if (!def) return source;
    return def->id + " " + files::stem(source);
}

std::optional<RouteRoom> RouteRoom::of_painting(const CuadroRegistry::DefPtr& def, int index, const std::string& packaged_root) {
    if (!def || index < 0 || index >= static_cast<int>(def->rooms.size())) {
        log_error("Rutas: el cuadro «%s» no tiene sala %d.", def ? def->id.c_str() : "", index + 1);
        return std::nullopt;
    }
    auto read = [&](const std::string& path) {
        return LevelBuilder::read_rows(files::exists(path) ? path : files::join(packaged_root, path));
    };
    RouteRoom room;
    room.def = def;
    room.index = index;
    room.source = def->rooms[static_cast<size_t>(index)];
    room.rows = read(room.source);
    if (room.rows.empty()) {
        log_error("%s: la sala no existe o está vacía", room.source.c_str());
        return std::nullopt;
    }
    // The runner lays the rooms side by side from x = 0, each as wide as its longest row.
    for (int i = 0; i < index; ++i) {
        int width = 0;
        for (const std::string& r : read(def->rooms[static_cast<size_t>(i)])) width = std::max(width, room_text::length(r));
        room.origin_x += static_cast<float>(width * LevelRoom::TILE);
    }
    room.last = index == static_cast<int>(def->rooms.size()) - 1;
    room.entered_by_pan = index > 0;
    return room;
}

RouteRoom RouteRoom::of_rows(RoomRows rows, std::string source, CuadroRegistry::DefPtr def) {
    RouteRoom room;
    room.def = std::move(def);
    room.rows = std::move(rows);
    room.source = std::move(source);
    return room;
}

std::vector<RouteTarget> route_targets(const LevelRoom& room, bool last) {
    std::vector<RouteTarget> out;
    auto add = [&](RouteTarget::Kind kind, const char* label, Vec2 centre, Rect2 area) {
        RouteTarget t;
        t.kind = kind;
        t.label = label;
        t.cell = cell_of(centre);
        t.areas.push_back(area);
        out.push_back(std::move(t));
    };
    if (!last) {
        for (const std::vector<Vec2>& group : exit_groups(cells_of(room, U'E'))) {
            RouteTarget t;
            t.kind = RouteTarget::Kind::EXIT;
            t.label = "salida";
            t.cell = cell_of(group.front());
            for (Vec2 c : group) t.areas.push_back(cell_rect(room, c));
            out.push_back(std::move(t));
        }
    }
    for (Vec2 c : cells_of(room, U'C'))
        add(RouteTarget::Kind::CHECKPOINT, "punto de control", c, standing_box(room, c, Checkpoint::DEFAULT_SIZE));
    // The room places one sketch and one easel, on the first of their cells.
    if (const auto& o = cells_of(room, U'O'); !o.empty())
        add(RouteTarget::Kind::SKETCH, "boceto", o.front(), standing_box(room, o.front(), Boceto::SIZE));
    if (const auto& y = cells_of(room, U'Y'); !y.empty())
        add(RouteTarget::Kind::EASEL, "caballete", y.front(), standing_box(room, y.front(), Easel::SIZE));
    // A placed drop waits at its cell's centre and is taken when the hero's box, grown by the drop's
    // radius, holds that point.
    for (Vec2 c : cells_of(room, U'h')) add(RouteTarget::Kind::PICKUP, "gota de vida", c, around(room, c, SMALL_DROP_RADIUS));
    for (Vec2 c : cells_of(room, U'H'))
        add(RouteTarget::Kind::PICKUP, "gota de vida grande", c, around(room, c, BIG_DROP_RADIUS));
    if (const std::optional<float> trigger = arena_trigger(room)) {
        RouteTarget t;
        t.kind = RouteTarget::Kind::ARENA;
        t.label = "arena del jefe";
        const std::vector<Vec2>& door = cells_of(room, U'B');
        t.cell = cell_of(door.back());
        t.trigger_x = *trigger;
        out.push_back(std::move(t));
    }
    // Hall doors stand only in a level with a scene of its own (the gallery's hub); elsewhere the
    // same letters are a painting's pieces (mirrors, shadow zones), not places to go.
    if (!room.cuadro_def || room.cuadro_def->scene_path.empty()) return out;
    // A hall door counts as reached where the hero's centre is near its foot: within 34 px across
    // and 48 px of a point 24 px above the foot (the final door: 42, 56 and 32 px).
    for (Vec2 c : cells_of(room, U'R')) {
        const Vec2 foot = room.position() + c + Vec2{0.0f, 8.0f};
        add(RouteTarget::Kind::DOOR, "puerta de revancha", c, Rect2{foot + Vec2{-34.0f, -72.0f}, Vec2{68.0f, 96.0f}});
    }
    for (Vec2 c : cells_of(room, U'D')) {
        const Vec2 foot = room.position() + c + Vec2{0.0f, 8.0f};
        add(RouteTarget::Kind::DOOR, "puerta final", c, Rect2{foot + Vec2{-42.0f, -88.0f}, Vec2{84.0f, 112.0f}});
    }
    return out;
}

}  // namespace kelvo
