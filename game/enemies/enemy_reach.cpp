#include "game/enemies/enemy_reach.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/creeper.h"

namespace kelvo {

namespace {

// Walked one px at a time; a floor longer than this is a whole room.
constexpr int MAX_PATROL_PX = 4096;
// Lines of sight and fall lines are probed this often.
constexpr float PROBE_STEP = 4.0f;

}  // namespace

const char* EnemyReach::name(Kind kind) {
    switch (kind) {
        case Kind::BODY:
            return "cuerpo";
        case Kind::PATROL:
            return "recorrido";
        case Kind::LEAP:
            return "salto";
        case Kind::DIVE:
            return "picado";
        case Kind::SHOT:
            return "línea de tiro";
    }
    return "";
}

const char* EnemyReach::meets(const Rect2& hero, const Solid& solid) const {
    for (const Zone& z : zones)
        if (z.box.intersects(hero)) return name(z.kind);
    for (const Aim& a : aims)
        if (in_sight(a.from, hero.center(), a.range, solid)) return AIM_NAME;
    return nullptr;
}

Rect2 EnemyReach::patrol(Vec2 at, Vec2 size, const Solid& solid) {
    float left = at.x;
    float right = at.x;
    for (int dir : {-1, 1}) {
        float x = at.x;
        int d = dir;
        // One px per step: the walker's own rule, at a speed of one px a second over a second.
        for (int i = 0; i < MAX_PATROL_PX && d == dir; ++i) Creeper::walk_step(x, at.y, d, 1.0f, size, 1.0f, solid);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return Rect2{Vec2{left - size.x * 0.5f, at.y - size.y * 0.5f}, Vec2{right - left + size.x, size.y}};
}

Rect2 EnemyReach::leap(Vec2 at, Vec2 size, float reach, float height) {
    return Rect2{Vec2{at.x - reach - size.x * 0.5f, at.y - size.y * 0.5f - height}, Vec2{2.0f * reach + size.x, size.y + height}};
}

Rect2 EnemyReach::fall_line(Vec2 from, float width, float longest, const Solid& solid) {
    float length = 0.0f;
    while (length < longest && !(solid && solid(from + Vec2{0.0f, length}))) length += PROBE_STEP;
    return Rect2{Vec2{from.x - width * 0.5f, from.y}, Vec2{width, length}};
}

bool EnemyReach::in_sight(Vec2 from, Vec2 to, float range, const Solid& solid) {
    const Vec2 d = to - from;
    const float length = d.length();
    if (length > range) return false;
    if (!solid) return true;
    const int steps = static_cast<int>(std::ceil(length / PROBE_STEP));
    for (int i = 1; i < steps; ++i)
        if (solid(from + d * (static_cast<float>(i) / static_cast<float>(steps)))) return false;
    return true;
}

}  // namespace kelvo
