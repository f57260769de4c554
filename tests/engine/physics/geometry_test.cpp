/*
 * Checks the swept box, ray and circle tests against hand-computed contacts. Each result gives a
 * time t, as a fraction of the motion or ray, and some checks also compare the surface normal. The
 * motion sweep ignores sliding contact and starts deep inside, while the query sweep reports a
 * start inside at t 0.
 */
#include "engine/physics/geometry.h"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::geom;

TEST(Geometry, MotionSweepContacts) {
    const Rect2 wall{100.0f, 0.0f, 16.0f, 100.0f};
    struct Case {
        const char* what;
        Rect2 box;
        Vec2 motion;
        bool hits;
        float t;
        Vec2 normal;
    };
    // The gap divided by the motion gives t: a box with its right side at 60 moving 80 meets the
    // wall at 100 after 40 / 80 = 0.5. When both axes meet at once, as in the corner row (10 / 20
    // each), the upward normal wins, so the body lands instead of being stopped sideways.
    const Case cases[] = {
        {"straight in", {50.0f, 40.0f, 10.0f, 10.0f}, {80.0f, 0.0f}, true, 0.5f, {-1.0f, 0.0f}},
        {"touching, pushing in", {90.0f, 40.0f, 10.0f, 10.0f}, {5.0f, 0.0f}, true, 0.0f, {-1.0f, 0.0f}},
        {"a hair inside, pushing in", {90.005f, 40.0f, 10.0f, 10.0f}, {5.0f, 0.0f}, true, 0.0f, {-1.0f, 0.0f}},
        {"touching, moving away", {90.0f, 40.0f, 10.0f, 10.0f}, {-5.0f, 0.0f}, false, 0.0f, {}},
        {"deep inside", {95.0f, 40.0f, 10.0f, 10.0f}, {5.0f, 0.0f}, false, 0.0f, {}},
        {"sliding along its top", {100.0f, -10.0f, 10.0f, 10.0f}, {50.0f, 0.0f}, false, 0.0f, {}},
        {"sliding along its top, a hair low", {100.0f, -9.995f, 10.0f, 10.0f}, {50.0f, 0.0f}, false, 0.0f, {}},
        {"passing over the top corner", {80.0f, -5.0f, 10.0f, 10.0f}, {20.0f, -10.0f}, false, 0.0f, {}},
        {"landing on the top at the last moment", {80.0f, -20.0f, 10.0f, 10.0f}, {20.0f, 10.0f}, true, 1.0f, {0.0f, -1.0f}},
        {"landing on the top", {100.0f, -30.0f, 10.0f, 10.0f}, {0.0f, 40.0f}, true, 0.5f, {0.0f, -1.0f}},
        {"landing exactly at the end of the motion", {100.0f, -16.0f, 10.0f, 10.0f}, {0.0f, 6.0f}, true, 1.0f, {0.0f, -1.0f}},
        {"corner on both axes at once: lands", {80.0f, -20.0f, 10.0f, 10.0f}, {20.0f, 20.0f}, true, 0.5f, {0.0f, -1.0f}},
        {"too short", {50.0f, 40.0f, 10.0f, 10.0f}, {30.0f, 0.0f}, false, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = sweep_box_box(c.box, c.motion, wall);
        ASSERT_EQ(hit.has_value(), c.hits);
        // Rows that miss have no contact to compare, so their t and normal are not read.
        if (!hit) continue;
        EXPECT_NEAR(hit->t, c.t, 1e-4f);
        EXPECT_EQ(hit->normal, c.normal);
    }
    // The query sweep is strict and reports a start inside at once.
    EXPECT_FLOAT_EQ(sweep_box_box_query({95.0f, 40.0f, 10.0f, 10.0f}, {5.0f, 0.0f}, wall)->t, 0.0f);
    // The box's bottom is at 0, exactly the wall's top, and touching alone is not a hit.
    EXPECT_FALSE(sweep_box_box_query({100.0f, -10.0f, 10.0f, 10.0f}, {50.0f, 0.0f}, wall));
}

TEST(Geometry, RaysAndCircles) {
    const Circle c{{100.0f, 0.0f}, 10.0f};
    auto hit = ray_circle({0.0f, 0.0f}, {200.0f, 0.0f}, c);
    ASSERT_TRUE(hit);
    // The near side of the circle is at 100 - 10 = 90, and 90 / 200 = 0.45.
    EXPECT_FLOAT_EQ(hit->t, 0.45f);
    EXPECT_EQ(hit->normal, Vec2(-1.0f, 0.0f));
    EXPECT_FALSE(ray_circle({0.0f, 10.5f}, {200.0f, 0.0f}, c));
    // This ray ends at x 80, 10 px short of the circle.
    EXPECT_FALSE(ray_circle({0.0f, 0.0f}, {80.0f, 0.0f}, c));
    EXPECT_FLOAT_EQ(ray_circle({100.0f, 5.0f}, {200.0f, 0.0f}, c)->t, 0.0f);
    // A 10 px box swept at the circle meets it when its face is one radius from the centre.
    auto sw = sweep_box_circle({0.0f, -5.0f, 10.0f, 10.0f}, {200.0f, 0.0f}, c);
    ASSERT_TRUE(sw);
    EXPECT_NEAR(sw->t, 80.0f / 200.0f, 1e-5f);
    // Diagonally past the circle: the path cuts the corner of the circle's bounds but its centre line
    // keeps 13.43 px from the rounded corner's centre.
    const Rect2 box{145.0f, -26.0f, 10.0f, 10.0f};
    // The box's centre runs along x + y = 129 and the rounded corner is centred on (105, 5), so
    // the gap is (129 - 110) / sqrt(2) = 13.43. Radii of 12.5 and 13.5 fall on either side of it.
    EXPECT_FALSE(sweep_box_circle(box, {-80.0f, 80.0f}, Circle{{100.0f, 0.0f}, 12.5f}));
    EXPECT_TRUE(sweep_box_circle(box, {-80.0f, 80.0f}, Circle{{100.0f, 0.0f}, 13.5f}));
}
