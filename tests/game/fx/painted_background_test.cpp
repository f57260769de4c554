// The painted backdrop, built headless from looks made here and pictures written to a throw-away
// folder: where the middle picture and each extra layer's copies stand and how often they repeat,
// which picture the chain of fallbacks lands on, the sky reveal, the stage light's clamps, and the
// water boxes the live materials are clipped with, also while the flow is frozen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/image.h"
#include "engine/io/paths.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/units.h"
#include "game/cuadros/painting_registrations.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/props/water_zone.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// A folder of plain pictures, removed afterwards.
class PictureDir {
public:
    PictureDir() : dir_(fs::temp_directory_path() / ("kelvo_backdrop_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~PictureDir() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string png(const std::string& name, int w, int h, Color c = Color{0.6f, 0.5f, 0.4f, 1.0f}) const {
        const std::string path = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(Image(w, h, c).save_png(path));
        return path;
    }
    std::string junk(const std::string& name) const {
        const std::string path = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(files::write_atomic(path, "no es una imagen"));
        return path;
    }
    std::string missing(const std::string& name) const { return (dir_ / (name + ".png")).string(); }

private:
    fs::path dir_;
};

BackgroundLayerSpec layer_spec(std::string id, std::string texture, float height) {
    BackgroundLayerSpec s;
    s.id = std::move(id);
    s.texture_path = std::move(texture);
    s.target_height = height;
    s.bake_radius_texels = 0.0f;  // shown raw: its width is the picture's
    s.z_index = -90;
    return s;
}

struct Built {
    SceneTree tree;
    PaintedBackground* bg = nullptr;
};

// The game's registry with the workshop's procedural painters, which a backdrop finds through the
// tree's game data.
const ClassRegistry& workshop_painters() {
    static const ClassRegistry classes = [] {
        ClassRegistry r;
        register_taller(r);
        return r;
    }();
    return classes;
}

std::unique_ptr<Built> build(BackgroundLook look, std::shared_ptr<Texture> texture = nullptr, bool with_game = false) {
    auto b = std::make_unique<Built>();
    if (with_game) b->tree.add_service(std::make_unique<GameData>(workshop_painters(), KELVO_SOURCE_ROOT));
    auto bg = std::make_unique<PaintedBackground>();
    bg->level_id = "taller";
    bg->look = std::make_shared<const BackgroundLook>(std::move(look));
    bg->texture = std::move(texture);
    b->bg = b->tree.root()->add_child(std::move(bg));
    return b;
}

Sprite2D* tile(const Node& layer, int i) { return dynamic_cast<Sprite2D*>(layer.find_child("Tile" + std::to_string(i), false)); }

TEST(PaintedBackgroundLayout, MiddlePictureStandsTwiceMirroredAndRepeatsWithoutSeams) {
    PictureDir pics;
    struct Case {
        const char* what;
        bool with_middle_spec;
        Vec2 scroll;
        int z;
        float y;
        bool graded;
    };
    for (const Case& c : {Case{"sin medio", false, {0.35f, 0.22f}, -100, 0.0f, false},
                          Case{"con medio", true, {0.5f, 0.3f}, -104, -16.0f, true}}) {
        SCOPED_TRACE(c.what);
        BackgroundLook look;
        if (c.with_middle_spec) {
            BackgroundLayerSpec mid;
            mid.scroll = c.scroll;
            mid.z_index = c.z;
            mid.y_offset = c.y;
            mid.bake_scale = 0.5f;
            look.layers.push_back(mid);
        }
        auto b = build(look, Texture::from_image(Image(500, 500, Color::white()), {}, "pixels"));
        PaintedBackground& bg = *b->bg;
        EXPECT_FLOAT_EQ(bg.tile_width(), 440.0f);
        EXPECT_FLOAT_EQ(bg.repeat_period(), 878.0f);
        EXPECT_EQ(bg.repeat_count(), 3);
        EXPECT_EQ(bg.scroll_factor(), c.scroll);
        EXPECT_EQ(bg.layer(), c.z);
        auto* bake = dynamic_cast<RenderTarget*>(bg.find_child("Bake", false));
        ASSERT_NE(bake, nullptr);
        EXPECT_EQ(bake->width(), 250);
        EXPECT_EQ(bake->height(), 250);
        Sprite2D* first = tile(bg, 0);
        Sprite2D* second = tile(bg, 1);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->position(), Vec2(0.0f, c.y));
        EXPECT_EQ(second->position(), Vec2(439.0f, c.y));
        EXPECT_FALSE(first->flip_h());
        EXPECT_TRUE(second->flip_h());
        EXPECT_FLOAT_EQ(first->scale().x, 1.76f);
        // The copies show the live picture, which the live material paints from the bake once a
        // frame at the bake's own texels.
        auto* live = dynamic_cast<RenderTarget*>(bg.find_child("Live", false));
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(first->texture(), live->texture());
        EXPECT_EQ(item_material(*first), nullptr);
        EXPECT_EQ(live->pixel_width(), 250);
        EXPECT_EQ(live->update_mode(), RenderTarget::UpdateMode::Once);
        auto* source = dynamic_cast<Sprite2D*>(live->find_child("Source", false));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->texture(), bake->texture());
        EXPECT_EQ(item_material(*source), bg.middle_material().get());
        EXPECT_EQ(bg.get_layer("medio"), &bg);
        // Only a middle spec brings look settings to the material.
        ASSERT_NE(bg.middle_material(), nullptr);
        EXPECT_EQ(bg.middle_material()->param("layer_tint") != nullptr, c.graded);
        EXPECT_EQ(bg.middle_material()->param("flow_strength_texels")->v[0], c.with_middle_spec ? 1.8f : 2.0f);
    }
}

TEST(PaintedBackgroundLayout, ExtraLayersRepeatByTheirArrangement) {
    PictureDir pics;
    struct Case {
        const char* what;
        int w;
        bool mirror, clusters;
        float sparse;
        int sprites;
        float period;
        int count;
    };
    for (const Case& c :
         {Case{"sola y dispersa", 300, false, false, 500.0f, 1, 500.0f, 3},
          Case{"sola y ancha", 900, false, false, 500.0f, 1, 900.0f, 2}, Case{"en espejo", 400, true, false, 0.0f, 2, 798.0f, 2},
          Case{"en grupos cortos", 100, false, true, 0.0f, 3, 760.0f, 2}}) {
        SCOPED_TRACE(c.what);
        BackgroundLook look;
        BackgroundLayerSpec s = layer_spec("cerca", pics.png(std::string("capa") + std::to_string(c.w), c.w, 100), 100.0f);
        s.mirror_repeat = c.mirror;
        s.irregular_clusters = c.clusters;
        s.sparse_period = c.sparse;
        s.scroll = {0.6f, 0.4f};
        look.layers.push_back(s);
        auto b = build(look);
        ParallaxLayer* layer = b->bg->get_layer("cerca");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name(), "Layer_cerca");
        EXPECT_EQ(layer->layer(), -90);
        EXPECT_EQ(layer->scroll_factor(), Vec2(0.6f, 0.4f));
        EXPECT_FLOAT_EQ(layer->repeat_period(), c.period);
        EXPECT_EQ(layer->repeat_count(), c.count);
        EXPECT_EQ(layer->child_count(), static_cast<size_t>(c.sprites));  // raw: no bake
        EXPECT_EQ(b->bg->find_child("Bake_cerca", false), nullptr);
        if (c.mirror) {
            EXPECT_EQ(tile(*layer, 1)->position(), Vec2(399.0f, 0.0f - 16.0f));
            EXPECT_TRUE(tile(*layer, 1)->flip_h());
        }
        if (c.clusters) {
            // Wide table: the first strip stands 18 px in, a little taller; the second lower and mirrored.
            EXPECT_FLOAT_EQ(tile(*layer, 0)->position().x, 18.0f);
            EXPECT_NEAR(tile(*layer, 0)->position().y, -16.0f - 0.02f * 100.0f, 1e-4f);
            EXPECT_FLOAT_EQ(tile(*layer, 1)->position().x, 18.0f + 45.0f * 1.02f + 98.0f);
            EXPECT_NEAR(tile(*layer, 1)->position().y, -16.0f + 0.2f * 100.0f + 9.0f, 1e-4f);
            EXPECT_TRUE(tile(*layer, 1)->flip_h());
            EXPECT_FALSE(tile(*layer, 2)->flip_h());
        }
    }
}

TEST(PaintedBackgroundLayout, LayersWithoutPictureArePaintedOrLeftOut) {
    BackgroundLook look;
    BackgroundLayerSpec nothing;
    nothing.id = "vacia";
    look.layers.push_back(nothing);
    look.layers.push_back(std::nullopt);
    BackgroundLayerSpec sky;
    sky.id = "cielo";
    sky.procedural_kind = "sky_taller";
    sky.sparse_period = 0.0f;
    sky.target_height = 300.0f;
    sky.y_offset = 12.0f;
    look.layers.push_back(sky);
    look.ambient_effects = {"dust_motes_that_do_not_exist", "sketch_lines"};
    auto b = build(look, Texture::from_image(Image(64, 64, Color::white())), true);
    EXPECT_EQ(b->bg->get_layer("vacia"), nullptr);
    EXPECT_EQ(b->bg->find_child("Layer_vacia", false), nullptr);
    ParallaxLayer* layer = b->bg->get_layer("cielo");
    ASSERT_NE(layer, nullptr);
    // The art is painted once into a bake of its own, which the layer shows where the art stands.
    auto* bake = dynamic_cast<RenderTarget*>(b->bg->find_child("Bake_cielo", false));
    ASSERT_NE(bake, nullptr);
    EXPECT_EQ(bake->update_mode(), RenderTarget::UpdateMode::Once);
    auto* art = dynamic_cast<ProceduralLayerArt*>(bake->find_child("ProceduralArt", false));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->kind, "sky_taller");
    EXPECT_EQ(art->span_width, 960.0f);
    EXPECT_EQ(art->span_height, 300.0f);
    Sprite2D* shown = tile(*layer, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->texture(), bake->texture());
    EXPECT_EQ(shown->position(), Vec2(0.0f, 12.0f) - art->position());
    // The sky's bands run 2 % past its span: the bake holds them whole.
    EXPECT_GE(static_cast<float>(bake->height()), 1.02f * 300.0f);
    EXPECT_GE(static_cast<float>(bake->width()), 960.0f);
    EXPECT_FLOAT_EQ(layer->repeat_period(), 960.0f);
    EXPECT_EQ(layer->repeat_count(), 1);
    // Procedural art gets no live material: only the middle layer's exists.
    EXPECT_EQ(b->bg->live_materials().size(), 1u);
    // The unknown effect is skipped without a word; the known one is made.
    ASSERT_EQ(b->bg->ambient_nodes().size(), 1u);
    EXPECT_NE(b->bg->get_ambient("sketch_lines"), nullptr);
}

TEST(PaintedBackgroundLayout, SkyShowsThroughOnlyAnOpaqueMiddlePicture) {
    PictureDir pics;
    struct Case {
        const char* what;
        bool transparent_middle;
        int behind_z;
        bool reveal;
    };
    for (const Case& c : {Case{"opaco con cielo detrás", false, -120, true}, Case{"transparente", true, -120, false},
                          Case{"nada detrás", false, -80, false}}) {
        SCOPED_TRACE(c.what);
        BackgroundLook look;
        look.fallback_sky_reveal = 0.3f;
        look.fallback_sky_cutoff = 0.5f;
        BackgroundLayerSpec mid;
        if (c.transparent_middle) {
            mid.texture_path = pics.png("medio_alfa", 40, 40, Color{1, 1, 1, 0.5f});
            mid.has_alpha = true;
        }
        look.layers.push_back(mid);
        BackgroundLayerSpec sky = layer_spec("cielo", pics.png("cielo", 64, 32), 100.0f);
        sky.z_index = c.behind_z;
        look.layers.push_back(sky);
        auto b = build(look, Texture::from_image(Image(64, 64, Color::white())));
        EXPECT_EQ(b->bg->has_alpha_mid(), c.transparent_middle);
        const ShaderParam* reveal = b->bg->middle_material()->param("fallback_sky_reveal");
        ASSERT_EQ(reveal != nullptr, c.reveal);
        if (reveal) {
            EXPECT_FLOAT_EQ(reveal->v[0], 0.3f);
        }
        auto* behind = dynamic_cast<RenderTarget*>(b->bg->find_child("Live_cielo", false));
        ASSERT_NE(behind, nullptr);
        auto* source = dynamic_cast<Sprite2D*>(behind->find_child("Source", false));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(item_material(*source)->param("fallback_sky_reveal"), nullptr);
    }
}

// The layers behind an opaque middle picture are left undrawn where it hides them: below the rows
// the sky shows through, above its faded foot, two of its texels in from each. Whatever lets them
// show through somewhere keeps them whole.
TEST(PaintedBackgroundLayout, TheLayersBehindTheMiddleAreLeftOutWhereItHidesThem) {
    PictureDir pics;
    struct Case {
        const char* what;
        void (*change)(BackgroundLayerSpec&);
        bool covered;
        float top, bottom;  // the sky's rows left on screen at the origin
    };
    // 64 texels baked at half size and shown 440 tall: a texel of the shown picture is 13.75 px.
    constexpr float texel = 440.0f / 32.0f, y = -16.0f;
    const std::vector<Case> cases = {
        {"opaco", [](BackgroundLayerSpec&) {}, true, 0.0f, y + 0.5f * 440.0f + 2.0f * texel},
        // Faded at its foot, the picture hides only a band in the middle of the view: all is drawn.
        {"pie desvanecido", [](BackgroundLayerSpec& m) { m.bottom_fade = 0.12f; }, true, 0.0f, 360.0f},
        {"transparente", [](BackgroundLayerSpec& m) { m.has_alpha = true; }, false, 0.0f, 360.0f},
        {"siluetas veladas", [](BackgroundLayerSpec& m) { m.silhouette_cap = 0.85f; }, false, 0.0f, 360.0f},
        {"tinte velado",
         [](BackgroundLayerSpec& m) {
             m.tint = Color{1, 1, 1, 0.9f};
         },
         false, 0.0f, 360.0f},
        {"bajo el agua", [](BackgroundLayerSpec& m) { m.clip_water = true; }, false, 0.0f, 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundLook look;
        look.fallback_sky_reveal = 0.3f;
        look.fallback_sky_cutoff = 0.5f;
        BackgroundLayerSpec mid;
        mid.target_height = 440.0f;
        mid.y_offset = y;
        mid.bake_scale = 0.5f;
        c.change(mid);
        if (mid.has_alpha) mid.texture_path = pics.png("medio_alfa", 64, 64, Color{1, 1, 1, 0.5f});
        look.layers.push_back(mid);
        BackgroundLayerSpec sky = layer_spec("cielo", pics.png("cielo", 64, 32), 420.0f);
        sky.z_index = -120;
        look.layers.push_back(sky);
        BackgroundLayerSpec front = layer_spec("delante", pics.png("delante", 64, 32), 100.0f);
        front.z_index = -60;
        look.layers.push_back(front);
        auto b = build(look, Texture::from_image(Image(64, 64, Color::white())));
        const Vec2 view = units::VIEW;
        ParallaxLayer* behind = b->bg->get_layer("cielo");
        ASSERT_NE(behind, nullptr);
        EXPECT_EQ(behind->cover() == b->bg, c.covered);
        const auto [top, bottom] = behind->visible_rows(view / 2.0f, Vec2{1, 1}, view);
        EXPECT_NEAR(top, c.top, 1e-3f);
        EXPECT_NEAR(bottom, c.bottom, 1e-3f);
        // A layer in front is never hidden by the middle.
        ParallaxLayer* ahead = b->bg->get_layer("delante");
        ASSERT_NE(ahead, nullptr);
        EXPECT_EQ(ahead->visible_rows(view / 2.0f, Vec2{1, 1}, view), (std::pair{0.0f, view.y}));
        // Where it hides them, each copy replaces what lies under it: those rows are drawn
        // unblended, between the blended rows above and below, the three abutting.
        for (const std::string i : {"0", "1"}) {
            auto* above = dynamic_cast<Sprite2D*>(b->bg->find_child("Tile" + i, false));
            auto* opaque = dynamic_cast<Sprite2D*>(b->bg->find_child("Opaque" + i, false));
            auto* below = dynamic_cast<Sprite2D*>(b->bg->find_child("Below" + i, false));
            ASSERT_NE(above, nullptr);
            EXPECT_EQ(above->blend_mode(), BlendMode::Mix);
            ASSERT_EQ(opaque != nullptr, c.covered);
            if (!opaque) {
                EXPECT_FALSE(above->has_region());
                continue;
            }
            ASSERT_NE(below, nullptr);
            EXPECT_EQ(opaque->blend_mode(), BlendMode::Opaque);
            EXPECT_EQ(below->blend_mode(), BlendMode::Mix);
            EXPECT_EQ(above->flip_h(), i == "1");
            EXPECT_EQ(opaque->flip_h(), i == "1");
            const float s = opaque->scale().y;
            EXPECT_FLOAT_EQ(above->position().y, y);
            EXPECT_NEAR(above->position().y + above->region().size.y * s, opaque->position().y, 1e-3f);
            EXPECT_NEAR(opaque->position().y + opaque->region().size.y * s, below->position().y, 1e-3f);
            EXPECT_FLOAT_EQ(above->region().size.y + opaque->region().size.y + below->region().size.y, 32.0f);
            EXPECT_FLOAT_EQ(opaque->region().position.y, above->region().size.y);
            if (std::string(c.what) == "opaco") EXPECT_NEAR(opaque->position().y, c.bottom, 1e-3f);
        }
    }
}

// Painted art with clear texels between its strokes is shown in pieces over them: every stroke
// lies inside a piece, no two pieces overlap (the picture would be laid over itself there), and
// the clear rows between the rafters and the benches, and the columns between the posts, are not
// drawn.
TEST(PaintedBackgroundLayout, PaintedArtIsShownOnlyWhereItsStrokesFall) {
    BackgroundLook look;
    BackgroundLayerSpec near;
    near.id = "vigas";
    near.procedural_kind = "near_taller";
    near.target_height = 400.0f;
    near.y_offset = -8.0f;
    look.layers.push_back(near);
    auto b = build(look, Texture::from_image(Image(64, 64, Color::white())), true);
    ParallaxLayer* layer = b->bg->get_layer("vigas");
    ASSERT_NE(layer, nullptr);
    auto* bake = dynamic_cast<RenderTarget*>(b->bg->find_child("Bake_vigas", false));
    ASSERT_NE(bake, nullptr);
    auto* art = dynamic_cast<ProceduralLayerArt*>(bake->find_child("ProceduralArt", false));
    ASSERT_NE(art, nullptr);
    // The pieces, in the picture's texels.
    std::vector<Rect2> pieces;
    float area = 0.0f;
    for (int i = 0; Sprite2D* t = tile(*layer, i); ++i) {
        ASSERT_TRUE(t->has_region());
        const Rect2 piece = t->region();
        EXPECT_EQ(t->texture(), bake->texture());
        // Each piece stands where its texels stood in the whole picture.
        EXPECT_EQ(t->position(), Vec2(0.0f, -8.0f) - art->position() + piece.position);
        for (const Rect2& other : pieces) EXPECT_FALSE(piece.intersects(other)) << i;
        pieces.push_back(piece);
        area += piece.size.x * piece.size.y;
    }
    ASSERT_FALSE(pieces.empty());
    EXPECT_LT(area, 0.5f * static_cast<float>(bake->width() * bake->height()));
    DrawList list;
    Canvas canvas(list);
    art->draw(canvas);
    ASSERT_FALSE(list.vertices.empty());
    auto shown = [&](Vec2 at) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const Rect2& r) {
            return at.x >= r.left() && at.x <= r.right() && at.y >= r.top() && at.y <= r.bottom();
        });
    };
    // Each triangle's corners and the points between them and its middle.
    for (const DrawCommand& cmd : list.commands)
        for (uint32_t k = 0; k + 2 < cmd.index_count; k += 3) {
            Vec2 corner[3];
            for (uint32_t j = 0; j < 3; ++j) {
                const Vertex& v = list.vertices[list.indices[cmd.first_index + k + j]];
                corner[j] = Vec2{v.x, v.y} + art->position();
            }
            const Vec2 mid = (corner[0] + corner[1] + corner[2]) / 3.0f;
            for (const Vec2& c : corner)
                for (float f : {0.0f, 0.5f, 1.0f}) {
                    const Vec2 at = c + (mid - c) * f;
                    // Clamped to the picture: strokes past its edges are cut there as before.
                    const bool in_picture = at.x >= 0 && at.y >= 0 && at.x <= bake->width() && at.y <= bake->height();
                    EXPECT_TRUE(shown(at) || !in_picture) << at.x << ", " << at.y;
                }
        }
}

// The art of one layer in its own coordinates: its pictures, or its painted span.
Rect2 art_extent(const ParallaxLayer& layer) {
    Rect2 out;
    bool any = false;
    for (const auto& child : layer.children()) {
        Rect2 r;
        if (auto* sprite = dynamic_cast<const Sprite2D*>(child.get())) {
            const Transform2D xf = sprite->local_transform();
            const Rect2 own = sprite->rect();
            r = Rect2{xf.xform(own.position), {}}.expand_to(xf.xform(own.end()));
        } else if (auto* art = dynamic_cast<const ProceduralLayerArt*>(child.get())) {
            r = Rect2{art->position(), Vec2{art->span_width, art->span_height}};
        } else {
            continue;
        }
        out = any ? out.merge(r) : r;
        any = true;
    }
    return out;
}

// Each packaged painting's sky, middle picture and near layer fill the whole view wherever a room
// lets the camera go: at the left and right end of a long level, at the top and at the bottom of a
// tall room, and in between. The sparse foreground need not fill the width, but each of its
// shapes still runs from above the view's top to below its bottom, so none is cut off by its edge.
TEST(PaintedBackgroundLayout, EveryPackagedLayerCoversTheViewWhereverTheCameraGoes) {
    ClassRegistry classes;
    const Vec2 view = units::VIEW;
    // Top-left corners of the view: a level 6000 px long whose rooms are up to 1600 px tall.
    const std::vector<Vec2> corners = {{0, 0}, {0, 1240}, {5360, 0}, {5360, 1240}, {2345.5f, 617.25f}, {961, 4}};
    for (const char* id : {"taller", "acuarela", "carboncillo"}) {
        SceneTree tree;
        tree.add_service(std::make_unique<GameData>(classes, paths::packaged_root()));
        auto made = std::make_unique<PaintedBackground>();
        made->level_id = id;
        PaintedBackground* bg = tree.root()->add_child(std::move(made));
        ASSERT_GE(bg->layers().size(), 4u) << id;
        for (const auto& [layer_id, layer] : bg->layers()) {
            const Rect2 art = art_extent(*layer);
            ASSERT_GT(art.size.x, 0.0f) << id << " " << layer_id;
            const bool sparse = layer->repeat_period() > art.size.x + PaintedBackground::SEAM_OVERLAP;
            for (const Vec2& corner : corners) {
                SCOPED_TRACE(std::string(id) + " " + layer_id + " at " + std::to_string(corner.x) + ", " +
                             std::to_string(corner.y));
                const Vec2 center = corner + view / 2.0f;
                std::vector<Rect2> copies;
                for (int i = 0; i < layer->copy_count(Vec2{1, 1}, view); ++i) {
                    const Transform2D xf = layer->copy_transform(i, center, Vec2{1, 1}, view);
                    copies.push_back(Rect2{xf.xform(art.position), {}}.expand_to(xf.xform(art.end())));
                }
                std::sort(copies.begin(), copies.end(), [](const Rect2& a, const Rect2& b) { return a.left() < b.left(); });
                for (const Rect2& r : copies) {
                    EXPECT_LE(r.top(), 0.0f);
                    EXPECT_GE(r.bottom(), view.y);
                }
                if (sparse) continue;
                EXPECT_LE(copies.front().left(), 0.0f);
                EXPECT_GE(copies.back().right(), view.x);
                for (size_t i = 1; i < copies.size(); ++i) EXPECT_LE(copies[i].left(), copies[i - 1].right() + 1e-3f);
            }
        }
    }
}

TEST(PaintedBackgroundPictures, TheChainOfFallbacksEndsAtTheWorkshop) {
    PictureDir pics;
    const std::string own = pics.png("propio", 200, 100);
    const std::string broken = pics.junk("roto");
    struct Case {
        const char* what;
        std::string middle_texture;
        std::string middle_fallback;
        int expect_width;  // of the picture shown in the middle
    };
    // The packaged workshop picture is 384 × 240.
    for (const Case& c : {Case{"la reserva del medio", "", own, 200}, Case{"reserva que falta", "", pics.missing("no"), 384},
                          Case{"medio roto: queda el fondo", broken, own, 200}, Case{"medio propio", own, "", 200}}) {
        SCOPED_TRACE(c.what);
        BackgroundLook look;
        BackgroundLayerSpec mid;
        mid.texture_path = c.middle_texture;
        mid.fallback_texture_path = c.middle_fallback;
        look.layers.push_back(mid);
        auto b = build(look);
        ASSERT_NE(b->bg->texture, nullptr);
        auto* bake = dynamic_cast<RenderTarget*>(b->bg->find_child("Bake", false));
        ASSERT_NE(bake, nullptr);
        EXPECT_EQ(bake->width(), c.expect_width / 2);
        EXPECT_FALSE(b->bg->has_alpha_mid());
    }
    // A layer picture that exists but does not load is no picture: its fallback is not tried.
    BackgroundLook look;
    BackgroundLayerSpec layer = layer_spec("cerca", broken, 100.0f);
    layer.fallback_texture_path = own;
    look.layers.push_back(layer);
    auto b = build(look);
    EXPECT_EQ(b->bg->get_layer("cerca"), nullptr);
}

TEST(PaintedBackgroundPictures, ThePaintingsOwnBackdropComesBeforeTheMiddleFallback) {
    PictureDir pics;
    ClassRegistry classes;
    struct Case {
        const char* level;
        int expect_width;
    };
    // The watercolour names its own backdrop (384 px wide); an unknown painting has none.
    for (const Case& c : {Case{"acuarela", 384}, Case{"sin_cuadro", 200}}) {
        SCOPED_TRACE(c.level);
        SceneTree tree;
        tree.add_service(std::make_unique<GameData>(classes, paths::packaged_root()));
        BackgroundLook look;
        BackgroundLayerSpec mid;
        mid.fallback_texture_path = pics.png("reserva", 200, 100);
        look.layers.push_back(mid);
        auto bg = std::make_unique<PaintedBackground>();
        bg->level_id = c.level;
        bg->look = std::make_shared<const BackgroundLook>(look);
        PaintedBackground* built = tree.root()->add_child(std::move(bg));
        auto* bake = dynamic_cast<RenderTarget*>(built->find_child("Bake", false));
        ASSERT_NE(bake, nullptr);
        EXPECT_EQ(bake->width(), c.expect_width / 2);
    }
}

TEST(PaintedBackgroundLight, StageLightIsClampedAndGradesEveryLiveMaterial) {
    PictureDir pics;
    BackgroundLook look;
    BackgroundLayerSpec mid;
    mid.tint = Color{0.8f, 0.6f, 1.0f, 0.9f};
    mid.haze_color = Color{0.2f, 0.2f, 0.2f};
    mid.brightness = 1.2f;
    mid.haze_amount = 0.4f;
    look.layers.push_back(mid);
    look.layers.push_back(layer_spec("cerca", pics.png("cerca", 50, 50), 100.0f));
    auto b = build(look, Texture::from_image(Image(64, 64, Color::white())));
    PaintedBackground& bg = *b->bg;
    ASSERT_EQ(bg.live_materials().size(), 2u);

    struct Case {
        float amount, brightness, want_amount, want_brightness;
    };
    const Color light{1.0f, 0.5f, 0.0f};
    for (const Case& c : {Case{2.0f, 0.1f, 1.0f, 0.3f}, Case{-1.0f, 9.0f, 0.0f, 1.6f}, Case{0.5f, 1.0f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        bg.set_stage_light(light, c.amount, c.brightness);
        EXPECT_FLOAT_EQ(bg.stage_light_amount(), c.want_amount);
        EXPECT_FLOAT_EQ(bg.stage_light_brightness(), c.want_brightness);
        const float a = c.want_amount;
        const ShaderMaterial& m = *bg.middle_material();
        const auto& tint = m.param("layer_tint")->v;
        EXPECT_FLOAT_EQ(tint[0], 0.8f * (1.0f - a + a * 1.0f));
        EXPECT_FLOAT_EQ(tint[1], 0.6f * (1.0f - a + a * 0.5f));
        EXPECT_FLOAT_EQ(tint[2], 1.0f * (1.0f - a));
        EXPECT_FLOAT_EQ(tint[3], 0.9f);
        const auto& haze = m.param("haze_color")->v;
        EXPECT_NEAR(haze[0], 0.2f + (1.0f - 0.2f) * a * 0.65f, 1e-5f);
        EXPECT_NEAR(haze[2], 0.2f - 0.2f * a * 0.65f, 1e-5f);
        EXPECT_FLOAT_EQ(m.param("brightness")->v[0], 1.2f * c.want_brightness);
        EXPECT_FLOAT_EQ(m.param("haze_amount")->v[0], 0.4f);  // untouched
        // The extra layer grades from its own base (white tint, brightness 1).
        EXPECT_FLOAT_EQ(bg.live_materials()[0]->param("brightness")->v[0], c.want_brightness);
    }
}

class WaterClipTest : public ::testing::Test {
protected:
    WaterZone* add_water(Rect2 zone) {
        auto w = std::make_unique<WaterZone>();
        w->zone = zone;
        return b->tree.root()->add_child(std::move(w));
    }
    void SetUp() override {
        BackgroundLook look;
        BackgroundLayerSpec fore = layer_spec("frente", pics.png("frente", 50, 50), 100.0f);
        fore.clip_water = true;
        fore.flow_speed = 1.0f;
        look.layers.push_back(fore);
        b = build(look, Texture::from_image(Image(64, 64, Color::white())));
    }
    PictureDir pics;
    std::unique_ptr<Built> b;
};

TEST_F(WaterClipTest, OnlyTheFirstTwoZonesClipAndNoneGivesZeros) {
    ASSERT_EQ(b->bg->water_clipped().size(), 1u);
    // The water is clipped where the layer's copies land on screen: they show the live picture
    // through the clip's own material, and the live pass itself clips nothing.
    auto* live = dynamic_cast<RenderTarget*>(b->bg->find_child("Live_frente", false));
    ASSERT_NE(live, nullptr);
    Sprite2D* copy = tile(*b->bg->get_layer("frente"), 0);
    EXPECT_EQ(copy->texture(), live->texture());
    EXPECT_EQ(item_material(*copy), b->bg->water_clipped()[0].get());
    EXPECT_EQ(b->bg->water_clipped()[0]->shader()->name(), PaintedBackground::CLIP_SHADER_PATH);
    b->tree.step_frame(1.0 / 60.0);
    const auto& m = *b->bg->water_clipped()[0];
    for (const char* name : {"water_clip_0", "water_clip_1"})
        for (float v : m.param(name)->v) EXPECT_EQ(v, 0.0f) << name;

    WaterZone* first = add_water(Rect2{{100, 200}, {64, 32}});
    WaterZone* second = add_water(Rect2{{300, 180}, {32, 48}});
    add_water(Rect2{{600, 100}, {16, 16}});
    b->tree.step_frame(1.0 / 60.0);
    const auto clips = b->bg->water_clips();
    EXPECT_EQ(clips[0][0], 100.0f);
    EXPECT_EQ(clips[0][2], 164.0f);
    EXPECT_EQ(clips[0][3], 232.0f);
    EXPECT_FLOAT_EQ(clips[0][1], first->surface_y());
    EXPECT_EQ(clips[1][0], 300.0f);
    EXPECT_FLOAT_EQ(clips[1][1], second->surface_y());
    EXPECT_EQ(m.param("water_clip_1")->v[0], 300.0f);
    EXPECT_EQ(m.param("water_clip_1")->v[3], 228.0f);
}

TEST_F(WaterClipTest, ReducedMotionFreezesTheFlowButTheClipFollowsTheTide) {
    WaterZone* water = add_water(Rect2{{100, 200}, {64, 32}});
    b->tree.step_frame(0.5);
    const float flow = b->bg->flow_time();
    EXPECT_GT(flow, 0.0f);
    b->bg->set_reduce_motion(true);
    EXPECT_FALSE(b->bg->is_flowing());
    const float before = b->bg->water_clipped()[0]->param("water_clip_0")->v[1];
    water->time = 1.5f;  // the tide has risen
    for (int i = 0; i < 30; ++i) b->tree.step_frame(1.0 / 60.0);
    EXPECT_EQ(b->bg->flow_time(), flow);
    const float after = b->bg->water_clipped()[0]->param("water_clip_0")->v[1];
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after, water->surface_y());
}

// Still paint is not painted again every frame: only once more after the flow stops, and again
// when the stage light changes it.
TEST(PaintedBackgroundLive, FlowingPaintIsDrawnEveryOtherFrameFrozenPaintOnlyWhenLit) {
    auto b = build(BackgroundLook{}, Texture::from_image(Image(64, 64, Color::white())));
    auto* live = dynamic_cast<RenderTarget*>(b->bg->find_child("Live", false));
    ASSERT_NE(live, nullptr);
    // The first frame paints it; then one frame in FLOW_PAINT_FRAMES, as the paint flows on.
    EXPECT_TRUE(live->take_update());
    std::vector<bool> painted;
    for (int i = 0; i < 3 * PaintedBackground::FLOW_PAINT_FRAMES; ++i) {
        const float before = b->bg->flow_time();
        b->tree.step_frame(1.0 / 60.0);
        EXPECT_GT(b->bg->flow_time(), before);
        painted.push_back(live->take_update());
    }
    EXPECT_EQ(std::count(painted.begin(), painted.end(), true), 3);
    EXPECT_TRUE(painted.front());
    b->bg->set_reduce_motion(true);
    b->tree.step_frame(1.0 / 60.0);
    b->tree.step_frame(1.0 / 60.0);
    EXPECT_FALSE(live->take_update());
    b->bg->set_stage_light(Color{1.0f, 0.5f, 0.5f}, 0.5f);
    EXPECT_TRUE(live->take_update());
    EXPECT_FALSE(live->take_update());
    b->bg->set_reduce_motion(false);
    int thawed = 0;
    for (int i = 0; i < PaintedBackground::FLOW_PAINT_FRAMES; ++i) {
        b->tree.step_frame(1.0 / 60.0);
        thawed += live->take_update() ? 1 : 0;
    }
    EXPECT_EQ(thawed, 1);
}

}  // namespace
}  // namespace kelvo
