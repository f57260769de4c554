/*
 * Checks whether a room's entry and checkpoints lie within reach of its enemies, and whether its
 * checkpoints are where they are needed. It collects the places, looks at the checkpoints, then
 * tests each living enemy against each place. The room is built but not stepped, so enemies are
 * judged from where they start.
 */
#include "game/devtools/route/spawn_check.h"

#include <algorithm>
#include <cstdio>

#include "game/devtools/route/route_world.h"
#include "game/enemies/enemy_base.h"
#include "game/player/player.h"
#include "game/props/checkpoint.h"

namespace kelvo {

namespace {

constexpr float TILE = static_cast<float>(LevelRoom::TILE);

std::string cell_text(Cell c) {
    // Cells count from 0 and the text from 1: row 20, column 18 reads "fila 21, columna 19".
    char buf[64];
    std::snprintf(buf, sizeof buf, "fila %d, columna %d", c.row + 1, c.col + 1);
    return buf;
}

// The box enemies touch the hero with, the hero standing at `at`.
Rect2 contact_box(Vec2 at) {
    // The inset comes off both sides of each axis, so the smaller box keeps the hero's centre.
    const Vec2 size = Player::SIZE - Vec2{2.0f * EnemyBase::CONTACT_INSET, 2.0f * EnemyBase::CONTACT_INSET};
    return Rect2{at - size * 0.5f, size};
}

}  // namespace

std::vector<SpawnProblem> SpawnCheck::of(RouteWorld& world, const RouteRoom& source) {
    LevelRoom& room = world.build_still(source);
    struct Place {
        std::string name;
        Cell cell;
        Vec2 at;
    };
    std::vector<Place> places;
    std::vector<SpawnProblem> out;
    if (auto it = room.markers.find(U'S'); it != room.markers.end() && !it->second.empty())
        places.push_back(Place{"entrada", room.cell_of_px(room.entry_pos), room.entry_pos});
    // Stays infinite when the room has no checkpoint; the test against the door then fails and
    // reports it.
    float first_checkpoint_x = INFINITY;
    for (const WeakRef<Node>& ref : room.checkpoints) {
        const auto* cp = dynamic_cast<const Checkpoint*>(ref.get());
        if (!cp) continue;
        const Vec2 at = cp->respawn_point(Player::SIZE.y);
        places.push_back(Place{"punto de control", room.cell_of_px(cp->global_position()), at});
        first_checkpoint_x = std::min(first_checkpoint_x, at.x);
    }
    if (room.checkpoints.empty()) out.push_back(SpawnProblem{"sala", Cell{}, "no tiene punto de control «C»"});

    // A boss's room keeps a checkpoint before its door: a lost fight starts again there.
    if (room.door.get()) {
        float door_left = INFINITY;
        if (auto it = room.markers.find(U'B'); it != room.markers.end())
            for (Vec2 c : it->second) door_left = std::min(door_left, room.position().x + c.x - TILE / 2);
        // A checkpoint level with the door's left edge does not count, as the comparison is
        // strict.
        if (!(first_checkpoint_x < door_left))
            out.push_back(SpawnProblem{"sala", Cell{}, "no tiene punto de control antes de la puerta del jefe"});
    }

    const SolidProbe probe = room.solid_probe();
    for (const WeakRef<Node>& ref : room.enemies) {
        const auto* enemy = dynamic_cast<const EnemyBase*>(ref.get());
        if (!enemy || !enemy->alive()) continue;
        const EnemyReach reach = enemy->reach();
        const Cell at = room.cell_of_px(enemy->global_position());
        for (const Place& p : places) {
            // Null means no contact; otherwise it is the Spanish noun for the kind of reach, used
            // in the text below.
            const char* how = reach.meets(contact_box(p.at), probe);
            if (!how) continue;
            // An enemy that reaches two places gives two problems.
            out.push_back(SpawnProblem{p.name, p.cell,
                                       std::string("en ") + (std::string(how) == EnemyReach::AIM_NAME ? "la " : "el ") + how +
                                           " de un enemigo (" + cell_text(at) + ")"});
        }
    }
    return out;
}

std::string SpawnCheck::to_text(const std::string& room_name, const std::vector<SpawnProblem>& problems) {
    std::string out;
    for (const SpawnProblem& p : problems) {
        out += room_name + ": " + p.place;
        // Problems of the whole room carry a default cell, which would read as a real one.
        if (p.place != "sala") out += " (" + cell_text(p.cell) + ")";
        out += ": " + p.what + "\n";
    }
    return out;
}

}  // namespace kelvo
