#include "game/fx/backdrop/painted_background.h"

#include <algorithm>
#include <cmath>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/io/image.h"
#include "engine/io/paths.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/core/units.h"
#include "game/fx/ambient/ambient_effect.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

// One strip of a cluster layer: a vertical slice of the picture, from u0 to u1 of its width.
struct ClusterRow {
    float u0, u1, scale, dy;
    bool mirrored;
    float gap;
};
// Narrow crops (under three quarters of the picture's width) and wide ones cut differently.
constexpr float NARROW_CROP = 0.75f;
constexpr ClusterRow NARROW_CLUSTERS[3] = {
    {0.0f, 0.52f, 1.0f, 0.0f, false, 105.0f},
    {0.47f, 1.0f, 0.82f, 8.0f, true, 140.0f},
    {0.0f, 0.52f, 0.74f, 11.0f, true, 118.0f},
};
constexpr ClusterRow WIDE_CLUSTERS[3] = {
    {0.0f, 0.45f, 1.02f, 0.0f, false, 98.0f},
    {0.45f, 0.84f, 0.8f, 9.0f, true, 138.0f},
    {0.71f, 1.0f, 0.94f, 3.0f, false, 116.0f},
};
// The clusters start a little in from the layer's left edge.
constexpr float CLUSTER_START_X = 18.0f;
// The live pass insets a cropped picture this far (in uv) so its neighbours' texels never bleed in.
constexpr float CROP_EDGE_INSET = 0.003f;
// A layer baked with a radius under this shows no brushing: it is shown raw.
constexpr float MIN_BAKE_RADIUS = 0.01f;
// The smallest bake scale the bake's radius is divided by.
constexpr float MIN_BAKE_DIVISOR = 0.05f;
// Repeat periods below this would ask for absurd counts.
constexpr float MIN_COUNT_PERIOD = 64.0f;
// How far the haze moves toward the stage light at full amount.
constexpr float LIGHT_HAZE_SHARE = 0.65f;
constexpr float LIGHT_MIN_BRIGHTNESS = 0.3f;
constexpr float LIGHT_MAX_BRIGHTNESS = 1.6f;
// Procedural layers span the full art width, or a narrow one when they repeat sparsely.
constexpr float PROCEDURAL_PERIOD = 960.0f;

constexpr Color NEUTRAL_HAZE{0.5f, 0.5f, 0.5f};
// The shader never lets the sky reveal end closer to the picture's top than this.
constexpr float MIN_SKY_CUTOFF = 0.01f;
// How far in from the see-through rows the middle picture is counted as opaque, in its texels.
constexpr float OPAQUE_MARGIN_TEXELS = 2.0f;

bool whole_picture(const Rect2& uv) {
    return uv.position.x == 0.0f && uv.position.y == 0.0f && uv.size.x == 1.0f && uv.size.y == 1.0f;
}

int repeat_count_for(float period) {
    return std::max(2, static_cast<int>(std::ceil(PaintedBackground::VIEW_WIDTH / std::max(period, MIN_COUNT_PERIOD))) + 1);
}

Sprite2D* add_tile(Node& layer, int index, const std::shared_ptr<Texture>& tex, Vec2 at, float scale,
                   const std::shared_ptr<ShaderMaterial>& material) {
    auto* s = layer.add<Sprite2D>("Tile" + std::to_string(index), tex);
    s->set_centered(false);
    s->set_position(at);
    s->set_scale(Vec2{scale, scale});
    s->set_material(material);
    return s;
}

void set_rgb(ShaderMaterial& m, std::string_view name, Color c) { m.set_param(name, c.r, c.g, c.b); }

// The picture is shown in pieces over cells of this many texels a side that its strokes touch.
constexpr int PIECE_CELL = 8;
// Clear runs of fewer cells than this between two pieces of a row join them: another quad costs
// more than it saves.
constexpr int PIECE_MIN_GAP_CELLS = 3;
// Each piece reaches this far past its strokes, so the picture's filtering at the piece's edge
// shows as it did.
constexpr float PIECE_PAD = 2.0f;

// Rectangles that do not overlap and together hold every stroke of `list`, in the picture's
// texels (the art drawn at -lo into a picture of w x h), top to bottom: rafters along the top,
// benches along the bottom and posts between leave most of the picture clear, and drawing that
// would only blend transparent texels over the screen.
std::vector<Rect2> art_pieces(const DrawList& list, Vec2 lo, int w, int h) {
    const int cols = (w + PIECE_CELL - 1) / PIECE_CELL, rows = (h + PIECE_CELL - 1) / PIECE_CELL;
    std::vector<uint8_t> touched(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), cell = static_cast<float>(PIECE_CELL);
    for (const DrawCommand& cmd : list.commands)
        for (uint32_t k = 0; k + 2 < cmd.index_count; k += 3) {
            Vec2 a{1e30f, 1e30f}, b{-1e30f, -1e30f};
            for (uint32_t j = 0; j < 3; ++j) {
                const Vertex& v = list.vertices[list.indices[cmd.first_index + k + j]];
                a = Vec2{std::min(a.x, v.x), std::min(a.y, v.y)};
                b = Vec2{std::max(b.x, v.x), std::max(b.y, v.y)};
            }
            // The stroke's box in the picture, widened by the pad and cut to the picture.
            const float x0 = std::clamp(a.x - lo.x - PIECE_PAD, 0.0f, fw), x1 = std::clamp(b.x - lo.x + PIECE_PAD, 0.0f, fw);
            const float y0 = std::clamp(a.y - lo.y - PIECE_PAD, 0.0f, fh), y1 = std::clamp(b.y - lo.y + PIECE_PAD, 0.0f, fh);
            if (x1 <= x0 || y1 <= y0) continue;
            const int c0 = static_cast<int>(x0 / cell), c1 = std::min(cols, static_cast<int>(std::ceil(x1 / cell)));
            const int r0 = static_cast<int>(y0 / cell), r1 = std::min(rows, static_cast<int>(std::ceil(y1 / cell)));
            for (int r = r0; r < r1; ++r)
                for (int c = c0; c < c1; ++c)
                    touched[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = 1;
        }
    // Each row's runs of touched cells; a run that spans the same cells as one in the row above
    // lengthens that piece.
    struct Piece {
        int c0, c1, r0, r1;
    };
    std::vector<Piece> pieces;
    std::vector<size_t> open, next;
    for (int r = 0; r < rows; ++r) {
        next.clear();
        const uint8_t* row = &touched[static_cast<size_t>(r) * static_cast<size_t>(cols)];
        for (int c = 0; c < cols;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c + 1;
            for (;;) {
                while (end < cols && row[end]) ++end;
                int gap = end;
                while (gap < cols && !row[gap] && gap - end < PIECE_MIN_GAP_CELLS) ++gap;
                if (gap < cols && row[gap] && gap - end < PIECE_MIN_GAP_CELLS) {
                    end = gap;
                    continue;
                }
                break;
            }
            auto above =
                std::find_if(open.begin(), open.end(), [&](size_t i) { return pieces[i].c0 == c && pieces[i].c1 == end; });
            if (above != open.end()) {
                pieces[*above].r1 = r + 1;
                next.push_back(*above);
            } else {
                pieces.push_back(Piece{c, end, r, r + 1});
                next.push_back(pieces.size() - 1);
            }
            c = end;
        }
        open.swap(next);
    }
    std::vector<Rect2> out;
    for (const Piece& p : pieces) {
        const float x0 = static_cast<float>(p.c0) * cell, x1 = std::min(static_cast<float>(p.c1) * cell, fw);
        const float y0 = static_cast<float>(p.r0) * cell, y1 = std::min(static_cast<float>(p.r1) * cell, fh);
        out.push_back(Rect2{Vec2{x0, y0}, Vec2{x1 - x0, y1 - y0}});
    }
    return out;
}

// Whether the art of `list` is opaque over the whole box from (0, 0) to `size`, judged from its
// solid, opaque rectangles (a sky's gradients) that span the box's width. What the art paints over
// them keeps them opaque, unless it replaces texels outright or runs a shader of its own.
bool opaque_over(const DrawList& list, Vec2 size) {
    for (const DrawCommand& cmd : list.commands)
        if (cmd.blend == BlendMode::Opaque || cmd.material) return false;
    constexpr float EPS = 1e-3f;
    std::vector<std::pair<float, float>> rows;
    for (const DrawOp& op : list.ops) {
        if (op.kind != DrawOpKind::Polygon || op.vertex_count != 4) continue;
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        bool solid = true;
        for (uint32_t k = 0; k < 4; ++k) {
            const Vertex& v = list.vertices[op.first_vertex + k];
            solid = solid && (v.params & 0xffu) == static_cast<uint32_t>(VertexMode::Solid) && (v.color >> 24) == 0xffu;
            lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        // Four corners of one upright rectangle, each a different one.
        unsigned corners = 0;
        for (uint32_t k = 0; k < 4; ++k) {
            const Vertex& v = list.vertices[op.first_vertex + k];
            const bool left = std::abs(v.x - lo.x) < EPS, right = std::abs(v.x - hi.x) < EPS;
            const bool top = std::abs(v.y - lo.y) < EPS, bottom = std::abs(v.y - hi.y) < EPS;
            if ((left == right) || (top == bottom)) solid = false;
            corners |= 1u << ((right ? 1 : 0) | (bottom ? 2 : 0));
        }
        if (solid && corners == 0b1111u && lo.x <= EPS && hi.x >= size.x - EPS) rows.emplace_back(lo.y, hi.y);
    }
    std::sort(rows.begin(), rows.end());
    float reached = 0.0f;
    for (const auto& [top, bottom] : rows) {
        if (top > reached + EPS) break;
        reached = std::max(reached, bottom);
    }
    return reached >= size.y - EPS;
}

}  // namespace

PaintedBackground::PaintedBackground() : ParallaxLayer("PaintedBackground", draw_order::ambient::MIDDLE) {}

PaintedBackground::~PaintedBackground() = default;

std::string PaintedBackground::root() const {
    if (const GameData* game = GameData::of(this)) return game->root();
    return paths::packaged_root();
}

std::shared_ptr<Texture> PaintedBackground::load_existing(const std::string& path, bool* exists) const {
    if (exists) *exists = false;
    if (path.empty()) return nullptr;
    const std::string full = path.front() == '/' ? path : files::join(root(), path);
    if (!files::exists(full)) return nullptr;
    if (exists) *exists = true;
    auto img = Image::load_png(full);
    if (!img || img->empty()) return nullptr;
    return Texture::from_image(*img, {}, full);
}

void PaintedBackground::ready() { build(); }

void PaintedBackground::build() {
    const std::string base = root();
    const GameData* game = GameData::of(this);
    shader_ = Shader::load(SHADER_PATH);
    // The live pass never brushes (its radius is 0): its program is built without the brush.
    live_shader_ = shader_->failed()
                       ? shader_
                       : Shader::from_source(shader_->name() + " (vivo)", "#define BRUSH_FLOW_LIVE\n" + shader_->source());
    dot_tex_ = AmbientEffect::make_soft_dot_texture(AmbientEffect::SOFT_DOT_SIZE);

    std::string id = !level_id.empty() ? level_id : BackgroundLook::infer_level_id(base, texture.get());
    CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(id) : nullptr;
    if (look) {
        resolved_look_ = look;
    } else if (def && !def->background_look.is_null()) {
        auto parsed = BackgroundLook::from_value(def->background_look, def->id);
        resolved_look_ = parsed ? std::make_shared<const BackgroundLook>(std::move(*parsed))
                                : std::make_shared<const BackgroundLook>(BackgroundLook::for_level(base, id));
    } else {
        resolved_look_ = std::make_shared<const BackgroundLook>(BackgroundLook::for_level(base, id));
    }
    if (level_id.empty()) level_id = resolved_look_->level_id;
    const BackgroundLayerSpec* mid = resolved_look_->get_layer(BackgroundLayerSpec::MIDDLE_ID);

    // The backdrop picture: the painting's own, the middle layer's fallback, then the workshop's.
    if (!texture) {
        if (def && !def->background_texture_path.empty()) texture = load_existing(def->background_texture_path);
        if (!texture && mid && !mid->fallback_texture_path.empty()) texture = load_existing(mid->fallback_texture_path);
        if (!texture) texture = load_existing(DEFAULT_TEXTURE);
        if (!texture) texture = Texture::fallback();
    }
    std::shared_ptr<Texture> picture = texture;
    has_alpha_mid_ = false;
    if (mid && !mid->texture_path.empty()) {
        if (auto layered = load_existing(mid->texture_path)) {
            picture = layered;
            has_alpha_mid_ = mid->has_alpha;
        }
    }

    const int mid_z = mid ? mid->z_index : draw_order::ambient::MIDDLE;
    bool sky_behind = false;
    for (const auto& entry : resolved_look_->layers) {
        if (!entry || entry->is_middle()) continue;
        if (ParallaxLayer* layer = build_layer(*entry)) {
            layers_[entry->id] = layer;
            if (entry->z_index < mid_z) sky_behind = true;
        }
    }
    const std::optional<std::pair<float, float>> opaque = opaque_middle_rows(mid, *picture, sky_behind);
    build_middle(mid, picture, sky_behind, opaque);
    layers_[BackgroundLayerSpec::MIDDLE_ID] = this;
    if (opaque)
        for (const auto& [layer_id, layer] : layers_)
            if (layer != this) layer->set_covered_by(this, opaque->first, opaque->second);

    if (Settings* settings = Settings::of(this)) {
        reduce_motion_ = settings->reduce_motion;
        settings->changed.connect(this, [this, settings](const std::string& key) {
            if (key == "reduce_motion") set_reduce_motion(settings->reduce_motion);
        });
    }

    ClassRegistry no_classes;
    const ClassRegistry& classes = game ? game->classes() : no_classes;
    for (const std::string& name : resolved_look_->ambient_effects) {
        std::unique_ptr<AmbientEffect> effect = AmbientFactory::create(name, classes);
        if (!effect) continue;  // unknown names are skipped without a word
        effect->configure(resolved_look_, has_alpha_mid_, reduce_motion_, dot_tex_);
        AmbientEffect* raw = add_child(std::move(effect));
        if (opaque) raw->set_covered_by(this, opaque->first, opaque->second);
        ambient_.push_back(raw);
        ambient_refs_.emplace_back(raw);
    }
    lay_sky_into_middle(mid, mid_z);
}

void PaintedBackground::lay_sky_into_middle(const BackgroundLayerSpec* mid, int mid_z) {
    if (!sky_in_middle) return;
    // Only one layer may lie behind the middle picture, and no effect: whatever lies behind is
    // drawn in the middle's pass, under it.
    const ParallaxLayer* behind = nullptr;
    for (const auto& [id, layer] : layers_) {
        if (layer == this || layer->layer() >= mid_z) continue;
        if (behind) return;
        behind = layer;
    }
    for (const AmbientEffect* effect : ambient_)
        if (effect->layer() < mid_z) return;
    const ArtBake* sky = nullptr;
    for (const ArtBake& art : art_bakes_)
        if (art.layer == behind) sky = &art;
    if (!sky || !sky->opaque || sky->layer->mirroring() || !sky->layer->has_vertical_span()) return;
    // Both must fill the view wherever the camera goes: the middle's copies are where the sky is
    // drawn, and they are drawn opaque. The middle's water clipping would show the sky through.
    const float mid_height = mid ? mid->target_height : target_height;
    if (sky->span_height < units::VIEW.y || mid_height < units::VIEW.y) return;
    if (mid && mid->clip_water) return;

    if (!sky_shader_) sky_shader_ = Shader::load(SKY_SHADER_PATH);
    sky_material_ = std::make_shared<ShaderMaterial>(sky_shader_);
    sky_material_->set_param("sky", sky->picture);
    sky_material_->set_param("sky_size", sky->size);
    sky_origin_ = sky->origin;
    sky_rows_ = std::min(sky->span_height, mid_height);
    sky_layer_ = sky->layer;
    for (const auto& child : children())
        // The opaque rows show no sky: they stay the plain picture.
        if (auto* piece = dynamic_cast<Sprite2D*>(child.get()); piece && !piece->name().starts_with("Opaque"))
            sky_pieces_.push_back(piece);
    push_sky_view();
}

void PaintedBackground::lay_sky(bool laid) {
    if (laid == sky_laid_) return;
    sky_laid_ = laid;
    for (Sprite2D* piece : sky_pieces_) {
        piece->set_material(laid ? sky_material_ : nullptr);
        piece->set_blend_mode(laid ? BlendMode::Opaque : BlendMode::Mix);
    }
    sky_layer_->set_visible(!laid);
}

void PaintedBackground::push_sky_view() {
    if (!sky_material_ || !sky_layer_) return;
    // Where the sky's own copies would be drawn this frame, found as the renderer finds it.
    Vec2 center = units::VIEW / 2.0f, zoom{1.0f, 1.0f};
    if (const Camera2D* cam = Camera2D::current_in(tree())) {
        center = cam->screen_center();
        zoom = cam->zoom();
    }
    // A view zoomed out past the rows of either picture sees beyond them: each layer draws itself.
    lay_sky(units::VIEW.y / zoom.y <= sky_rows_);
    if (!sky_laid_) return;
    // The shader is handed framebuffer texels, which a coarser target has fewer of than canvas
    // pixels.
    float texels_per_px = 1.0f;
    for (const Node* n = parent(); n; n = n->parent())
        if (const auto* target = dynamic_cast<const RenderTarget*>(n)) {
            if (target->width() > 0)
                texels_per_px = static_cast<float>(target->pixel_width()) / static_cast<float>(target->width());
            break;
        }
    const Transform2D xf = sky_layer_->copy_transform(0, center, zoom, units::VIEW);
    // canvas = origin + zoom * (art + texel), so texel = (canvas - origin) / zoom - art.
    const Vec2 k{1.0f / (xf.x.x * texels_per_px), 1.0f / (xf.y.y * texels_per_px)};
    sky_material_->set_param("sky_texel", k.x, k.y, -xf.origin.x / xf.x.x - sky_origin_.x, -xf.origin.y / xf.y.y - sky_origin_.y);
}

void PaintedBackground::build_middle(const BackgroundLayerSpec* spec, const std::shared_ptr<Texture>& picture, bool sky_behind,
                                     const std::optional<std::pair<float, float>>& opaque) {
    const Vec2 mid_scroll = spec ? spec->scroll : scroll;
    const int z = spec ? spec->z_index : draw_order::ambient::MIDDLE;
    const float height = spec ? spec->target_height : target_height;
    const float y = spec ? spec->y_offset : 0.0f;
    const float b = spec ? spec->bake_scale : bake_scale;
    const float radius = spec ? spec->bake_radius_texels : bake_radius_texels;
    const float strength = spec ? spec->flow_strength_texels : flow_strength_texels;
    if (spec) flow_speed = spec->flow_speed;

    set_scroll_factor(mid_scroll);
    set_layer(z);
    set_vertical_span(y, y + height);
    std::shared_ptr<Texture> baked = bake(picture, "Bake", b, radius, has_alpha_mid_, nullptr);
    const float h = static_cast<float>(std::max(picture->height(), 1));
    const float s = height / (h * b);
    tile_width_ = static_cast<float>(picture->width()) * b * s;
    set_repeat(2.0f * tile_width_ - 2.0f * SEAM_OVERLAP, 3);

    mid_material_ = live_material(baked, strength, has_alpha_mid_, spec, sky_behind);
    const Shown shown = show_live(baked, s, mid_material_, "Live");
    // Each copy is cut where the picture turns opaque: those rows replace what lies under them
    // instead of blending over it, which is the same picture for less work, and a whole screen of
    // it is the backdrop's largest fill. The rows above (where the sky shows through) and below
    // (the fade) are still blended.
    const Vec2 texels = shown.texture->size();
    int first = 0, last = 0;
    if (opaque) {
        first = std::clamp(static_cast<int>(std::ceil((opaque->first - y) / s)), 0, static_cast<int>(texels.y));
        last = std::clamp(static_cast<int>(std::floor((opaque->second - y) / s)), first, static_cast<int>(texels.y));
    }
    const float xs[2] = {0.0f, tile_width_ - SEAM_OVERLAP};
    for (int i = 0; i < 2; ++i) {
        if (last <= first) {
            add_tile(*this, i, shown.texture, Vec2{xs[i], y}, s, shown.material)->set_flip_h(i == 1);
            continue;
        }
        const int cuts[4] = {0, first, last, static_cast<int>(texels.y)};
        const char* names[3] = {"Tile", "Opaque", "Below"};
        for (int part = 0; part < 3; ++part) {
            const float top = static_cast<float>(cuts[part]), rows = static_cast<float>(cuts[part + 1] - cuts[part]);
            if (rows <= 0.0f) continue;
            Sprite2D* piece = add_tile(*this, i, shown.texture, Vec2{xs[i], y + top * s}, s, shown.material);
            piece->set_name(names[part] + std::to_string(i));
            piece->set_region(Rect2{Vec2{0.0f, top}, Vec2{texels.x, rows}});
            piece->set_flip_h(i == 1);
            if (part == 1) piece->set_blend_mode(BlendMode::Opaque);
        }
    }
}

std::optional<std::pair<float, float>> PaintedBackground::opaque_middle_rows(const BackgroundLayerSpec* spec,
                                                                             const Texture& picture, bool sky_behind) const {
    // Only an opaque picture hides what lies behind it; a cap on dark silhouettes, a see-through
    // tint or the water's clipping all let the layers behind show somewhere.
    if (has_alpha_mid_) return std::nullopt;
    if (spec && (spec->silhouette_cap < 1.0f || spec->tint.a < 1.0f || spec->clip_water)) return std::nullopt;
    const float height = spec ? spec->target_height : target_height;
    const float y = spec ? spec->y_offset : 0.0f;
    const float b = spec ? spec->bake_scale : bake_scale;
    // Two texels of the shown picture in from each end, so its filtering never blends in the
    // see-through rows.
    const float margin = OPAQUE_MARGIN_TEXELS * height / (static_cast<float>(std::max(picture.height(), 1)) * b);
    float top = y + margin;
    if (sky_behind && resolved_look_ && resolved_look_->fallback_sky_reveal > 0.0f)
        top += std::max(resolved_look_->fallback_sky_cutoff, MIN_SKY_CUTOFF) * height;
    const float bottom = y + height * (1.0f - (spec ? spec->bottom_fade : 0.0f)) - margin;
    if (bottom <= top) return std::nullopt;
    return std::pair{top, bottom};
}

ParallaxLayer* PaintedBackground::build_layer(const BackgroundLayerSpec& spec) {
    bool exists = false;
    std::shared_ptr<Texture> tex = load_existing(spec.texture_path, &exists);
    // A picture that is there but does not load counts as none: its fallback is not tried.
    if (!tex && !exists) tex = load_existing(spec.fallback_texture_path);
    if (!tex && spec.procedural_kind.empty()) return nullptr;

    auto* layer = add<ParallaxLayer>("Layer_" + spec.id, spec.z_index);
    layer->set_scroll_factor(spec.scroll);
    layer->set_repeat(0.0f, 1);
    // Every arrangement paints the rows from the layer's offset down by its height; a tall room
    // never sees past them.
    layer->set_vertical_span(spec.y_offset, spec.y_offset + spec.target_height);

    if (!tex) {
        const bool sparse = spec.sparse_period > 0.0f;
        auto art = std::make_unique<ProceduralLayerArt>();
        art->set_name("ProceduralArt");
        art->kind = spec.procedural_kind;
        if (const GameData* game = GameData::of(this))
            if (const auto* painter = ProceduralLayerArt::painter_for(game->classes(), art->kind)) art->painter = *painter;
        art->span_width = sparse ? ProceduralLayerArt::SPARSE_SPAN_WIDTH : ProceduralLayerArt::SPAN_WIDTH;
        art->span_height = spec.target_height;
        art->tint_color = spec.tint;
        art->haze_color = spec.haze_color;
        art->haze_amount = spec.haze_amount;
        art->dot_tex = dot_tex_;
        art->queue_redraw();
        const float period = sparse ? spec.sparse_period : PROCEDURAL_PERIOD;
        bake_art(std::move(art), *layer, spec, period);
        layer->set_repeat(period, 1);
        return layer;
    }

    const Vec2 tex_size{static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    const bool cropped = !whole_picture(spec.uv_rect);
    const Rect2 crop{spec.uv_rect.position * tex_size, spec.uv_rect.size * tex_size};
    const bool baked = spec.bake_radius_texels > MIN_BAKE_RADIUS || cropped;
    std::shared_ptr<Texture> shown = tex;
    if (baked)
        shown = bake(tex, "Bake_" + spec.id, spec.bake_scale, spec.bake_radius_texels, spec.has_alpha, cropped ? &crop : nullptr);
    const Vec2 c = cropped ? crop.size : tex_size;
    const float f = baked ? spec.bake_scale : 1.0f;
    const float s = spec.target_height / std::max(c.y * f, 1e-3f);
    const float w = c.x * f * s;

    std::shared_ptr<ShaderMaterial> live = live_material(shown, spec.flow_strength_texels, spec.has_alpha, &spec, false);
    flows_.push_back(Flow{live, spec.flow_speed, 0.0f});
    if (spec.irregular_clusters) live->set_param("edge_inset", 0.0f);
    const ClusterRow* rows = spec.uv_rect.size.x < NARROW_CROP ? NARROW_CLUSTERS : WIDE_CLUSTERS;
    const float largest = spec.irregular_clusters ? s * std::max({rows[0].scale, rows[1].scale, rows[2].scale}) : s;
    const Shown live_shown = show_live(shown, largest, live, "Live_" + spec.id);
    const std::shared_ptr<ShaderMaterial>& material = live_shown.material;
    shown = live_shown.texture;

    float period = 0.0f;
    if (spec.irregular_clusters) {
        // The strips are cut in texels of the shown picture.
        const Vec2 shown_px{c.x * f, c.y * f};
        float cursor = CLUSTER_START_X;
        for (int i = 0; i < 3; ++i) {
            const ClusterRow& row = rows[i];
            const float scale = s * row.scale;
            const float y = spec.y_offset + (1.0f - row.scale) * spec.target_height + row.dy;
            Sprite2D* strip = add_tile(*layer, i, shown, Vec2{cursor, y}, scale, material);
            const float strip_w = (row.u1 - row.u0) * shown_px.x;
            strip->set_region(Rect2{Vec2{row.u0 * shown_px.x, 0.0f}, Vec2{strip_w, shown_px.y}});
            strip->set_flip_h(row.mirrored);
            cursor += strip_w * scale + row.gap;
        }
        period = std::max(cursor, MIN_CLUSTER_PERIOD);
    } else if (spec.mirror_repeat) {
        add_tile(*layer, 0, shown, Vec2{0.0f, spec.y_offset}, s, material);
        add_tile(*layer, 1, shown, Vec2{w - 1.0f, spec.y_offset}, s, material)->set_flip_h(true);
        period = 2.0f * w - 2.0f;
    } else {
        add_tile(*layer, 0, shown, Vec2{0.0f, spec.y_offset}, s, material);
        period = std::max(w, spec.sparse_period);
    }
    layer->set_repeat(period, repeat_count_for(period));
    return layer;
}

PaintedBackground::Shown PaintedBackground::show_live(const std::shared_ptr<Texture>& picture, float shown_scale,
                                                      const std::shared_ptr<ShaderMaterial>& live, const std::string& name) {
    // Every copy of the layer shows the same paint: it flows once a frame, at no more texels than
    // the picture is shown with, and the copies are plain pictures of that.
    const Vec2 size = picture->size();
    auto* target = add<RenderTarget>(name, std::max(1, static_cast<int>(std::lround(size.x))),
                                     std::max(1, static_cast<int>(std::lround(size.y))), std::min(1.0f, shown_scale));
    // Painted on its first frame, then when the flow or the light asks (see process()).
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    // The picture covers the whole target, so it replaces last frame's paint outright: laid over a
    // cleared target it would come out the same, after a clear and a blend of every texel.
    target->set_clear(RenderTarget::ClearMode::Never);
    target->set_timing_stage(FrameStage::Backdrop);
    // The paint flows a fraction of a texel a frame: a frame-old picture looks the same, and the
    // frame never waits for it to be painted.
    target->set_drawn_ahead(true);
    auto* sprite = target->add<Sprite2D>("Source", picture);
    sprite->set_centered(false);
    sprite->set_blend_mode(BlendMode::Opaque);
    sprite->set_material(live);
    live_targets_.push_back(target);
    // The water is clipped where the layer lands on screen: its copies hide what lies below the
    // surface, through a small shader of their own that takes the clip in the live one's place.
    auto clipped = std::find(water_clipped_.begin(), water_clipped_.end(), live);
    if (clipped == water_clipped_.end()) return Shown{target->texture(), nullptr};
    if (!clip_shader_) clip_shader_ = Shader::load(CLIP_SHADER_PATH);
    auto clip = std::make_shared<ShaderMaterial>(clip_shader_);
    clip->set_param("water_clip_0", 0.0f, 0.0f, 0.0f, 0.0f);
    clip->set_param("water_clip_1", 0.0f, 0.0f, 0.0f, 0.0f);
    *clipped = clip;
    return Shown{target->texture(), clip};
}

void PaintedBackground::bake_art(std::unique_ptr<ProceduralLayerArt> art, ParallaxLayer& layer, const BackgroundLayerSpec& spec,
                                 float period) {
    // Where the strokes land: beams and clouds may reach past the span, and are kept.
    DrawList list;
    Canvas canvas(list);
    art->draw(canvas);
    if (list.vertices.empty()) {
        art->set_position(Vec2{0.0f, spec.y_offset});
        layer.add_child(std::move(art));
        return;
    }
    Vec2 lo{list.vertices[0].x, list.vertices[0].y}, hi = lo;
    for (const Vertex& v : list.vertices) {
        lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    lo = Vec2{std::floor(lo.x), std::floor(lo.y)};
    const int w = std::max(1, static_cast<int>(std::ceil(hi.x - lo.x)));
    const int h = std::max(1, static_cast<int>(std::ceil(hi.y - lo.y)));
    // The art never changes: it is painted once into a picture of its own, and each frame shows
    // that picture instead of its hundreds of overlapping strokes.
    auto* target = add<RenderTarget>("Bake_" + spec.id, w, h);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    target->set_clear(RenderTarget::ClearMode::Transparent);
    art->set_position(Vec2{-lo.x, -lo.y});
    target->add_child(std::move(art));
    // Art within one repeat period that covers it whole, rows and columns, hides whatever lies
    // behind it.
    const bool fits = lo.x >= 0.0f && lo.x + static_cast<float>(w) <= period && lo.y <= 0.0f;
    art_bakes_.push_back(ArtBake{&layer, target->texture(), Vec2{lo.x, spec.y_offset + lo.y},
                                 Vec2{static_cast<float>(w), static_cast<float>(h)}, spec.target_height,
                                 fits && opaque_over(list, Vec2{period, spec.target_height})});
    // The picture is shown only where its strokes fall.
    int index = 0;
    for (const Rect2& band : art_pieces(list, lo, w, h)) {
        auto* sprite = layer.add<Sprite2D>("Tile" + std::to_string(index++), target->texture());
        sprite->set_centered(false);
        sprite->set_region(band);
        sprite->set_position(Vec2{lo.x, spec.y_offset + lo.y} + band.position);
    }
}

std::shared_ptr<Texture> PaintedBackground::bake(const std::shared_ptr<Texture>& source, const std::string& name, float scale,
                                                 float radius, bool alpha, const Rect2* region) {
    const Vec2 size = region ? region->size : Vec2{static_cast<float>(source->width()), static_cast<float>(source->height())};
    const int w = std::max(2, static_cast<int>(size.x * scale));
    const int h = std::max(2, static_cast<int>(size.y * scale));
    auto* target = add<RenderTarget>(name, w, h);
    target->set_update_mode(RenderTarget::UpdateMode::Once);
    target->set_clear(alpha ? RenderTarget::ClearMode::Transparent : RenderTarget::ClearMode::Color, Color::black());

    auto material = std::make_shared<ShaderMaterial>(shader_);
    material->set_param("albedo", source);
    material->set_param("radius_texels", radius / std::max(scale, MIN_BAKE_DIVISOR));
    material->set_param("flow_strength_texels", 0.0f);
    material->set_param("preserve_alpha", alpha);
    if (region) material->set_param("edge_inset", 0.0f);

    auto* sprite = target->add<Sprite2D>("Source", source);
    sprite->set_centered(false);
    sprite->set_scale(Vec2{scale, scale});
    if (region) sprite->set_region(*region);
    sprite->set_material(material);
    return target->texture();
}

std::shared_ptr<ShaderMaterial> PaintedBackground::live_material(const std::shared_ptr<Texture>& shown, float flow_strength,
                                                                 bool alpha, const BackgroundLayerSpec* spec, bool sky) {
    auto m = std::make_shared<ShaderMaterial>(live_shader_);
    m->set_param("albedo", shown);
    m->set_param("radius_texels", 0.0f);
    m->set_param("flow_strength_texels", flow_strength);
    m->set_param("preserve_alpha", alpha);
    m->set_param("flow_time", 0.0f);
    if (spec) {
        m->set_param("layer_tint", spec->tint);
        set_rgb(*m, "haze_color", spec->haze_color);
        m->set_param("haze_amount", spec->haze_amount);
        m->set_param("saturation", spec->saturation);
        m->set_param("contrast", spec->contrast);
        m->set_param("brightness", spec->brightness);
        set_rgb(*m, "shadow_floor", spec->shadow_floor);
        m->set_param("silhouette_cap", spec->silhouette_cap);
        set_rgb(*m, "bottom_rim_color", spec->bottom_rim_color);
        m->set_param("bottom_rim_strength", spec->bottom_rim_strength);
        m->set_param("lower_warmth", spec->lower_warmth);
        m->set_param("play_band_haze", spec->play_band_haze);
        m->set_param("play_band_desat", spec->play_band_desat);
        m->set_param("play_band_y", spec->play_band_y);
        m->set_param("bottom_fade", spec->bottom_fade);
        if (!whole_picture(spec->uv_rect)) m->set_param("edge_inset", CROP_EDGE_INSET);
        if (spec->clip_water) {
            m->set_param("water_clip_0", 0.0f, 0.0f, 0.0f, 0.0f);
            m->set_param("water_clip_1", 0.0f, 0.0f, 0.0f, 0.0f);
            water_clipped_.push_back(m);
        }
    }
    if (sky && !alpha && resolved_look_ && resolved_look_->fallback_sky_reveal > 0.0f) {
        m->set_param("fallback_sky_reveal", resolved_look_->fallback_sky_reveal);
        m->set_param("fallback_sky_cutoff", resolved_look_->fallback_sky_cutoff);
    }
    graded_.push_back(
        Graded{m, spec ? spec->tint : Color::white(), spec ? spec->haze_color : NEUTRAL_HAZE, spec ? spec->brightness : 1.0f});
    return m;
}

std::vector<std::shared_ptr<ShaderMaterial>> PaintedBackground::live_materials() const {
    std::vector<std::shared_ptr<ShaderMaterial>> out;
    for (const Graded& g : graded_) out.push_back(g.material);
    return out;
}

void PaintedBackground::set_reduce_motion(bool on) {
    reduce_motion_ = on;
    for (auto& ref : ambient_refs_)
        if (AmbientEffect* e = ref.get()) e->set_reduce_motion(on);
}

ParallaxLayer* PaintedBackground::get_layer(std::string_view id) const {
    auto it = layers_.find(id);
    return it == layers_.end() ? nullptr : it->second;
}

AmbientEffect* PaintedBackground::get_ambient(std::string_view id) const {
    for (const auto& ref : ambient_refs_)
        if (AmbientEffect* e = ref.get(); e && e->effect_id() == id) return e;
    return nullptr;
}

void PaintedBackground::set_stage_light(Color tint, float amount, float brightness) {
    light_tint_ = tint;
    light_amount_ = std::clamp(amount, 0.0f, 1.0f);
    light_brightness_ = std::clamp(brightness, LIGHT_MIN_BRIGHTNESS, LIGHT_MAX_BRIGHTNESS);
    const float a = light_amount_;
    for (const Graded& g : graded_) {
        const Color lit{g.base_tint.r * (1.0f - a + a * tint.r), g.base_tint.g * (1.0f - a + a * tint.g),
                        g.base_tint.b * (1.0f - a + a * tint.b), g.base_tint.a};
        g.material->set_param("layer_tint", lit);
        const Color haze = g.base_haze.lerp(Color{tint.r, tint.g, tint.b, g.base_haze.a}, a * LIGHT_HAZE_SHARE);
        set_rgb(*g.material, "haze_color", haze);
        g.material->set_param("brightness", g.base_brightness * light_brightness_);
    }
    for (RenderTarget* t : live_targets_) t->request_update();
}

}  // namespace kelvo
