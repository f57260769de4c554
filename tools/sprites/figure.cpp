/*
 * Stores the volumes and strokes that make up a figure, and answers distance and bounding-box
 * queries about a single volume. The builder methods fill a Shape or Stroke, append it to items in
 * call order and hand back a reference to the stored element, so that a caller can adjust its
 * flags afterwards. That reference points into a vector: adding another item may move the storage,
 * so finish adjusting one element before adding the next.
 */
#include "tools/sprites/figure.h"

#include "tools/sprites/dmath.h"

namespace kelvo::paint {

namespace {
float len(float x, float y) { return dsqrt(x * x + y * y); }
float dot2(float ax, float ay, float bx, float by) { return ax * bx + ay * by; }
}  // namespace

// The result is negative inside the volume, zero on its edge and positive outside, in display
// pixels.
float Shape::sdf(float x, float y) const {
    switch (kind) {
        case ELLIPSE: {
            // Turning the point by -rot brings it into the volume's own axes, so the rest can
            // treat the ellipse as upright.
            float c = dcos(-rot), s = dsin(-rot);
            float px = (x - a.x) * c - (y - a.y) * s, py = (x - a.x) * s + (y - a.y) * c;
            // Scaled-circle distance, corrected by the gradient length: good enough near the edge.
            float k0 = len(px / rx, py / ry);
            float k1 = len(px / (rx * rx), py / (ry * ry));
            // At the very centre k1 is zero and the division below would fail, so the depth there
            // is taken as the smaller radius.
            if (k1 < 1e-6f) return -(rx < ry ? rx : ry);
            // For a circle of radius 2 and a point 3 from its centre, k0 is 1.5 and k1 is 0.75,
            // which gives 1.5 * 0.5 / 0.75 = 1.
            return k0 * (k0 - 1.0f) / k1;
        }
        case CAPSULE: {
            // Round cone between two circles of radii rx (at a) and ry (at b).
            float bx = b.x - a.x, by = b.y - a.y;
            float l2 = bx * bx + by * by;
            // Coinciding ends leave no axis to project on, so the limb becomes a circle of radius
            // rx and ry is ignored.
            if (l2 < 1e-6f) return len(x - a.x, y - a.y) - rx;
            float t = clampf(dot2(x - a.x, y - a.y, bx, by) / l2, 0.0f, 1.0f);
            float cx = a.x + bx * t, cy = a.y + by * t;
            return len(x - cx, y - cy) - mixf(rx, ry, t);
        }
        case BOX: {
            float c = dcos(-rot), s = dsin(-rot);
            float px = (x - a.x) * c - (y - a.y) * s, py = (x - a.x) * s + (y - a.y) * c;
            // The core box is shrunk by round here and grown back by the final subtraction, so the
            // half sizes stay rx and ry whatever the rounding.
            float qx = std::fabs(px) - rx + round, qy = std::fabs(py) - ry + round;
            float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
            float in = qx > qy ? qx : qy;
            return len(ox, oy) + (in < 0 ? in : 0) - round;
        }
        case POLY: {
            size_t n = pts.size();
            if (n < 3) return 1e9f;
            float d = 1e30f, sgn = 1.0f;
            // j trails i and starts at the last point, so the closing edge is tested too.
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                float ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
                float wx = x - pts[i].x, wy = y - pts[i].y;
                // The small addend keeps a repeated point, whose edge has no length, from dividing
                // by zero.
                float t = clampf(dot2(wx, wy, ex, ey) / (dot2(ex, ey, ex, ey) + 1e-9f), 0.0f, 1.0f);
                float bx = wx - ex * t, by = wy - ey * t;
                float dd = bx * bx + by * by;
                if (dd < d) d = dd;
                // An edge flips the sign when it crosses the point's horizontal line on one side,
                // so an odd number of crossings means inside, for either winding.
                bool c1 = y >= pts[i].y, c2 = y<pts[j].y, c3 = ex * wy> ey * wx;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sgn = -sgn;
            }
            return sgn * dsqrt(d) - round;
        }
    }
    return 1e9f;
}

void Shape::bounds(float& x0, float& y0, float& x1, float& y1) const {
    switch (kind) {
        case ELLIPSE:
        case BOX: {
            // 1.42 is just over the square root of 2, so a square fits at any rotation: half size
            // 3 puts its corners 4.24 away and r is 4.26.
            float r = (rx > ry ? rx : ry) * 1.42f;
            x0 = a.x - r, x1 = a.x + r, y0 = a.y - r, y1 = a.y + r;
            return;
        }
        case CAPSULE: {
            float r = rx > ry ? rx : ry;
            x0 = (a.x < b.x ? a.x : b.x) - r, x1 = (a.x > b.x ? a.x : b.x) + r;
            y0 = (a.y < b.y ? a.y : b.y) - r, y1 = (a.y > b.y ? a.y : b.y) + r;
            return;
        }
        case POLY: {
            x0 = y0 = 1e9f, x1 = y1 = -1e9f;
            for (const V2& p : pts) {
                x0 = p.x < x0 ? p.x : x0, x1 = p.x > x1 ? p.x : x1;
                y0 = p.y < y0 ? p.y : y0, y1 = p.y > y1 ? p.y : y1;
            }
            return;
        }
    }
}

Figure::Figure(float w_, float h_, Pivot p, const Look& l) : w(w_), h(h_), pivot(p), look(l) {}

static Part& push(std::vector<Figure::Item>& items, Shape s, Col c) {
    Figure::Item it;
    it.part.shape = std::move(s);
    it.part.color = c;
    items.push_back(std::move(it));
    return items.back().part;
}

Part& Figure::ellipse(float cx, float cy, float rx, float ry, Col c, float rot) {
    Shape s;
    s.kind = Shape::ELLIPSE;
    s.a = {cx, cy};
    // The floor keeps the divisions by rx and ry in sdf finite when a radius is zero or negative.
    s.rx = rx > 0.2f ? rx : 0.2f;
    s.ry = ry > 0.2f ? ry : 0.2f;
    s.rot = rot;
    Part& p = push(items, s, c);
    p.stroke_angle = rot + (rx > ry ? 0.0f : PI * 0.5f);
    return p;
}

Part& Figure::limb(float x0, float y0, float x1, float y1, float r0, float r1, Col c) {
    Shape s;
    s.kind = Shape::CAPSULE;
    s.a = {x0, y0};
    s.b = {x1, y1};
    s.rx = r0;
    s.ry = r1;
    Part& p = push(items, s, c);
    float dx = x1 - x0, dy = y1 - y0;
    // Strokes follow the limb: the angle only needs to be rough, so a cheap slope is enough.
    p.stroke_angle =
        std::fabs(dx) > std::fabs(dy) ? (dy / (std::fabs(dx) + 1e-3f)) * 0.7f : PI * 0.5f - (dx / (std::fabs(dy) + 1e-3f)) * 0.7f;
    return p;
}

Part& Figure::box(float cx, float cy, float hw, float hh, Col c, float rot, float round) {
    Shape s;
    s.kind = Shape::BOX;
    s.a = {cx, cy};
    s.rx = hw;
    s.ry = hh;
    s.rot = rot;
    s.round = round;
    Part& p = push(items, s, c);
    p.stroke_angle = rot + (hw >= hh ? 0.0f : PI * 0.5f);
    return p;
}

Part& Figure::poly(std::vector<V2> pts, Col c, float round) {
    Shape s;
    s.kind = Shape::POLY;
    s.pts = std::move(pts);
    s.round = round;
    Part& p = push(items, s, c);
    // A polygon has no long axis to read off, so it gets a fixed slant of about 20 degrees.
    p.stroke_angle = 0.35f;
    return p;
}

Stroke& Figure::stroke(std::vector<V2> pts, float width, Col c, float alpha) {
    Item it;
    it.is_stroke = true;
    it.stroke.pts = std::move(pts);
    it.stroke.width = width;
    it.stroke.color = c;
    it.stroke.alpha = alpha;
    items.push_back(std::move(it));
    return items.back().stroke;
}

Part& Figure::dot(float cx, float cy, float r, Col c) {
    Part& p = ellipse(cx, cy, r, r, c);
    p.ink = false;
    p.flat = true;
    return p;
}

}  // namespace kelvo::paint
