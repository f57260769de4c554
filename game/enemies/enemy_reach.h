#pragma once
// EnemyReach: where an enemy can hurt the hero from the place the room put it, worked out from its
// record and the room's cells before anything moves. The room checks hold every checkpoint and every
// entry out of it, so that a respawn or a room change never puts the hero into a hit.
//
// A reach is a list of zones, boxes in level coordinates that the hero's contact box (its box less
// 2 px a side) must not meet, each of one kind: the body where it stands, the floor a walker patrols,
// the arc of a leap, the space a diver swoops through, the line a dropper's shots fall along; and a
// list of aims, the straight lines of shooters that fire at the hero wherever it stands within their
// range and in their sight. Each kind of enemy describes its own (EnemyBase::reach); the helpers
// below build the common shapes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace kelvo {

struct EnemyReach {
    enum class Kind { BODY, PATROL, LEAP, DIVE, SHOT };
    struct Zone {
        Kind kind = Kind::BODY;
        Rect2 box;
    };
    // A shooter that aims: every point within `range` of `from` that it sees.
    struct Aim {
        Vec2 from;
        float range = 0.0f;
    };
    using Solid = std::function<bool(Vec2 level_point)>;

    std::vector<Zone> zones;
    std::vector<Aim> aims;

    void add(Kind kind, Rect2 box) { zones.push_back(Zone{kind, box}); }
    void aim(Vec2 from, float range) { aims.push_back(Aim{from, range}); }

    // The first way the reach meets a hero whose contact box is `hero` (its centre the box's centre),
    // or nullptr when none does; `solid` answers for the room's cells (lines of sight stop there).
    const char* meets(const Rect2& hero, const Solid& solid) const;
    // "cuerpo", "recorrido", "salto", "picado", "línea de tiro".
    static const char* name(Kind kind);
    static constexpr const char* AIM_NAME = "línea de tiro";

    // The stretch of floor a walker of `size` standing at `at` walks, turning at walls, steps and
    // ledges by the walkers' own rule, as the box it sweeps.
    static Rect2 patrol(Vec2 at, Vec2 size, const Solid& solid);
    // The box a body of `size` at `at` sweeps leaping up to `reach` px to either side along an arc
    // `height` px high.
    static Rect2 leap(Vec2 at, Vec2 size, float reach, float height);
    // A column `width` px wide below `from`, down to the first solid cell (at most `longest` px).
    static Rect2 fall_line(Vec2 from, float width, float longest, const Solid& solid);
    // Whether `to` lies within `range` of `from` with no solid cell on the straight line between.
    static bool in_sight(Vec2 from, Vec2 to, float range, const Solid& solid);
};

}  // namespace kelvo
