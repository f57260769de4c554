// The renderer with the recording backend: draw-list caching, ordering, batching and passes.

#include <gtest/gtest.h>

#include <climits>

#include "engine/render/overlay_cache.h"
#include "engine/render/render.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {
namespace {

// Layer indices and a z order for the cases; only their order matters to the renderer.
constexpr int LAYER_BACKGROUND = -20;
constexpr int LAYER_BACKDROP = -10;
constexpr int LAYER_HUD = 10;
constexpr int Z_PLAYER = 30;

class Painter : public Node2D {
public:
    Painter(std::string name, std::function<void(Canvas&)> fn) : Node2D(std::move(name)), fn_(std::move(fn)) {}
    void draw(Canvas& c) override {
        ++draws;
        fn_(c);
    }
    std::function<void(Canvas&)> fn_;
    int draws = 0;
};

Painter* rect_painter(Node* parent, std::string name, Color color = Color::white()) {
    return parent->add<Painter>(std::move(name), [color](Canvas& c) { c.draw_rect({0, 0, 10, 10}, color); });
}

class RendererTest : public ::testing::Test {
protected:
    void frame() { renderer->render_frame(tree, Viewport{}); }
    const FrameData& rec() const { return renderer->recorded(); }
    std::vector<std::string> drawn_names(size_t pass) const {
        std::vector<std::string> names;
        for (auto& op : rec().ops)
            if (op.pass == pass) names.push_back(op.item_name);
        return names;
    }
    const RecordedOp* op_of(const std::string& item) const {
        for (auto& op : rec().ops)
            if (op.item_name == item) return &op;
        return nullptr;
    }
    // Index of the logical-canvas pass (after any render targets).
    size_t canvas_pass() const {
        for (size_t i = 0; i < rec().passes.size(); ++i)
            if (rec().passes[i].kind == FramePass::Kind::Canvas) return i;
        return 0;
    }
    SceneTree tree;
    std::unique_ptr<Renderer> renderer = Renderer::create_null();
};

TEST_F(RendererTest, DrawListIsKeptUntilRedrawIsAsked) {
    auto* p = rect_painter(tree.root(), "Caja");
    frame();
    frame();
    EXPECT_EQ(p->draws, 1);
    p->set_position({50, 20});  // moving is not redrawing
    frame();
    EXPECT_EQ(p->draws, 1);
    EXPECT_EQ(op_of("Caja")->bounds, (Rect2{50, 20, 10, 10}));
    p->queue_redraw();
    frame();
    EXPECT_EQ(p->draws, 2);
    EXPECT_EQ(renderer->stats().redrawn_items, 1);
}

TEST_F(RendererTest, LayersByIndexThenZThenTreeOrder) {
    auto* hud = tree.root()->add<CanvasLayer>("Hud", LAYER_HUD);
    rect_painter(hud, "Marcador");
    auto* back = tree.root()->add<CanvasLayer>("Fondo", LAYER_BACKGROUND);
    rect_painter(back, "Cielo");
    auto* a = rect_painter(tree.root(), "A");
    auto* b = rect_painter(tree.root(), "B");
    rect_painter(tree.root(), "C");
    a->set_z_index(Z_PLAYER);
    b->set_z_index(Z_PLAYER);
    auto* child = rect_painter(a, "Detras");  // relative z: sits at A's z
    child->set_show_behind_parent(true);
    frame();
    EXPECT_EQ(drawn_names(canvas_pass()), (std::vector<std::string>{"Cielo", "C", "Detras", "A", "B", "Marcador"}));
}

TEST_F(RendererTest, ModulateIsInheritedAndHiddenOrSuspendedItemsAreSkipped) {
    auto* parent = rect_painter(tree.root(), "Padre");
    parent->set_modulate(Color{1, 0.5f, 1, 1});
    auto* child = rect_painter(parent, "Hijo", Color{0.5f, 1, 1, 1});
    child->set_self_modulate(Color{1, 1, 1, 0.5f});
    auto* hidden = rect_painter(tree.root(), "Oculto");
    rect_painter(hidden, "HijoOculto");
    hidden->hide();
    rect_painter(tree.root(), "Suspendido")->set_suspended(true);
    auto* layer = tree.root()->add<CanvasLayer>("Capa", 3);
    layer->set_visible(false);
    rect_painter(layer, "EnCapaOculta");
    frame();
    EXPECT_EQ(drawn_names(canvas_pass()), (std::vector<std::string>{"Padre", "Hijo"}));
    EXPECT_TRUE(op_of("Hijo")->color.is_equal_approx(Color{0.5f, 0.5f, 1, 0.5f}));
    ASSERT_FALSE(rec().vertices.empty());
}

TEST_F(RendererTest, ThousandsOfSpritesOfOneTextureAreOneDrawCall) {
    auto tex = Texture::filled(8, 8, Color::white(), "atlas");
    for (int i = 0; i < 2000; ++i) {
        // Distinct names: the tree renames clashing siblings, which is slow by the thousand.
        auto* s = tree.root()->add<Sprite2D>("S" + std::to_string(i), tex);
        s->set_position({static_cast<float>(i % 640), static_cast<float>(i % 360)});
        if (i % 10 == 0) rect_painter(tree.root(), "R" + std::to_string(i));
    }
    frame();
    const FramePass& canvas = rec().passes[canvas_pass()];
    EXPECT_EQ(canvas.batch_count, 1u);
    EXPECT_EQ(renderer->stats().draw_calls, 2);  // the canvas, then the stretch to the window
}

TEST_F(RendererTest, LongPlainRunsKeepToThemselvesShortOnesMix) {
    auto tex = Texture::filled(8, 8, Color::white(), "atlas");
    for (int i = 0; i < 200; ++i) tree.root()->add<Sprite2D>("S" + std::to_string(i), tex);
    rect_painter(tree.root(), "Caja");
    tree.root()->add<Sprite2D>("Tras", tex);
    frame();
    const FramePass& canvas = rec().passes[canvas_pass()];
    ASSERT_EQ(canvas.batch_count, 2u);
    const FrameBatch* b = &rec().batches[canvas.first_batch];
    EXPECT_EQ(b[0].modes, mode_bit(VertexMode::Textured));
    EXPECT_EQ(b[0].index_count, 200u * 6u);
    EXPECT_EQ(b[1].modes, mode_bit(VertexMode::Textured) | mode_bit(VertexMode::Solid));
    EXPECT_EQ(b[1].texture, tex.get());
}

// A picture over much of the screen keeps the cut-down shader: the small shapes drawn after it,
// or before it, get a batch of their own instead of making it mixed.
TEST_F(RendererTest, ABigPlainPictureStaysPlainBesideSmallShapes) {
    auto tex = Texture::filled(8, 8, Color::white(), "cielo");
    rect_painter(tree.root(), "Antes");
    tree.root()->add<Painter>("Cielo", [tex](Canvas& c) { c.draw_texture_rect(tex, {0, 0, 640, 360}); });
    rect_painter(tree.root(), "Después");
    frame();
    const FramePass& canvas = rec().passes[canvas_pass()];
    ASSERT_EQ(canvas.batch_count, 3u);
    EXPECT_EQ(rec().batches[canvas.first_batch + 1].modes, mode_bit(VertexMode::Textured));
}

TEST_F(RendererTest, TextureBlendAndMaterialChangesSplitBatches) {
    auto a = Texture::filled(8, 8, Color::white(), "a");
    auto b = Texture::filled(8, 8, Color::white(), "b");
    auto mat = std::make_shared<ShaderMaterial>(Shader::from_source("m", "void main() { frag_color = v_color; }"));
    tree.root()->add<Sprite2D>("1", a);
    tree.root()->add<Sprite2D>("2", b);
    tree.root()->add<Sprite2D>("3", b)->set_blend_mode(BlendMode::Add);
    tree.root()->add<Sprite2D>("4", b)->set_material(mat);
    tree.root()->add<Sprite2D>("5", b)->set_material(mat);
    frame();
    const FramePass& canvas = rec().passes[canvas_pass()];
    ASSERT_EQ(canvas.batch_count, 4u);
    const FrameBatch* batches = &rec().batches[canvas.first_batch];
    EXPECT_EQ(batches[0].texture, a.get());
    EXPECT_EQ(batches[2].blend, BlendMode::Add);
    EXPECT_EQ(batches[3].material, mat.get());
    EXPECT_EQ(batches[3].index_count, 12u);
}

TEST_F(RendererTest, ClipRectsBecomeScissorsInPassPixels) {
    auto* p = tree.root()->add<Painter>("Recorte", [](Canvas& c) {
        c.push_clip({0, 0, 20, 10});
        c.draw_rect({0, 0, 100, 100}, Color::white());
        c.pop_clip();
    });
    p->set_position({100, 50});
    p->set_scale({2, 2});
    frame();
    const FrameBatch& b = rec().batches[rec().passes[canvas_pass()].first_batch];
    ASSERT_TRUE(b.clipped);
    EXPECT_EQ(b.clip, (ClipRect{100, 50, 40, 20}));
}

TEST_F(RendererTest, RenderTargetsDrawTheirSubtreeInTheirOwnPassFirst) {
    auto* outer = tree.root()->add<RenderTarget>("Exterior", 320, 180, 0.5f);
    rect_painter(outer, "Mundo");
    auto* inner = outer->add<RenderTarget>("Interior", 16, 16);
    inner->set_update_mode(RenderTarget::UpdateMode::Once);
    rect_painter(inner, "Horneado");
    tree.root()->add<Sprite2D>("Vista", outer->texture());
    frame();
    ASSERT_EQ(rec().passes.size(), 4u);  // inner, outer, canvas, window
    EXPECT_EQ(rec().passes[0].name, "Interior");
    EXPECT_EQ(rec().passes[1].name, "Exterior");
    EXPECT_EQ(rec().passes[1].pixel_width, 160);
    EXPECT_EQ(drawn_names(0), std::vector<std::string>{"Horneado"});
    EXPECT_EQ(drawn_names(1), std::vector<std::string>{"Mundo"});
    EXPECT_EQ(drawn_names(2), std::vector<std::string>{"Vista"});
    frame();  // the bake is not drawn again
    EXPECT_EQ(rec().passes.size(), 3u);
    inner->request_update();
    frame();
    EXPECT_EQ(rec().passes.size(), 4u);
    outer->set_size(64, 32);
    frame();
    EXPECT_EQ(outer->texture()->size(), Vec2(64, 32));
    EXPECT_EQ(rec().passes[0].pixel_width, 32);
}

// A target drawn ahead is drawn on time the first frame (nothing would show it otherwise), then
// after the window every frame, for the next one; the others keep their place before the canvas.
TEST_F(RendererTest, ATargetDrawnAheadComesAfterTheWindowOnceItHoldsAPicture) {
    auto* flow = tree.root()->add<RenderTarget>("Flujo", 32, 32);
    flow->set_drawn_ahead(true);
    rect_painter(flow, "Pintura");
    auto* post = tree.root()->add<RenderTarget>("Filtro", 32, 32);
    rect_painter(post, "Mundo");
    tree.root()->add<Sprite2D>("Vista", flow->texture());
    auto names = [this] {
        std::vector<std::string> out;
        for (const FramePass& p : rec().passes) out.push_back(p.name);
        return out;
    };
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"Flujo", "Filtro", "canvas", "window"}));
    for (int i = 0; i < 2; ++i) {
        frame();
        EXPECT_EQ(names(), (std::vector<std::string>{"Filtro", "canvas", "window", "Flujo"}));
        EXPECT_EQ(drawn_names(3), std::vector<std::string>{"Pintura"});
        EXPECT_EQ(drawn_names(1), std::vector<std::string>{"Vista"});
    }
    // Drawn only when asked, it is drawn ahead all the same.
    flow->set_update_mode(RenderTarget::UpdateMode::Once);
    frame();
    EXPECT_EQ(names().back(), "Flujo");
    frame();
    EXPECT_EQ(names(), (std::vector<std::string>{"Filtro", "canvas", "window"}));
}

TEST_F(RendererTest, FixedPixelSizeStretchesTheLogicalCanvasUntilAScaleIsSet) {
    auto* target = tree.root()->add<RenderTarget>("Filtro", 640, 360, 0.5f);
    rect_painter(target, "Mundo");
    // 427 x 240 is no whole scale of 640 x 360: the pixel size is taken as given.
    target->set_pixel_size(427, 240);
    frame();
    ASSERT_GE(rec().passes.size(), 1u);
    EXPECT_EQ(rec().passes[0].pixel_width, 427);
    EXPECT_EQ(rec().passes[0].pixel_height, 240);
    EXPECT_EQ(rec().passes[0].logical_size, Vec2(640, 360));
    target->set_size(320, 180);  // a new logical size keeps the fixed pixels
    EXPECT_EQ(target->pixel_width(), 427);
    target->set_pixel_size(0, -3);
    EXPECT_EQ(target->pixel_width(), 1);
    EXPECT_EQ(target->pixel_height(), 1);
    target->set_render_scale(1.0f);
    EXPECT_EQ(target->pixel_width(), 320);
    EXPECT_EQ(target->pixel_height(), 180);
}

TEST_F(RendererTest, WorldLayerGoesThroughTheCameraOtherLayersDoNot) {
    auto* cam = tree.root()->add<Camera2D>();
    cam->set_position({1000, 500});
    cam->set_zoom(2.0f);
    auto* world = rect_painter(tree.root(), "Mundo");
    world->set_position({1000, 500});
    auto* hud = tree.root()->add<CanvasLayer>("Hud", LAYER_HUD);
    rect_painter(hud, "Marcador");
    auto* backdrop = tree.root()->add<CanvasLayer>("Telon", LAYER_BACKDROP);
    backdrop->set_follows_camera(true);
    rect_painter(backdrop, "Telon")->set_position({1000, 500});
    tree.step_frame(1.0 / 60.0);
    frame();
    EXPECT_EQ(op_of("Mundo")->bounds, (Rect2{320, 180, 20, 20}));
    EXPECT_EQ(op_of("Marcador")->bounds, (Rect2{0, 0, 10, 10}));
    EXPECT_EQ(op_of("Telon")->bounds, (Rect2{320, 180, 20, 20}));
}

TEST_F(RendererTest, ParallaxRepeatsAndMirrorsCopiesAsTheCameraScrolls) {
    auto* cam = tree.root()->add<Camera2D>();
    auto* sky = tree.root()->add<ParallaxLayer>("Cielo", LAYER_BACKGROUND);
    sky->set_scroll_factor({0.5f, 0.0f});
    sky->set_repeat(400, 3);
    sky->set_mirroring(true);
    sky->add<Painter>("Nube", [](Canvas& c) { c.draw_rect({0, 0, 100, 10}, Color::white()); });
    struct Case {
        float camera_x;
        std::vector<float> lefts;  // left edge of each copy on screen
    };
    // The layer scrolls by half the view's motion from the origin; copies start with the one under
    // the screen's left edge, and odd copies are mirrored, so their rectangle sits at the far end of
    // their period.
    std::vector<Case> cases = {
        {320, {0, 700, 800}},      // view at the origin, left edge at layer x 0: copies 0, 1 (mirrored), 2
        {1120, {300, 400, 1100}},  // left edge at 400: copies 1 (mirrored), 2, 3 (mirrored)
        {-480, {300, 400, 1100}},  // left edge at -400: copies -1 (mirrored), 0, 1 (mirrored)
    };
    for (const auto& c : cases) {
        cam->set_position({c.camera_x, 180});
        cam->reset_smoothing();
        frame();
        std::vector<float> lefts;
        for (auto& op : rec().ops)
            if (op.item_name == "Nube") lefts.push_back(op.bounds.left());
        EXPECT_EQ(lefts, c.lefts) << "camera x " << c.camera_x;
    }
}

// A backdrop layer must fill the view wherever the camera goes: a single copy still wraps, as many
// copies as the view needs are drawn, and in a tall room the layer stops moving down before the
// bottom of its art comes into view (and up before its top does).
TEST_F(RendererTest, ParallaxCopiesSpanTheViewAndKeepItInsideTheArtsRows) {
    auto* cam = tree.root()->add<Camera2D>();
    auto* layer = tree.root()->add<ParallaxLayer>("Fondo", LAYER_BACKGROUND);
    layer->set_scroll_factor({0.5f, 0.25f});
    layer->set_repeat(250, 1);
    layer->set_vertical_span(-20, 400);
    layer->add<Painter>("Lienzo", [](Canvas& c) { c.draw_rect({0, -20, 250, 420}, Color::white()); });
    struct Case {
        Vec2 view;   // the view's top-left corner in the world
        int copies;  // copies drawn
        float left;  // left edge of the first copy on screen
        float top;   // top of the art on screen
    };
    std::vector<Case> cases = {
        {{0, 0}, 4, 0, -20},        // at the origin the art sits where it was placed
        {{3000, 0}, 4, 0, -20},     // far right: layer x 1500 is where a copy starts
        {{3100, 0}, 4, -50, -20},   // between copies: the one under the left edge comes first
        {{-700, 0}, 4, -150, -20},  // left of the origin
        {{0, -40}, 4, 0, -10},      // a shake above the top: the art follows, its top still above the view's
        {{0, -400}, 4, 0, 0},       // far above: the art's top stays at the view's top
        {{0, 120}, 4, 0, -50},      // a little down: the art follows a quarter of the motion
        {{0, 2000}, 4, 0, -60},     // bottom of a tall room: the art's bottom stays at the view's
    };
    for (const auto& c : cases) {
        cam->set_position(c.view + Vec2{320, 180});
        cam->reset_smoothing();
        frame();
        std::vector<Rect2> copies;
        for (auto& op : rec().ops)
            if (op.item_name == "Lienzo") copies.push_back(op.bounds);
        ASSERT_EQ(static_cast<int>(copies.size()), c.copies) << "view " << c.view.x << ", " << c.view.y;
        EXPECT_FLOAT_EQ(copies.front().left(), c.left) << "view " << c.view.x << ", " << c.view.y;
        EXPECT_FLOAT_EQ(copies.front().top(), c.top) << "view " << c.view.x << ", " << c.view.y;
        Rect2 covered = copies.front();
        for (const Rect2& r : copies) covered = covered.merge(r);
        EXPECT_LE(covered.left(), 0.0f);
        EXPECT_GE(covered.right(), 640.0f);
        EXPECT_LE(covered.top(), 0.0f);
        EXPECT_GE(covered.bottom(), 360.0f);
    }
}

// A layer behind another's opaque rows is drawn only in the rows of the view they leave, wherever
// the cover's parallax has carried them; a cover that does not lie over it changes nothing.
TEST_F(RendererTest, ALayerIsDrawnOnlyWhereTheLayerOverItLeavesItInSight) {
    auto* cam = tree.root()->add<Camera2D>();
    auto* sky = tree.root()->add<ParallaxLayer>("Cielo", LAYER_BACKGROUND);
    sky->set_scroll_factor({0.1f, 0.1f});
    sky->add<Painter>("Nubes", [](Canvas& c) { c.draw_rect({-100, -100, 1000, 600}, Color::white()); });
    auto* middle = tree.root()->add<ParallaxLayer>("Medio", LAYER_BACKDROP);
    middle->set_scroll_factor({0.0f, 0.5f});
    middle->add<Painter>("Colinas", [](Canvas& c) { c.draw_rect({0, 100, 640, 400}, Color::white()); });
    // Opaque from its row 100.5 to 500.
    sky->set_covered_by(middle, 100.5f, 500.0f);
    renderer->set_timing(true);
    struct Case {
        const char* what;
        float view_y;  // the view's top in the world
        bool drawn;
        ClipRect rows;  // the canvas rows left to the sky; all zeros: not clipped
    };
    for (const Case& c :
         {Case{"the hills' top in the view: the sky above it, its half-hidden row kept", 0.0f, true, {0, 0, 640, 101}},
          Case{"the hills fill the view", 240.0f, false, {}},
          Case{"the hills' foot in the view: the sky below it", 300.0f, true, {0, 350, 640, 10}},
          Case{"high up the hills are all below the view", -800.0f, true, {}}}) {
        cam->set_position(Vec2{320.0f, c.view_y + 180.0f});
        cam->reset_smoothing();
        frame();
        ASSERT_EQ(op_of("Nubes") != nullptr, c.drawn) << c.what;
        if (!c.drawn) continue;
        const FrameBatch& sky_batch = rec().batches.front();
        EXPECT_EQ(sky_batch.clipped, c.rows.height > 0) << c.what;
        if (sky_batch.clipped) EXPECT_EQ(sky_batch.clip, c.rows) << c.what;
    }
    // Hidden behind the sky instead of over it, or out of sight, the hills hide nothing.
    cam->set_position(Vec2{320.0f, 180.0f});
    cam->reset_smoothing();
    middle->set_layer(LAYER_BACKGROUND - 1);
    frame();
    EXPECT_FALSE(rec().batches.back().clipped);
    middle->set_layer(LAYER_BACKDROP);
    middle->set_visible(false);
    frame();
    EXPECT_FALSE(rec().batches.front().clipped);
    middle->set_visible(true);
    frame();
    const double covered = renderer->stats().pixels;
    sky->set_covered_by(nullptr, 0.0f, 0.0f);
    frame();
    // The sky's rows under the hills are not counted as filled either.
    EXPECT_NEAR(renderer->stats().pixels - covered, 640.0 * (360 - 101), 0.5);
}

// What lies off the pass is not drawn: a room's worth of squares keeps only those on screen (one
// half over the right edge included), and a drawing wholly off screen gives no draw call at all.
TEST_F(RendererTest, WhatLiesOffThePassIsNotDrawn) {
    tree.root()->add<Painter>("Sala", [](Canvas& c) {
        for (int i = 0; i < 100; ++i) c.draw_rect({-1200.0f + 24.0f * static_cast<float>(i), 100, 20, 20}, Color::white());
    });
    tree.root()->add<Painter>("Lejos", [](Canvas& c) { c.draw_rect({2000, 100, 20, 20}, Color{1, 0, 0}); });
    frame();
    const FramePass& pass = rec().passes[canvas_pass()];
    uint32_t indices = 0;
    for (size_t i = pass.first_batch; i < pass.first_batch + pass.batch_count; ++i) {
        const FrameBatch& b = rec().batches[i];
        indices += b.index_count;
        for (uint32_t k = b.first_index; k < b.first_index + b.index_count; k += 3) {
            float right = -1e9f, left = 1e9f;
            for (uint32_t j = 0; j < 3; ++j) {
                right = std::max(right, rec().vertices[rec().indices[k + j]].x);
                left = std::min(left, rec().vertices[rec().indices[k + j]].x);
            }
            EXPECT_GT(right, 0.0f);
            EXPECT_LT(left, 640.0f);
        }
    }
    // The squares from x 0 to the one at 624, two triangles each.
    EXPECT_EQ(indices, 27u * 6u);
    EXPECT_EQ(pass.batch_count, 1u);
}

// A long list of many calls (a room's grass, its shading) places only the calls that show, each
// triangle still on its own corners, wherever the list is moved.
TEST_F(RendererTest, ALongListPlacesOnlyTheCallsThatShow) {
    const std::shared_ptr<Texture> pics[2] = {Texture::filled(1, 1, Color::white(), "a"),
                                              Texture::filled(1, 1, Color{1, 0, 0}, "b")};
    auto* room = tree.root()->add<Painter>("Sala", [&pics](Canvas& c) {
        // Squares 24 px apart, the picture changing every square: a call each.
        for (int i = 0; i < 100; ++i) c.draw_texture_rect(pics[i % 2], {-1200.0f + 24.0f * static_cast<float>(i), 100, 20, 20});
    });
    for (float shift : {0.0f, 611.0f, -900.5f}) {
        SCOPED_TRACE(shift);
        room->set_position({shift, 0});
        frame();
        // Every triangle lies on one square, where the square is moved to.
        int shown = 0;
        for (const FrameBatch& b : rec().batches)
            for (uint32_t k = b.first_index; k < b.first_index + b.index_count; k += 3) {
                const Vertex& first = rec().vertices[rec().indices[k]];
                const float square = std::floor((first.x - shift + 1200.0f + 2.0f) / 24.0f);
                for (uint32_t j = 0; j < 3; ++j) {
                    const Vertex& v = rec().vertices[rec().indices[k + j]];
                    const float left = shift - 1200.0f + 24.0f * square;
                    EXPECT_TRUE(std::abs(v.x - left) < 1e-3f || std::abs(v.x - left - 20.0f) < 1e-3f) << v.x;
                    EXPECT_TRUE(std::abs(v.y - 100.0f) < 1e-3f || std::abs(v.y - 120.0f) < 1e-3f) << v.y;
                    EXPECT_EQ(b.texture, pics[static_cast<int>(square) % 2].get());
                }
                ++shown;
            }
        // The squares on screen, two triangles each, and only their corners in the stream.
        int on_screen = 0;
        for (int i = 0; i < 100; ++i) {
            const float x = shift - 1200.0f + 24.0f * static_cast<float>(i);
            on_screen += x + 20.0f > 0.0f && x < 640.0f;
        }
        EXPECT_EQ(shown, 2 * on_screen);
        EXPECT_EQ(rec().vertices.size(), 4u * static_cast<size_t>(on_screen));
    }
}

// An outlined sprite's ink is one grown quad through the outline shader, not eight stamps of it;
// the rest of the item's drawing (a triangle of another picture beside it) is still stamped.
TEST_F(RendererTest, AnOutlinedSpriteIsInkedInOnePassTheRestByStamps) {
    auto tex = Texture::filled(8, 8, Color::white(), "blanco");
    auto other = Texture::filled(8, 8, Color::white(), "otro");
    for (const bool with_triangle : {false, true}) {
        SCOPED_TRACE(with_triangle ? "a sprite beside a triangle" : "a sprite alone");
        SceneTree t;
        auto* p = t.root()->add<Painter>("Tinta", [tex, other, with_triangle](Canvas& cv) {
            cv.draw_texture_rect(tex, {100, 100, 16, 16});
            if (!with_triangle) return;
            const Vec2 points[3] = {{200, 100}, {210, 100}, {200, 110}};
            const Vec2 uvs[3] = {{0, 0}, {1, 0}, {0, 1}};
            cv.draw_textured_polygon(other, points, uvs);
        });
        p->set_outline(Color::black(), 2.0f);
        renderer->render_frame(t, Viewport{});
        int one_pass = 0;
        uint32_t stamped = 0;
        for (const FrameBatch& b : rec().batches) {
            if (b.material && b.material->shader() && b.material->shader()->name() == "outline") {
                ++one_pass;
                EXPECT_EQ(b.index_count, 6u);
                EXPECT_EQ(b.texture, tex.get());
                // The sprite's 16 px grown by the width on each side.
                float lo = 1e9f, hi = -1e9f;
                for (uint32_t k = 0; k < 6; ++k) {
                    lo = std::min(lo, rec().vertices[rec().indices[b.first_index + k]].x);
                    hi = std::max(hi, rec().vertices[rec().indices[b.first_index + k]].x);
                }
                EXPECT_FLOAT_EQ(lo, 98.0f);
                EXPECT_FLOAT_EQ(hi, 118.0f);
            }
            if (b.modes & mode_bit(VertexMode::Silhouette)) {
                EXPECT_EQ(b.texture, other.get());
                stamped += b.index_count;
            }
        }
        EXPECT_EQ(one_pass, 1);
        // Eight stamps of the triangle.
        EXPECT_EQ(stamped, with_triangle ? 8u * 3u : 0u);
    }
}

// An opaque ink around plain shapes (a plank's board and ropes, a lantern, a turned board) is laid
// once per shape, grown, where eight stamps of the whole drawing cost eight times its triangles; a
// translucent ink, or a translucent shape, is still stamped, since its stamps darken where they
// overlap.
TEST_F(RendererTest, AnOpaqueInkIsLaidOnceAroundPlainShapesATranslucentOneIsStamped) {
    struct Case {
        const char* what;
        float ink_alpha, shape_alpha;
        bool stamped;
    };
    const Case cases[] = {
        {"an opaque ink", 1.0f, 1.0f, false},
        {"a translucent ink", 0.5f, 1.0f, true},
        {"an opaque ink around translucent shapes", 1.0f, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneTree t;
        const Color fill = Color{0.6f, 0.4f, 0.2f, c.shape_alpha};
        auto* p = t.root()->add<Painter>("Tabla", [fill](Canvas& cv) {
            cv.draw_rect({100, 100, 16, 6}, fill);
            cv.draw_line({101, 100}, {101, 116}, fill, 1.0f);
            cv.draw_circle({108, 110}, 3.0f, fill, 8);
            cv.draw_polygon(std::vector<Vec2>{{120, 100}, {136, 104}, {128, 116}}, std::vector<Color>{fill});
        });
        const Color ink = Color{0.05f, 0.04f, 0.16f, c.ink_alpha};
        p->set_outline(ink, 1.5f);
        renderer->render_frame(t, Viewport{});
        const uint32_t ink_rgb = pack_color(ink) & 0xffffffu;
        uint32_t own = 0, inked = 0;
        for (const FrameBatch& b : rec().batches)
            for (uint32_t k = 0; k < b.index_count; k += 3) {
                const uint32_t colour = rec().vertices[rec().indices[b.first_index + k]].color;
                ((colour & 0xffffffu) == ink_rgb ? inked : own) += 1;
            }
        ASSERT_GT(own, 0u);
        if (c.stamped) {
            EXPECT_EQ(inked, 8u * own);
        } else {
            // About a copy of each shape, its corners cut: under half of what its stamps would take.
            EXPECT_GT(inked, own);
            EXPECT_LT(inked, 4u * own);
        }
    }
}

// The stamps place only the vertices of what they stamp: a translucent dot beside opaque boards
// costs eight more copies of the dot, not of the boards.
TEST_F(RendererTest, TheStampsPlaceOnlyTheVerticesTheyInk) {
    auto vertices_of = [](bool dot, bool outlined) {
        SceneTree t;
        auto r = Renderer::create_null();
        auto* p = t.root()->add<Painter>("Tablas", [dot](Canvas& c) {
            for (int i = 0; i < 20; ++i)
                c.draw_rect({10.0f + 20.0f * static_cast<float>(i), 100, 16, 6}, Color{0.6f, 0.4f, 0.2f, 1});
            if (dot) c.draw_circle({300, 80}, 3.0f, Color{1, 1, 1, 0.5f}, 8);
        });
        if (outlined) p->set_outline(Color{0.05f, 0.04f, 0.16f, 1}, 1.5f);
        r->render_frame(t, Viewport{});
        return r->recorded().vertices.size();
    };
    const size_t dot = vertices_of(true, false) - vertices_of(false, false);
    ASSERT_GT(dot, 0u);
    EXPECT_EQ(vertices_of(true, true) - vertices_of(false, true), 9u * dot);
}

TEST_F(RendererTest, TextIsRecordedWithItsString) {
    tree.root()->add<Painter>("Titulo", [](Canvas& c) {
        c.draw_text({10, 10}, "Plataformas pintadas al óleo", TextStyle{.size = 20, .outline_width = 2, .shadow = true});
    });
    frame();
    const RecordedOp* op = op_of("Titulo");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->kind, DrawOpKind::Text);
    EXPECT_EQ(op->text, "Plataformas pintadas al óleo");
    EXPECT_GT(op->bounds.size.x, 200.0f);
    EXPECT_LT(op->bounds.size.x, 330.0f);
    EXPECT_EQ(rec().passes[canvas_pass()].batch_count, 1u);  // shadow, outline and fill share the atlas
}

TEST_F(RendererTest, SpriteRegionFlipAndTextureSwap) {
    auto a = Texture::filled(32, 16, Color::white(), "a");
    auto* s = tree.root()->add<Sprite2D>("Heroe", a);
    s->set_position({100, 100});
    s->set_region({0, 0, 16, 16});
    s->set_offset({0, -8});
    frame();
    EXPECT_EQ(op_of("Heroe")->bounds, (Rect2{92, 84, 16, 16}));
    s->set_texture(Texture::filled(8, 8, Color::white(), "b"));
    s->clear_region();
    frame();
    EXPECT_EQ(op_of("Heroe")->texture, "b");
    EXPECT_EQ(op_of("Heroe")->bounds, (Rect2{96, 88, 8, 8}));
}

TEST(Texture, UpdatingFromAPictureKeepsTheTextureFormat) {
    Image picture(2, 1);
    picture.set_pixel(0, 0, Color::from_rgba8(255, 0, 0, 40));
    picture.set_pixel(1, 0, Color::from_rgba8(0, 0, 255, 200));
    // A one-byte texture takes the picture's coverage; a colour one takes every byte.
    Texture coverage(4, 4, TextureFormat::R8, {}, "cobertura");
    coverage.update(picture);
    EXPECT_EQ(coverage.width(), 2);
    EXPECT_EQ(coverage.pixels(), (std::vector<uint8_t>{40, 200}));
    Texture colour(2, 1, TextureFormat::Rgba8, {}, "color");
    const uint32_t before = colour.version();
    colour.update(picture);
    EXPECT_EQ(colour.pixels(), picture.bytes());
    EXPECT_GT(colour.version(), before);
}

// A window twice the logical size: the interface is drawn over it at its own resolution, so its
// scissors are in window pixels, while the world stays in the 640x360 canvas that is scaled up.
TEST_F(RendererTest, InterfaceLayersDrawOverTheWindowAtItsResolution) {
    renderer->set_interface_layer(100);
    rect_painter(tree.root(), "Mundo");
    auto* hud = tree.root()->add<CanvasLayer>("Hud", 100);
    hud->add<Painter>("Marcador", [](Canvas& c) {
        c.push_clip({10, 5, 20, 10});
        c.draw_rect({0, 0, 100, 100}, Color::white());
        c.pop_clip();
    });
    tree.root()->add<CanvasLayer>("Fondo", 99)->add<Painter>("Niebla", [](Canvas& c) {
        c.draw_rect({0, 0, 5, 5}, Color::white());
    });
    Viewport vp;
    vp.width = vp.window_width = 1280;
    vp.height = vp.window_height = 720;
    vp.scale = 2.0f;
    renderer->render_frame(tree, vp);
    ASSERT_EQ(rec().passes.size(), 2u);
    const FramePass& window = rec().passes[1];
    EXPECT_EQ(window.kind, FramePass::Kind::Window);
    EXPECT_EQ(window.scale_up, renderer->canvas_texture().get());
    EXPECT_EQ(window.logical_size, Vec2(640, 360));
    EXPECT_EQ(drawn_names(0), (std::vector<std::string>{"Mundo", "Niebla"}));
    EXPECT_EQ(drawn_names(1), std::vector<std::string>{"Marcador"});
    const FrameBatch& b = rec().batches[window.first_batch];
    EXPECT_EQ(b.stage, FrameStage::Overlays);
    EXPECT_EQ(b.clip, (ClipRect{20, 10, 40, 20}));
    // Without an interface index every layer stays in the canvas, as tests and tools expect.
    renderer->set_interface_layer(INT_MAX);
    renderer->render_frame(tree, vp);
    EXPECT_EQ(drawn_names(0), (std::vector<std::string>{"Mundo", "Niebla", "Marcador"}));
}

// The 640x360 picture reaches the window as whole pixels at a whole factor and filtered between
// them, where blocks of uneven size would shimmer; a letterboxed area counts by its own size.
TEST_F(RendererTest, TheScaleUpKeepsWholePixelsOnlyAtAWholeFactor) {
    struct Case {
        int width, height;
        TextureFilter filter;
    };
    const Case cases[] = {
        {640, 360, TextureFilter::Nearest},   {1280, 720, TextureFilter::Nearest}, {1920, 1080, TextureFilter::Nearest},
        {960, 540, TextureFilter::Linear},    {1366, 768, TextureFilter::Linear},  {1280, 1080, TextureFilter::Linear},
        {2560, 1440, TextureFilter::Nearest},
    };
    rect_painter(tree.root(), "Mundo");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Viewport vp;
        vp.width = c.width;
        vp.height = c.height;
        vp.window_width = c.width + 100;  // bars beside the picture do not change its factor
        vp.window_height = c.height;
        vp.x = 50;
        renderer->render_frame(tree, vp);
        const FramePass& window = rec().passes.back();
        ASSERT_EQ(window.kind, FramePass::Kind::Window);
        EXPECT_EQ(window.scale_up_filter, c.filter);
    }
}

// A canvas that would only copy one opaque target whole is left out; so is one that copies it and
// draws a little over it, whose drawing goes into the target instead. A target that can show
// through, a quad that misses a corner, or drawing over it that reads the target keeps the canvas.
TEST_F(RendererTest, ACanvasThatOnlyCopiesAnOpaqueTargetIsSkipped) {
    enum class Extra { None, Plain, ReadsTarget, PlainOverHalfPixels };
    struct Case {
        const char* what;
        bool opaque;
        Rect2 rect;
        Extra extra;
        bool skipped;
    };
    const Case cases[] = {
        {"the whole screen of an opaque target", true, {0, 0, 640, 360}, Extra::None, true},
        {"a target cleared transparent", false, {0, 0, 640, 360}, Extra::None, false},
        {"a quad short of the edge", true, {0, 0, 600, 360}, Extra::None, false},
        {"something else drawn over it", true, {0, 0, 640, 360}, Extra::Plain, true},
        {"something over it that shows the target again", true, {0, 0, 640, 360}, Extra::ReadsTarget, false},
        {"something over a target cleared transparent", false, {0, 0, 640, 360}, Extra::Plain, false},
        // It would land on other pixels there (a post-process drawn at a lower render scale).
        {"something over a target of half the canvas's pixels", true, {0, 0, 640, 360}, Extra::PlainOverHalfPixels, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneTree t;
        auto* target = t.root()->add<RenderTarget>("Filtro", 640, 360);
        if (c.extra == Extra::PlainOverHalfPixels) target->set_pixel_size(320, 180);
        target->set_clear(c.opaque ? RenderTarget::ClearMode::Color : RenderTarget::ClearMode::Transparent, Color::black());
        rect_painter(target, "Mundo");
        auto tex = target->texture();
        const Rect2 r = c.rect;
        t.root()->add<Painter>("Pantalla", [tex, r](Canvas& cv) { cv.draw_texture_rect(tex, r); });
        if (c.extra == Extra::Plain || c.extra == Extra::PlainOverHalfPixels) rect_painter(t.root(), "Encima");
        if (c.extra == Extra::ReadsTarget)
            t.root()->add<Painter>("Espejo", [tex](Canvas& cv) { cv.draw_texture_rect(tex, {10, 10, 64, 36}); });
        renderer->render_frame(t, Viewport{});
        const FramePass& window = rec().passes.back();
        EXPECT_EQ(window.scale_up == tex.get(), c.skipped);
        EXPECT_EQ(rec().passes.size(), c.skipped ? 2u : 3u);
        if (c.skipped) {
            // The target's pass draws what the canvas drew over the copy, after its own picture,
            // and the interface's batches still start where the window's pass says.
            const FramePass& into = rec().passes.front();
            EXPECT_EQ(into.batch_count, c.extra == Extra::None ? size_t{1} : size_t{2});
            EXPECT_EQ(window.first_batch, into.first_batch + into.batch_count);
            if (c.extra == Extra::Plain) {
                const auto drawn = std::count_if(rec().ops.begin(), rec().ops.end(),
                                                 [](const RecordedOp& op) { return op.item_name == "Encima" && op.pass == 0; });
                EXPECT_EQ(drawn, 1);
            }
        }
        // A capture still gets the whole logical picture: the tree is drawn again into the canvas.
        Image img;
        renderer->capture_canvas(img);
        EXPECT_EQ(rec().passes.back().kind, c.skipped ? FramePass::Kind::Canvas : FramePass::Kind::Window);
    }
}

// A target whose first drawing writes all of it, replacing what is there, is not cleared first;
// anything that could leave a texel of the clear showing keeps the clear.
TEST_F(RendererTest, ATargetIsNotClearedWhenItsFirstQuadReplacesAllOfIt) {
    struct Case {
        const char* what;
        BlendMode blend;
        Rect2 rect;
        bool after_another;
        int pixel_width;
        bool cleared;
    };
    const Case cases[] = {
        {"an opaque quad over all of it", BlendMode::Opaque, {0, 0, 640, 360}, false, 640, false},
        {"the same at half its pixels", BlendMode::Opaque, {0, 0, 640, 360}, false, 320, false},
        {"the same blended over the clear", BlendMode::Mix, {0, 0, 640, 360}, false, 640, true},
        {"an opaque quad short of the edge", BlendMode::Opaque, {0, 0, 640, 359}, false, 640, true},
        {"an opaque quad over all of it after something else", BlendMode::Opaque, {0, 0, 640, 360}, true, 640, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneTree t;
        auto* target = t.root()->add<RenderTarget>("Filtro", 640, 360);
        target->set_pixel_size(c.pixel_width, c.pixel_width * 360 / 640);
        target->set_clear(RenderTarget::ClearMode::Color, Color::black());
        if (c.after_another) rect_painter(target, "Antes");
        const Case cc = c;
        target->add<Painter>("Todo", [cc](Canvas& cv) {
            cv.set_blend_mode(cc.blend);
            cv.draw_rect(cc.rect, Color::white());
        });
        t.root()->add<Sprite2D>("Vista", target->texture());
        renderer->render_frame(t, Viewport{});
        ASSERT_EQ(rec().passes.front().name, "Filtro");
        EXPECT_EQ(rec().passes.front().clear, c.cleared);
    }
}

TEST_F(RendererTest, BatchesKnowTheirStageAndTimingCountsThePixelsFilled) {
    renderer->set_timing(true);
    auto* bake = tree.root()->add<RenderTarget>("Horno", 8, 8);
    bake->set_update_mode(RenderTarget::UpdateMode::Once);
    rect_painter(bake, "Horneado");
    auto* post = tree.root()->add<RenderTarget>("Filtro", 64, 64);
    rect_painter(post, "Filtrado");
    auto* flowing = tree.root()->add<RenderTarget>("Pintura", 8, 8);
    flowing->set_timing_stage(FrameStage::Backdrop);  // a backdrop's picture, drawn every frame
    flowing->add<Painter>("Viva", [](Canvas& c) { c.draw_rect({0, 0, 2, 2}, Color::white()); });
    // Drawn only when asked, such a picture is still timed with its stage, not as a bake.
    auto* slow = tree.root()->add<RenderTarget>("Lenta", 8, 8);
    slow->set_update_mode(RenderTarget::UpdateMode::Once);
    slow->set_timing_stage(FrameStage::Backdrop);
    slow->add<Painter>("Quieta", [](Canvas& c) { c.draw_rect({0, 0, 1, 1}, Color::white()); });
    auto* sky = tree.root()->add<ParallaxLayer>("Cielo", -10);
    sky->add<Painter>("Nube", [](Canvas& c) { c.draw_rect({-20, -20, 40, 40}, Color::white()); });
    rect_painter(tree.root(), "Mundo");
    frame();
    std::vector<FrameStage> stages;
    for (const FrameBatch& b : rec().batches) stages.push_back(b.stage);
    EXPECT_EQ(stages, (std::vector<FrameStage>{FrameStage::Bake, FrameStage::Post, FrameStage::Backdrop, FrameStage::Backdrop,
                                               FrameStage::Backdrop, FrameStage::World}));
    // The bake's rectangle cut to its 8x8 texels, the live pictures' 2x2 and 1x1, two 10x10
    // rectangles, the cloud's quarter inside the screen, and the 640x360 scale-up.
    EXPECT_DOUBLE_EQ(renderer->stats().pixels, 64.0 + 4.0 + 1.0 + 2 * 100.0 + 400.0 + 640.0 * 360.0);
    EXPECT_EQ(renderer->stats().draw_calls, 7);
}

// A still item is painted once into 256-pixel pieces and shown from those on screen; a change
// paints again only the pieces it falls on.
TEST_F(RendererTest, ACachedPictureIsPaintedOnceInPiecesAndShownFromThoseOnScreen) {
    std::vector<Rect2> rects = {{10, 10, 20, 20}, {300, 10, 20, 20}, {1000, 10, 20, 20}};
    auto* p = tree.root()->add<Painter>("Suelo", [&rects](Canvas& c) {
        for (const Rect2& r : rects) c.draw_rect(r, Color::white());
    });
    p->set_cached_picture(true);
    auto pieces_painted = [&] {
        size_t n = 0;
        for (const FramePass& pass : rec().passes) n += pass.name == "picture" ? 1 : 0;
        return n;
    };
    frame();
    EXPECT_EQ(pieces_painted(), 3u);  // one piece each, the empty ones between never made
    const FramePass& canvas = rec().passes[canvas_pass()];
    // Only the two pieces on the 640-pixel screen are drawn, each one plain textured quad.
    ASSERT_EQ(canvas.batch_count, 2u);
    for (size_t i = 0; i < 2; ++i) {
        const FrameBatch& b = rec().batches[canvas.first_batch + i];
        EXPECT_EQ(b.index_count, 6u);
        EXPECT_EQ(b.modes, mode_bit(VertexMode::Textured));
        ASSERT_NE(b.texture, nullptr);
        EXPECT_TRUE(b.texture->is_render_target());
    }
    // The drawing calls are still recorded as the item's own, where they land.
    EXPECT_EQ(drawn_names(canvas_pass()), (std::vector<std::string>{"Suelo", "Suelo", "Suelo"}));
    frame();
    EXPECT_EQ(pieces_painted(), 0u);
    rects[1].position.y = 40;  // within the second piece
    p->queue_redraw();
    frame();
    EXPECT_EQ(pieces_painted(), 1u);
    p->set_position({-900, 0});  // moving shows other pieces without painting any
    frame();
    EXPECT_EQ(pieces_painted(), 0u);
    EXPECT_EQ(rec().passes[canvas_pass()].batch_count, 1u);
}

// A picture of many pieces (a room coming into view) is painted a few pieces a frame, and drawn
// as it is until all are done, so no frame paints them all.
TEST_F(RendererTest, ABigPictureIsPaintedAFewPiecesAFrame) {
    auto* p = tree.root()->add<Painter>("Sala", [](Canvas& c) {
        for (int i = 0; i < 10; ++i) c.draw_rect({i * 256.0f + 8, 8, 16, 16}, Color::white());
    });
    p->set_cached_picture(true);
    std::vector<size_t> painted;
    for (int f = 0; f < 3; ++f) {
        frame();
        size_t n = 0;
        for (const FramePass& pass : rec().passes) n += pass.name == "picture" ? 1 : 0;
        painted.push_back(n);
        const FrameBatch& b = rec().batches[rec().passes[canvas_pass()].first_batch];
        EXPECT_EQ(b.texture == nullptr, f == 0) << "frame " << f;  // its own rectangles, then its pieces
    }
    EXPECT_EQ(painted, (std::vector<size_t>{6, 4, 0}));
}

// The interface's picture over the window, on hand-made frames: what is kept, what is not, and
// the boxes it shows.
// A window pass of 1280x720 over a 640x360 logical screen, holding one batch of a quad at `rect`.
FrameData overlay_window_frame(const FrameBatch& style, Rect2 rect = {10, 10, 40, 8}) {
    FrameData f;
    FramePass w;
    w.kind = FramePass::Kind::Window;
    w.name = "window";
    w.pixel_width = 1280;
    w.pixel_height = 720;
    w.logical_size = Vec2(640, 360);
    w.first_batch = 0;
    w.batch_count = 1;
    f.passes.push_back(w);
    const Vec2 lo = rect.position, hi = rect.position + rect.size;
    const Vec2 c[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (const Vec2& p : c) f.vertices.push_back(Vertex{p.x, p.y, 0, 0, 0xffffffffu, 0});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) f.indices.push_back(k);
    FrameBatch b = style;
    b.first_index = 0;
    b.index_count = 6;
    f.batches.push_back(b);
    return f;
}

TEST(OverlayCache, KeepsOnlyWhatOverBlendingDrawsTheSame) {
    auto atlas = Texture::filled(4, 4, Color::white(), "atlas");
    auto target = Texture::filled(4, 4, Color::white(), "target");
    target->make_render_target(Vec2(4, 4), 4, 4);
    auto material = std::make_shared<ShaderMaterial>(Shader::from_source("tiempo", "void main() { frag_color = vec4(u_time); }"));
    struct Case {
        const char* what;
        FrameBatch style;
        bool kept;
    };
    FrameBatch mix, premultiplied, add, multiply, shaded, from_target;
    mix.texture = premultiplied.texture = add.texture = multiply.texture = shaded.texture = atlas.get();
    premultiplied.blend = BlendMode::Premultiplied;
    add.blend = BlendMode::Add;
    multiply.blend = BlendMode::Multiply;
    shaded.material = material.get();
    from_target.texture = target.get();
    const Case cases[] = {
        {"alpha blending", mix, true}, {"premultiplied", premultiplied, true},
        {"added light", add, false},   {"multiplied", multiply, false},
        {"own shader", shaded, false}, {"a render target's picture", from_target, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OverlayCache cache;
        std::vector<bool> shown;
        for (int frame = 0; frame < 3; ++frame) {
            FrameData f = overlay_window_frame(c.style);
            cache.after_window(f, 0);
            shown.push_back(cache.drew_from_picture());
            // Painted in a pass of its own just ahead of the window, and shown the same frame.
            EXPECT_EQ(f.passes.size(), cache.painted_now() ? 2u : 1u);
        }
        EXPECT_EQ(shown, c.kept ? (std::vector<bool>{false, true, true}) : (std::vector<bool>{false, false, false}));
    }
}

TEST(OverlayCache, AnyChangeDrawsTheInterfaceAsBefore) {
    auto atlas = Texture::filled(4, 4, Color::white(), "atlas");
    FrameBatch style;
    style.texture = atlas.get();
    OverlayCache cache;
    for (int frame = 0; frame < 2; ++frame) {
        FrameData f = overlay_window_frame(style);
        cache.after_window(f, 0);
    }
    ASSERT_TRUE(cache.drew_from_picture());
    // A moved quad, a new version of its texture, a clip.
    FrameData moved = overlay_window_frame(style, {11, 10, 40, 8});
    cache.after_window(moved, 0);
    EXPECT_FALSE(cache.drew_from_picture());
    EXPECT_EQ(moved.batches.size(), 1u);
    atlas->update(Image(4, 4, Color{1, 0, 0, 1}));
    FrameData recoloured = overlay_window_frame(style, {11, 10, 40, 8});
    cache.after_window(recoloured, 0);
    EXPECT_FALSE(cache.drew_from_picture());
    FrameBatch clipped = style;
    clipped.clipped = true;
    clipped.clip = {0, 0, 30, 30};
    FrameData cut = overlay_window_frame(clipped, {11, 10, 40, 8});
    cache.after_window(cut, 0);
    EXPECT_FALSE(cache.drew_from_picture());
}

// Glyph boxes of a line join into one box; a box far away stays apart; what lies off the window
// adds none; everything drawn lies inside the boxes, in window pixels.
TEST(OverlayCache, BoxesCoverEveryTriangleAndJoinWhatLiesClose) {
    FrameData f = overlay_window_frame(FrameBatch{});
    FramePass& w = f.passes[0];
    f.vertices.clear();
    f.indices.clear();
    auto quad = [&](float x, float y, float wd, float ht) {
        const uint32_t base = static_cast<uint32_t>(f.vertices.size());
        for (Vec2 p : {Vec2{x, y}, Vec2{x + wd, y}, Vec2{x + wd, y + ht}, Vec2{x, y + ht}})
            f.vertices.push_back(Vertex{p.x, p.y, 0, 0, 0xffffffffu, 0});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) f.indices.push_back(base + k);
    };
    for (int i = 0; i < 10; ++i) quad(10.25f + 7.0f * static_cast<float>(i), 5.5f, 6.0f, 9.0f);  // a line of glyphs
    quad(600, 340, 20, 10);                                                                      // a corner badge
    quad(700, 10, 1e30f, 10);  // wholly off the window, however far it reaches
    f.batches[0].index_count = static_cast<uint32_t>(f.indices.size());
    const auto boxes = OverlayCache::covered_boxes(f, w, 0, 1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (OverlayCache::Box{20, 11, 159, 29}));
    EXPECT_EQ(boxes[1], (OverlayCache::Box{1200, 680, 1240, 700}));
}

}  // namespace
}  // namespace kelvo
