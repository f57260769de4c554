/*
 * Pins the conventions that 2D code builds on: the order in which transforms compose, which
 * rectangle edges count as inside, and what the scalar helpers do at the ends of their ranges.
 * Degenerate input such as zero scale, an empty wrap range or a zero vector has a defined result
 * here.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

using namespace kelvo;

TEST(Math, TransformInverseAndComposition) {
    Transform2D parent = Transform2D::make(0.5f, {2.0f, 3.0f}, {10.0f, -4.0f});
    Transform2D child = Transform2D::make(-1.2f, {0.5f, 1.0f}, {3.0f, 7.0f});
    Transform2D global = parent * child;
    Vec2 p{5.0f, -2.0f};
    Vec2 g = global.xform(p);
    Vec2 back = global.affine_inverse().xform(g);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // parent * child applies the child first, so a point goes from child space through parent
    // space to global.
    Vec2 twostep = parent.xform(child.xform(p));
    EXPECT_NEAR(twostep.x, g.x, 1e-4f);
    EXPECT_NEAR(twostep.y, g.y, 1e-4f);
    EXPECT_NEAR(parent.rotation(), 0.5f, 1e-5f);
    EXPECT_NEAR(parent.scale().y, 3.0f, 1e-4f);
    // A zero scale cannot be inverted; the result is the identity rather than infinities.
    EXPECT_EQ(Transform2D::make(0, {0, 0}, {1, 1}).affine_inverse(), Transform2D{});
}

TEST(Math, RectEdgesAreHalfOpen) {
    Rect2 a{0, 0, 16, 16}, b{16, 0, 16, 16};
    EXPECT_FALSE(a.intersects(b));  // touching tiles do not overlap
    EXPECT_TRUE(a.has_point({0, 0}));
    EXPECT_FALSE(a.has_point({16, 8}));
    // Growing moves the right edge to 16.5, past the neighbour's left edge at 16.
    EXPECT_TRUE(a.grow(0.5f).intersects(b));
    EXPECT_EQ(a.merge(b), Rect2(0, 0, 32, 16));
    // Negative sizes are flipped by moving the origin: x becomes 10 - 4 = 6, with width 4.
    EXPECT_EQ(Rect2(10, 10, -4, -6).abs(), Rect2(6, 4, 4, 6));
}

TEST(Math, ScalarHelpers) {
    struct WrapCase {
        float v, lo, hi, want;
    };
    // The upper bound wraps to the lower one, and an empty range returns its single value.
    const WrapCase wraps[] = {{-1, 0, 10, 9}, {10, 0, 10, 0}, {25, 0, 10, 5}, {3, 3, 3, 3}};
    for (const auto& c : wraps) EXPECT_FLOAT_EQ(wrapf(c.v, c.lo, c.hi), c.want) << c.v;
    EXPECT_EQ(wrapi(-1, 0, 4), 3);
    EXPECT_EQ(wrapi(9, 0, 4), 1);
    EXPECT_FLOAT_EQ(move_toward(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(move_toward(5.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(move_toward(-5.0f, 5.0f, 100.0f), 5.0f);
    // The distance is 5, so a step of 2.5 goes halfway along the line, not 2.5 on each axis.
    Vec2 m = move_toward(Vec2{0, 0}, Vec2{3, 4}, 2.5f);
    EXPECT_NEAR(m.x, 1.5f, 1e-5f);
    EXPECT_NEAR(m.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Vec2{}.normalized(), Vec2{});
}
