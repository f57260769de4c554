/*
 * Provides the value types that positions, areas and placements are computed with, plus scalar
 * helpers for easing, wrapping and comparing. Rect2 and Transform2D are both built from Vec2, and
 * operations return new values except for the compound assignments on Vec2. Angles are in radians,
 * and a positive one turns the x axis toward the y axis. Degenerate input such as a zero length,
 * range or determinant mostly gets a fixed answer in place of a division by zero.
 */
#pragma once
// Small 2D math for the whole engine: vectors, rectangles, affine transforms and scalar helpers.
// Floats throughout: positions stay within a few thousand pixels, where float keeps sub-0.001 px.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TAU = 2.0f * PI;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies component by component, as for a scale; dot() gives the scalar product.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing distances as long as the limit is
    // squared too.
    constexpr float length_squared() const { return x * x + y * y; }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies on the side that a positive rotation turns toward: (1, 0) with (0, 1)
    // gives 1.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float distance_to(Vec2 o) const { return (o - *this).length(); }
    float angle() const { return std::atan2(y, x); }
    // Zero stays zero rather than becoming NaN.
    Vec2 normalized() const {
        float l = length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // A quarter turn the opposite way from rotated(PI / 2): (1, 0) becomes (0, -1).
    constexpr Vec2 orthogonal() const { return {y, -x}; }
    constexpr Vec2 abs() const { return {x < 0 ? -x : x, y < 0 ? -y : y}; }
    static Vec2 from_angle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Axis-aligned rectangle: position is the top-left corner, size is never negative once abs() is applied.
struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 p, Vec2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5f; }
    constexpr float left() const { return position.x; }
    constexpr float top() const { return position.y; }
    constexpr float right() const { return position.x + size.x; }
    constexpr float bottom() const { return position.y + size.y; }
    constexpr float area() const { return size.x * size.y; }
    // False for negative sizes too, so call abs() first on a rectangle that may be flipped.
    constexpr bool has_area() const { return size.x > 0.0f && size.y > 0.0f; }

    // Half-open: a point on the right or bottom edge is outside, so neighbouring cells never share a point.
    constexpr bool has_point(Vec2 p) const { return p.x >= position.x && p.y >= position.y && p.x < right() && p.y < bottom(); }
    // Strict overlap: rectangles that only touch along an edge do not intersect.
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.right() && o.position.x < right() && position.y < o.bottom() && o.position.y < bottom();
    }
    // Shared edges count as inside, so a rectangle encloses itself, although has_point() rejects
    // its own end().
    constexpr bool encloses(const Rect2& o) const {
        return o.position.x >= position.x && o.position.y >= position.y && o.right() <= right() && o.bottom() <= bottom();
    }
    Rect2 intersection(const Rect2& o) const {
        float l = std::max(left(), o.left()), t = std::max(top(), o.top());
        float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Apart or merely touching gives zero size, for which has_area() is false.
        if (r <= l || b <= t) return Rect2{l, t, 0.0f, 0.0f};
        return Rect2{l, t, r - l, b - t};
    }
    // An empty rectangle still contributes its position: merging Rect2{} with {10, 10, 5, 5} gives
    // {0, 0, 15, 15}.
    Rect2 merge(const Rect2& o) const {
        float l = std::min(left(), o.left()), t = std::min(top(), o.top());
        float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return Rect2{l, t, r - l, b - t};
    }
    // A point that becomes the new right or bottom edge still fails has_point(), because that test
    // is half-open.
    Rect2 expand_to(Vec2 p) const {
        float l = std::min(left(), p.x), t = std::min(top(), p.y);
        float r = std::max(right(), p.x), b = std::max(bottom(), p.y);
        return Rect2{l, t, r - l, b - t};
    }
    // A negative amount shrinks and may turn the size negative: {0, 0, 10, 10} grown by -6 is {6,
    // 6, -2, -2}.
    constexpr Rect2 grow(float by) const { return Rect2{position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by}; }
    // Moves the corner to the other side when a size is negative, covering the same area: {10, 0,
    // -4, 5} becomes {6, 0, 4, 5}.
    constexpr Rect2 abs() const {
        return Rect2{size.x < 0 ? position.x + size.x : position.x, size.y < 0 ? position.y + size.y : position.y,
                     size.x < 0 ? -size.x : size.x, size.y < 0 ? -size.y : size.y};
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// 2x3 affine transform: columns x and y are the basis, origin the translation (the usual 2D layout).
struct Transform2D {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 origin{};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vec2 x_, Vec2 y_, Vec2 o) : x(x_), y(y_), origin(o) {}

    // Scale is applied before rotation, along the object's own axes, and the position is added
    // last.
    static Transform2D make(float rotation, Vec2 scale, Vec2 position) {
        float c = std::cos(rotation), s = std::sin(rotation);
        return Transform2D{Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, position};
    }
    static constexpr Transform2D translation(Vec2 p) { return Transform2D{{1, 0}, {0, 1}, p}; }

    constexpr Vec2 xform(Vec2 v) const { return x * v.x + y * v.y + origin; }
    // Leaves out the origin, as suits directions and sizes, which must not move with the
    // translation.
    constexpr Vec2 basis_xform(Vec2 v) const { return x * v.x + y * v.y; }
    // The right-hand transform acts first: (a * b).xform(v) equals a.xform(b.xform(v)), so a
    // parent goes on the left of its child.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return Transform2D{basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    constexpr float determinant() const { return x.x * y.y - x.y * y.x; }
    // General inverse; a degenerate (zero-scale) transform inverts to identity rather than to infinities.
    Transform2D affine_inverse() const {
        float det = determinant();
        if (det == 0.0f) return Transform2D{};
        float id = 1.0f / det;
        Vec2 nx{y.y * id, -x.y * id};
        Vec2 ny{-y.x * id, x.x * id};
        Transform2D r{nx, ny, {}};
        // Chosen so that the original origin maps back to zero; it needs the inverted basis, so it
        // comes after it.
        r.origin = -r.basis_xform(origin);
        return r;
    }
    // Works out the inverse on each call; for many points, keep the result of affine_inverse().
    Vec2 xform_inv(Vec2 v) const { return affine_inverse().xform(v); }
    float rotation() const { return std::atan2(x.y, x.x); }
    // A mirrored transform always reports its flip on y. One made with scale (-1, 1) and no
    // rotation reads back as (1, -1), with rotation() giving a half turn that makes up the
    // difference.
    Vec2 scale() const {
        float sx = x.length();
        float sy = determinant() < 0 ? -y.length() : y.length();
        return {sx, sy};
    }
    constexpr bool operator==(const Transform2D&) const = default;
};

// t is not clamped, so values outside 0..1 extrapolate.
template <class T>
constexpr T lerp(T a, T b, float t) {
    return a + (b - a) * t;
}

// Never overshoots with a positive delta: from 3 toward 10 by 5 gives 8, and the next step lands
// exactly on 10.
constexpr float move_toward(float from, float to, float delta) {
    if (to - from > delta) return from + delta;
    if (from - to > delta) return from - delta;
    return to;
}

inline Vec2 move_toward(Vec2 from, Vec2 to, float delta) {
    Vec2 d = to - from;
    float l = d.length();
    // Covers arrival and keeps the division below from a zero length, even when delta is negative.
    if (l <= delta || l == 0.0f) return to;
    return from + d / l * delta;
}

// Wraps value into [min, max): wrapf(-1, 0, 10) == 9.
inline float wrapf(float value, float min, float max) {
    float range = max - min;
    if (range == 0.0f) return min;
    float r = std::fmod(value - min, range);
    if (r < 0.0f) r += range;
    return min + r;
}

constexpr int wrapi(int value, int min, int max) {
    int range = max - min;
    if (range == 0) return min;
    int r = (value - min) % range;
    // The remainder takes the sign of the dividend, so -1 in 0..10 leaves -1 and becomes 9. max
    // itself wraps to min.
    if (r < 0) r += range;
    return min + r;
}

constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
inline bool is_equal_approx(float a, float b, float eps = 1e-5f) {
    // The tolerance is absolute up to magnitude 1 and grows with the larger value beyond it: near
    // 1000 it is about 0.01.
    return std::fabs(a - b) <= eps * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
constexpr float deg_to_rad(float d) { return d * PI / 180.0f; }
constexpr float rad_to_deg(float r) { return r * 180.0f / PI; }
inline float smoothstep(float from, float to, float x) {
    // Equal edges make a hard step, avoiding a division by zero.
    if (from == to) return x < from ? 0.0f : 1.0f;
    // With from above to, the sign cancels and the curve falls as x grows.
    float t = clampf((x - from) / (to - from), 0.0f, 1.0f);
    // Flat at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.15625.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace kelvo
