#pragma once
// The picture a node draws, as the vertex positions its drawing records, and whether two pictures
// are the same to within a hair.

#include <cmath>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node2d.h"

namespace kelvo::test {

inline std::vector<Vec2> picture(Node2D& node) {
    DrawList list;
    Canvas canvas(list);
    node.draw(canvas);
    std::vector<Vec2> out;
    for (const Vertex& v : list.vertices) out.push_back(Vec2{v.x, v.y});
    return out;
}

inline bool same_picture(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size() || a.empty()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-3f || std::fabs(a[i].y - b[i].y) > 1e-3f) return false;
    return true;
}

}  // namespace kelvo::test
