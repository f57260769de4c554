// What Canvas records: commands, vertices and triangulation, without any backend.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/render/triangulate.h"

namespace kelvo {
namespace {

// Adds up the triangles' areas without sign, so mixed windings cannot cancel out and overlapping
// triangles push the sum above the polygon's area.
float triangles_area(std::span<const Vec2> pts, const std::vector<uint32_t>& idx) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec2 a = pts[idx[i]], b = pts[idx[i + 1]], c = pts[idx[i + 2]];
        area += std::fabs((b - a).cross(c - a)) * 0.5f;
    }
    return area;
}

// Sums the cross products of neighbouring points. Starting j at the last point includes the
// closing edge, and the absolute value makes the winding irrelevant: the 10 x 10 square gives 200
// * 0.5 = 100.
float polygon_area(std::span<const Vec2> p) {
    float a = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].cross(p[i]);
    return std::fabs(a) * 0.5f;
}

TEST(Triangulate, SimplePolygonsAreCoveredExactly) {
    struct Case {
        const char* name;
        std::vector<Vec2> pts;
    };
    std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
        {"U", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}},
        {"L", {{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}}},
        {"star", {{0, -10}, {3, -3}, {10, -3}, {4, 2}, {6, 10}, {0, 5}, {-6, 10}, {-4, 2}, {-10, -3}, {-3, -3}}},
        {"collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> idx;
        EXPECT_TRUE(triangulate_polygon(c.pts, 0, idx)) << c.name;
        // A polygon of n points splits into n - 2 triangles, so the 10-point star gives 8, or 24
        // indices. The collinear case must give 3 as well, so its middle point may not be dropped.
        EXPECT_EQ(idx.size(), (c.pts.size() - 2) * 3) << c.name;
        EXPECT_NEAR(triangles_area(c.pts, idx), polygon_area(c.pts), 1e-3f) << c.name;
    }
}

TEST(Triangulate, SelfCrossingOutlineGivesUpWithoutHanging) {
    std::vector<Vec2> bowtie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    std::vector<uint32_t> idx;
    // The result is not checked, because a crossing outline has no correct split. The call only
    // has to return and leave some triangles behind.
    triangulate_polygon(bowtie, 0, idx);
    EXPECT_FALSE(idx.empty());
    // Two points enclose no area, so this must report failure.
    EXPECT_FALSE(triangulate_polygon(std::vector<Vec2>{{0, 0}, {1, 1}}, 0, idx));
}

// Colours are packed as the nearest byte with halves rounding up, as std::lround gives: at every
// half step and the floats either side of it, over the whole range, and past its ends.
TEST(VertexColour, BytesRoundAsLroundDoes) {
    auto reference = [](float v) { return static_cast<uint32_t>(std::lround(clampf(v, 0.0f, 1.0f) * 255.0f)); };
    for (int k = 0; k <= 2 * 255; ++k) {
        const float half = static_cast<float>(k) * 0.5f / 255.0f;
        // Stepping towards -1 and 2 gives the float just below and just above each value. At the
        // two ends this also tries values slightly outside 0 to 1.
        for (float v : {std::nextafter(half, -1.0f), half, std::nextafter(half, 2.0f)}) EXPECT_EQ(to_byte(v), reference(v)) << v;
    }
    for (int i = 0; i <= 100000; ++i) {
        const float v = static_cast<float>(i) / 100000.0f;
        // Stops at the first mismatch instead of printing up to 100001 failures.
        ASSERT_EQ(to_byte(v), reference(v)) << v;
    }
    EXPECT_EQ(to_byte(-0.3f), 0u);
    EXPECT_EQ(to_byte(7.0f), 255u);
    // Compared with a fixed value, because std::lround has no defined result for NaN.
    EXPECT_EQ(to_byte(std::nanf("")), 0u);
}

TEST(CanvasRecording, BatchBreaksOnlyOnTextureBlendMaterialOrClip) {
    DrawList list;
    Canvas c(list);
    auto a = Texture::filled(4, 4, Color::white(), "a");
    auto b = Texture::filled(4, 4, Color::white(), "b");
    c.draw_rect({0, 0, 10, 10}, Color::white());
    c.draw_texture(a, {0, 0});
    c.draw_circle({5, 5}, 3, Color::white());  // untextured joins the textured run
    c.draw_texture(a, {4, 4});
    EXPECT_EQ(list.commands.size(), 1u);
    // The run began with an untextured rectangle, so its command must take on the texture of the
    // first textured draw that joins it.
    EXPECT_EQ(list.commands[0].texture, a.get());
    c.draw_texture(b, {0, 0});
    EXPECT_EQ(list.commands.size(), 2u);
    c.set_blend_mode(BlendMode::Add);
    c.draw_rect({0, 0, 1, 1}, Color::white());
    EXPECT_EQ(list.commands.size(), 3u);
    c.push_clip({0, 0, 5, 5});
    c.draw_rect({0, 0, 1, 1}, Color::white());
    c.pop_clip();
    c.draw_rect({0, 0, 1, 1}, Color::white());
    // The clipped rectangle needs its own command, and so does the one after pop_clip(), which
    // makes 3 + 2.
    EXPECT_EQ(list.commands.size(), 5u);
    uint32_t total = 0;
    for (auto& cmd : list.commands) total += cmd.index_count;
    // The commands together must account for the whole index list, or some triangles would be left
    // undrawn or drawn twice.
    EXPECT_EQ(total, list.indices.size());
}

TEST(CanvasRecording, NestedClipsIntersect) {
    DrawList list;
    Canvas c(list);
    c.push_clip({0, 0, 100, 100});
    c.push_clip({50, 50, 100, 100});
    c.draw_rect({0, 0, 1, 1}, Color::white());
    ASSERT_EQ(list.commands.size(), 1u);
    // A command stores an index into the clip list. The second clip runs from 50 to 150 and is cut
    // at the first one's 100, which leaves 50 px each way.
    EXPECT_EQ(list.clips[list.commands[0].clip], (Rect2{50, 50, 50, 50}));
}

TEST(CanvasRecording, DrawTransformAppliesUntilReset) {
    DrawList list;
    Canvas c(list);
    c.set_transform(Transform2D::translation({100, 0}));
    c.draw_rect({0, 0, 1, 1}, Color::white());
    c.reset_transform();
    c.draw_rect({0, 0, 1, 1}, Color::white());
    // Each rectangle records four vertices, so 0 and 4 are the first corners of the two. The
    // transform is applied while recording, so resetting it leaves the first rectangle at x 100.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices[0].x, 100.0f);
    EXPECT_FLOAT_EQ(list.vertices[4].x, 0.0f);
}

TEST(CanvasRecording, TextureRegionFlipAndOverhang) {
    DrawList list;
    Canvas c(list);
    auto t = Texture::filled(8, 4, Color::white());
    c.draw_texture_rect(t, {0, 0, 16, 4}, Color::white(), Rect2{4, 0, 8, 4}, true, false);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Flipped: the left edge samples the region's right end, which lies past the texture (u > 1).
    EXPECT_FLOAT_EQ(list.vertices[0].u, 1.5f);
    // The region spans x 4 to 12 of an 8 px texture, so u runs from 0.5 to 1.5, and the flip swaps
    // the two ends.
    EXPECT_FLOAT_EQ(list.vertices[1].u, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[2].v, 1.0f);
}

TEST(CanvasRecording, DashesAndOpsAreCounted) {
    DrawList list;
    Canvas c(list);
    c.draw_dashed_line({0, 0}, {100, 0}, Color::white(), 1, 10, 10);  // dashes at 0, 20, 40, 60, 80
    EXPECT_EQ(list.ops.size(), 5u);
    // The list keeps growing across draws, so it is emptied before the next count.
    list.clear();
    c.draw_dashed_arc({0, 0}, 10, 0, PI, 8, Color::white());
    EXPECT_EQ(list.ops.size(), 4u);
    list.clear();
    Vec2 pts[] = {{0, 0}, {10, 0}, {10, 10}};
    c.draw_polyline(pts, Color::white(), 2, false);
    // Three points make two segments of two triangles each. Closing the line, as below, adds a
    // third segment back to the start.
    EXPECT_EQ(list.indices.size(), 2u * 6u);
    list.clear();
    c.draw_polyline(pts, Color::white(), 2, true);
    EXPECT_EQ(list.indices.size(), 3u * 6u);
}

TEST(CanvasRecording, PerSegmentColours) {
    DrawList list;
    Canvas c(list);
    Vec2 pts[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    Color cols[] = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
    // Points are taken in pairs, one separate line and one colour per pair, so four points need
    // two colours.
    c.draw_multiline(pts, cols, 1);
    ASSERT_EQ(list.ops.size(), 2u);
    EXPECT_EQ(list.ops[0].color, cols[0]);
    EXPECT_EQ(list.ops[1].color, cols[1]);
    // Each line has four vertices, so number 4 is the first one of the second line.
    EXPECT_EQ(list.vertices[4].color, pack_color(cols[1]));
}

TEST(CanvasRecording, ThickLineCornersStayNearTheLine) {
    DrawList list;
    Canvas c(list);
    // A near reversal would give a huge miter spike without the limit.
    Vec2 pts[] = {{0, 0}, {100, 0}, {0, 1}};
    c.draw_polyline(pts, Color::white(), 4);
    // The two segments meet at an angle of about 0.01 radians, where an unlimited miter on a 4 px
    // line would reach some 2 / 0.005 = 400 px past the corner. The bound allows twice the line
    // width plus a little rounding.
    for (const Vertex& v : list.vertices) EXPECT_LT(v.x, 100.0f + 4.0f * 2.0f + 0.01f);
}

}  // namespace
}  // namespace kelvo
