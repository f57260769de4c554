// Procedural layer art, read back from its recorded drawing: the worked values of its recipes,
// the colour rule, and that it draws once and only what its kind names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/fx/ambient/ambient_effect.h"
#include "game/fx/ambient/procedural_brush.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

DrawList drawn(ProceduralLayerArt& art) {
    DrawList list;
    Canvas canvas(list);
    art.draw(canvas);
    return list;
}

// The game's registry, where each painting keeps the painters of its layers.
const ClassRegistry& game_classes() {
    static const ClassRegistry classes = [] {
        ClassRegistry r;
        register_all_game_classes(r);
        return r;
    }();
    return classes;
}

// The nine kinds: a sky, a near layer and a foreground for each of three paintings.
const std::vector<std::string> KINDS = {"sky_taller",      "near_taller",      "fore_taller",
                                        "sky_carboncillo", "near_carboncillo", "fore_carboncillo",
                                        "sky_acuarela",    "near_acuarela",    "fore_acuarela"};

// Art of `kind` with the painter the game registers for it, if any.
void paint_as(ProceduralLayerArt& art, std::string kind) {
    const auto* painter = ProceduralLayerArt::painter_for(game_classes(), kind);
    art.painter = painter ? *painter : std::function<ProceduralLayerArt::Painter>{};
    art.kind = std::move(kind);
}

std::unique_ptr<ProceduralLayerArt> art_of(std::string kind, float w = 960.0f, float h = 420.0f) {
    auto art = std::make_unique<ProceduralLayerArt>();
    paint_as(*art, std::move(kind));
    art->span_width = w;
    art->span_height = h;
    return art;
}

Vec2 at(const DrawList& l, const DrawOp& op, uint32_t i) {
    const Vertex& v = l.vertices[op.first_vertex + i];
    return {v.x, v.y};
}
// A line's end points: the middles of the quad's two short sides.
std::pair<Vec2, Vec2> line_ends(const DrawList& l, const DrawOp& op) {
    return {(at(l, op, 0) + at(l, op, 3)) * 0.5f, (at(l, op, 1) + at(l, op, 2)) * 0.5f};
}

std::vector<const DrawOp*> ops_of(const DrawList& l, DrawOpKind kind, Color color) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : l.ops)
        if (op.kind == kind && op.color.is_equal_approx(color, 1e-4f)) out.push_back(&op);
    return out;
}

TEST(ProceduralLayerArtTest, OnlyTheNineKindsDrawAnything) {
    std::vector<std::string> sorted = KINDS;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ProceduralLayerArt::kinds(game_classes()), sorted);
    for (const std::string& kind : KINDS) {
        auto art = art_of(kind);
        EXPECT_FALSE(drawn(*art).ops.empty()) << kind;
    }
    for (const char* kind : {"", "sky_fauvo", "Sky_Taller", "taller"}) {
        auto art = art_of(kind);
        EXPECT_TRUE(drawn(*art).ops.empty()) << "«" << kind << "»";
    }
}

TEST(ProceduralLayerArtTest, CloudBlobsAreLargestInTheMiddle) {
    struct Case {
        int n;
        std::vector<float> radii;  // times ry
    };
    for (const Case& c : {Case{5, {0.8798f, 1.0149f, 1.15f, 1.0149f, 0.8798f}},
                          Case{6, {0.8798f, 0.9878f, 1.0959f, 1.0959f, 0.9878f, 0.8798f}}}) {
        auto blobs = ProceduralBrush::cloud_blobs({300, 100}, 88, 20, c.n);
        ASSERT_EQ(blobs.size(), c.radii.size());
        for (size_t i = 0; i < blobs.size(); ++i) EXPECT_NEAR(blobs[i].radius / 20.0f, c.radii[i], 1e-4f) << c.n << " #" << i;
        EXPECT_NEAR(blobs.front().at.x, 300.0f - 0.575f * 88.0f, 1e-3f);
        EXPECT_NEAR(blobs.back().at.x, 300.0f + 0.575f * 88.0f, 1e-3f);
    }
    // Without the dot the clouds are plain circles of those radii; with it, dots over their squares.
    auto plain = art_of("sky_carboncillo");
    const Color cloud{0.56f, 0.51f, 0.44f, 0.17f};
    auto circles = ops_of(drawn(*plain), DrawOpKind::Circle, cloud);
    EXPECT_EQ(circles.size(), 18u);
    auto dotted = art_of("sky_carboncillo");
    dotted->dot_tex = AmbientEffect::make_soft_dot_texture();
    DrawList list = drawn(*dotted);
    auto dots = ops_of(list, DrawOpKind::Texture, cloud);
    ASSERT_EQ(dots.size(), 18u);
    EXPECT_TRUE(ops_of(list, DrawOpKind::Circle, cloud).empty());
    // The middle blobs of the first cloud: 1.0959 of ry 26 each side of their centre.
    EXPECT_NEAR(at(list, *dots[2], 2).x - at(list, *dots[2], 0).x, 2.0f * 1.0959f * 26.0f, 1e-2f);
}

TEST(ProceduralLayerArtTest, SkyBandsRunTwoPercentPastTheSpan) {
    for (const char* kind : {"sky_taller", "sky_carboncillo", "sky_acuarela"}) {
        auto art = art_of(kind, 960, 400);
        DrawList l = drawn(*art);
        float bottom = 0.0f;
        for (const DrawOp& op : l.ops)
            if (op.kind == DrawOpKind::Polygon && op.vertex_count == 4 && at(l, op, 0).x == 0.0f && at(l, op, 1).x == 960.0f)
                bottom = std::max(bottom, at(l, op, 2).y);
        EXPECT_NEAR(bottom, 408.0f, 1e-3f) << kind;
    }
}

TEST(ProceduralLayerArtTest, WatercolourDripsAndPostsStandWhereTheirFormulasPutThem) {
    auto art = art_of("near_acuarela", 960, 400);
    DrawList l = drawn(*art);
    const Color drip{0.1f, 0.32f, 0.42f, 0.32f};
    auto lines = ops_of(l, DrawOpKind::Line, drip);
    auto ends = ops_of(l, DrawOpKind::Circle, drip);
    const float lengths[] = {28, 57, 42, 47, 32, 61, 66, 51, 36};
    ASSERT_EQ(lines.size(), 9u);
    ASSERT_EQ(ends.size(), 9u);
    for (size_t k = 0; k < 9; ++k) {
        auto [top, end] = line_ends(l, *lines[k]);
        const float x = 320.0f * static_cast<float>(k / 3) + 48.0f + 76.0f * static_cast<float>(k % 3);
        EXPECT_NEAR(top.x, x, 1e-3f) << k;
        EXPECT_NEAR(top.y, 0.0f, 1e-3f) << k;
        EXPECT_NEAR(end.y, lengths[k], 1e-3f) << k;
        EXPECT_NEAR(at(l, *ends[k], 0).y, lengths[k], 1e-3f) << k;  // the drop hangs at its end
    }
    // The cross ties of the three posts start 16 px under each post's top.
    const Color navy{0.07f, 0.19f, 0.28f, 0.64f};
    auto ties = ops_of(l, DrawOpKind::Line, navy);
    ASSERT_EQ(ties.size(), 3u);
    const float tops[] = {400 - 131.728f, 400 - 141.904f, 400 - 148.336f};
    const float posts[] = {105.6f, 460.8f, 787.2f};
    for (size_t k = 0; k < 3; ++k) {
        auto [a, b] = line_ends(l, *ties[k]);
        EXPECT_NEAR(a.x, posts[k] + 4.0f, 1e-3f);
        EXPECT_NEAR(a.y, tops[k] + 16.0f, 1e-3f);
        EXPECT_NEAR(b.y, tops[k] + 42.0f, 1e-3f);
    }

    auto fore = art_of("fore_acuarela", 220, 400);
    DrawList f = drawn(*fore);
    auto drops = ops_of(f, DrawOpKind::Circle, {0.09f, 0.27f, 0.38f, 0.24f});
    const float drop_ends[] = {84.0f, 85.356f, 56.658f, 47.392f, 55.615f, 33.098f};
    ASSERT_EQ(drops.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(at(f, *drops[k], 0).x, 18.0f + 18.0f * static_cast<float>(k), 1e-3f);
        EXPECT_NEAR(at(f, *drops[k], 0).y, drop_ends[k], 2e-3f) << k;
    }
}

TEST(ProceduralLayerArtTest, WorkshopBenchesStandAtTheirShareOfTheSpan) {
    auto art = art_of("near_taller", 960, 400);
    DrawList l = drawn(*art);
    auto pots = ops_of(l, DrawOpKind::Rect, {0.08f, 0.06f, 0.12f, 0.42f});
    ASSERT_EQ(pots.size(), 3u);
    const float px[] = {134.4f, 499.2f, 806.4f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(at(l, *pots[k], 0).x, px[k] + 42.0f, 1e-3f);
        EXPECT_NEAR(at(l, *pots[k], 0).y, 368.0f, 1e-3f);
        EXPECT_NEAR(at(l, *pots[k], 2).x, px[k] + 56.0f, 1e-3f);
    }
}

TEST(ProceduralLayerArtTest, ConcaveShapesAreTriangulatedNotFanned) {
    // The walls above the first charcoal arch are concave: a fan from the right wall's first corner
    // would spill into the arch's opening. No triangle of either wall may lie in the opening.
    auto art = art_of("near_carboncillo", 960, 400);
    DrawList l = drawn(*art);
    auto walls = ops_of(l, DrawOpKind::Polygon, {0.15f, 0.13f, 0.11f, 0.56f});
    ASSERT_EQ(walls.size(), 6u);
    auto vertex = [&l](uint32_t i) { return Vec2{l.vertices[i].x, l.vertices[i].y}; };
    for (int w = 0; w < 2; ++w) {
        const DrawOp& wall = *walls[static_cast<size_t>(w)];
        size_t tris = 0;
        for (uint32_t idx = 0; idx + 2 < l.indices.size(); idx += 3) {
            const uint32_t a = l.indices[idx];
            if (a < wall.first_vertex || a >= wall.first_vertex + wall.vertex_count) continue;
            ++tris;
            // The opening: a half-ellipse on (160, 78), 153.6 px each side, crowned at y 16.
            const Vec2 c = (vertex(a) + vertex(l.indices[idx + 1]) + vertex(l.indices[idx + 2])) / 3.0f;
            const float dx = (c.x - 160.0f) / 153.6f, dy = (78.0f - c.y) / 62.0f;
            EXPECT_GT(dx * dx + dy * dy, 0.9f) << "wall " << w << ", triangle centre " << c.x << "," << c.y;
        }
        EXPECT_EQ(tris, 10u) << "wall " << w;  // twelve corners
    }
}

TEST(ProceduralLayerArtTest, TintAndHazeReachEveryColour) {
    EXPECT_EQ(ProceduralBrush::haze({0.2f, 0.4f, 0.6f, 0.8f}, Color::white(), {0.5f, 0.5f, 0.5f}, 0.0f),
              (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    Color hazed = ProceduralBrush::haze({0.2f, 0.4f, 0.6f, 0.8f}, {1, 0.5f, 1, 0.5f}, {1, 1, 1}, 0.5f);
    EXPECT_TRUE(hazed.is_equal_approx({0.6f, 0.6f, 0.8f, 0.4f}, 1e-5f)) << hazed.to_hex();

    for (const std::string& kind : KINDS) {
        auto plain = art_of(kind), misty = art_of(kind);
        misty->haze_color = {0.3f, 0.6f, 0.9f};
        misty->haze_amount = 1.0f;
        misty->tint_color = {1, 1, 1, 0.5f};
        DrawList a = drawn(*plain), b = drawn(*misty);
        ASSERT_EQ(a.ops.size(), b.ops.size()) << kind;
        for (size_t i = 0; i < a.ops.size(); ++i) {
            // With haze 1 every colour is the haze colour, each keeping its own (halved) alpha.
            EXPECT_TRUE(b.ops[i].color.is_equal_approx(misty->haze_color.with_alpha(0.5f * a.ops[i].color.a), 1e-5f))
                << kind << " op " << i;
        }
        for (size_t v = 0; v < b.vertices.size(); ++v) {
            Color c = unpack_color(b.vertices[v].color);
            EXPECT_NEAR(c.a, unpack_color(a.vertices[v].color).a * 0.5f, 1.0f / 255.0f) << kind << " vertex " << v;
        }
    }
}

TEST(ProceduralLayerArtTest, DrawnOnceAndKeptUntilAskedToRedraw) {
    SceneTree tree;
    auto r = Renderer::create_null();
    auto* art = tree.root()->add<ProceduralLayerArt>();
    paint_as(*art, "sky_taller");
    r->render(*tree.root(), Viewport{}, 0.0);
    EXPECT_EQ(r->stats().redrawn_items, 1);
    const size_t first = r->recorded().ops.size();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 3; ++i) {
        tree.step_frame(1.0 / 60.0);
        r->render(*tree.root(), Viewport{}, 0.0);
        EXPECT_EQ(r->stats().redrawn_items, 0);
    }
    // A new kind shows only once it is asked to redraw.
    paint_as(*art, "");
    r->render(*tree.root(), Viewport{}, 0.0);
    EXPECT_EQ(r->recorded().ops.size(), first);
    art->queue_redraw();
    r->render(*tree.root(), Viewport{}, 0.0);
    EXPECT_EQ(r->recorded().ops.size(), 0u);
}

}  // namespace
}  // namespace kelvo
