#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include "backend.h"
#include "engine/core/log.h"
#include "engine/render/camera2d.h"
#include "engine/render/canvas.h"
#include "engine/render/overlay_cache.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_tree.h"
#include "item_cache.h"
#include "outline_hulls.h"
#include "still_atlas.h"

namespace kelvo {

namespace {

uint32_t modulate(uint32_t c, uint32_t m) {
    auto ch = [](uint32_t a, uint32_t b, int s) { return ((((a >> s) & 0xff) * ((b >> s) & 0xff) + 127) / 255) << s; };
    return ch(c, m, 0) | ch(c, m, 8) | ch(c, m, 16) | ch(c, m, 24);
}

bool texture_compatible(const Texture* a, const Texture* b) { return !a || !b || a == b; }

// A long run of only textured or only solid drawing keeps to itself, so it can use the cut-down
// shader that software rasterizers draw several times faster; so does a run, or a call, that
// covers much of the screen (a backdrop layer's picture), since the mixed shader would run over
// every one of its pixels. Short, small runs mix into one batch instead, which keeps interleaved
// sprites and shapes from costing a draw call each.
constexpr uint32_t PURE_RUN_INDICES = 600;
constexpr float PURE_RUN_PIXELS = 128.0f * 128.0f;
// A call of at least this many indices that reaches past the pass is sorted triangle by triangle;
// smaller ones cost less to draw whole than to sort.
constexpr uint32_t CULL_MIN_INDICES = 96;
const uint8_t TEXTURED_BIT = mode_bit(VertexMode::Textured);
const uint8_t SOLID_BIT = mode_bit(VertexMode::Solid);

// The game is drawn at 640x360 on purpose: at a whole factor each of its pixels becomes a square
// block of the window's, which is its look and the cheapest copy there is; between whole factors
// blocks of uneven size would shimmer as things move, so the picture is filtered there instead.
TextureFilter scale_up_filter(const Texture& source, int width, int height) {
    const int w = source.width(), h = source.height();
    if (w <= 0 || h <= 0 || width % w != 0 || height % h != 0 || width / w != height / h) return source.options().filter;
    return TextureFilter::Nearest;
}

bool is_pure(uint8_t modes) { return modes == TEXTURED_BIT || modes == SOLID_BIT; }

// The box, on the pass, of a rectangle of an item's space placed by `xf` (turned or not).
Rect2 placed_box(const Transform2D& xf, const Rect2& r) {
    const Vec2 c[4] = {xf.xform(r.position), xf.xform({r.right(), r.top()}), xf.xform(r.end()), xf.xform({r.left(), r.bottom()})};
    Rect2 box{c[0], {}};
    for (const Vec2& p : c) box = box.expand_to(p);
    return box;
}

bool keeps_pure_run(const FrameBatch& cur, uint8_t incoming, float incoming_cover) {
    if ((incoming & ~cur.modes) == 0 && is_pure(cur.modes)) return false;  // stays pure merged
    if (is_pure(cur.modes) && (cur.index_count >= PURE_RUN_INDICES || cur.cover >= PURE_RUN_PIXELS)) return true;
    return is_pure(incoming) && incoming_cover >= PURE_RUN_PIXELS && incoming != cur.modes;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), overlay_cache_(std::make_unique<OverlayCache>()), still_pictures_(backend_->is_gl()) {
    canvas_ = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, TextureOptions{}, "canvas");
    canvas_->make_render_target(Vec2(LOGICAL_WIDTH, LOGICAL_HEIGHT), LOGICAL_WIDTH, LOGICAL_HEIGHT);
}

Renderer::~Renderer() = default;

const FrameData& Renderer::recorded() const {
    static const FrameData empty;
    return recorded_ ? *recorded_ : empty;
}

bool Renderer::is_gl() const { return backend_->is_gl(); }

void Renderer::render_frame(SceneTree& tree, const Viewport& viewport) { render(*tree.root(), viewport, tree.unscaled_time()); }

void Renderer::render_frame(SceneTree& tree, const Viewport& viewport, const std::function<void()>& before_window) {
    before_window_ = &before_window;
    render(*tree.root(), viewport, tree.unscaled_time());
    // Called once: a read-back drawing the frame again later draws no window of the shell's.
    if (before_window_) before_window();
    before_window_ = nullptr;
}

// --- collecting the tree ---

Camera2D* Renderer::camera_for(RenderTarget* target) const {
    for (Camera2D* cam : cameras_) {
        if (!cam->is_current() || !cam->is_visible_in_tree()) continue;
        RenderTarget* owner = nullptr;
        for (Node* n = cam->parent(); n; n = n->parent()) {
            if (auto* rt = dynamic_cast<RenderTarget*>(n)) {
                owner = rt;
                break;
            }
        }
        if (owner == target) return cam;
    }
    return nullptr;
}

int Renderer::new_pass(RenderTarget* target, Vec2 size) {
    if (static_cast<int>(passes_.size()) <= pass_count_) passes_.emplace_back();
    PassRef& p = passes_[pass_count_];
    p.target = target;
    p.size = size;
    p.camera = camera_for(target);
    p.layers.clear();
    if (p.camera) p.camera->set_viewport_size(size);
    int id = pass_count_++;
    new_layer(id, nullptr, 0, p.camera ? p.camera->view_transform() : Transform2D{});
    return id;
}

int Renderer::new_layer(int pass, CanvasLayer* layer, int index, const Transform2D& xf) {
    if (static_cast<int>(layers_.size()) <= layer_count_) layers_.emplace_back();
    LayerRef& l = layers_[layer_count_];
    l.layer = layer;
    l.index = index;
    l.order = static_cast<int>(passes_[pass].layers.size());
    l.xf = xf;
    l.z_varies = false;
    l.first_z = 0;
    l.items.clear();
    passes_[pass].layers.push_back(layer_count_);
    return layer_count_++;
}

void Renderer::visit_children(Node* n, int pass, int layer, const Transform2D& xf, Color mod, int z) {
    for (const auto& child : n->children()) visit(child.get(), pass, layer, xf, mod, z);
}

bool Renderer::visit(Node* n, int pass, int layer, const Transform2D& xf, Color mod, int z) {
    if (n->is_suspended()) return false;
    if (auto* ci = dynamic_cast<CanvasItem*>(n)) {
        if (!ci->is_visible()) return false;
        auto* n2 = dynamic_cast<Node2D*>(ci);
        Transform2D local = ci->local_transform();
        Transform2D gxf = n2 && n2->is_top_level() ? local : xf * local;
        Color m = mod * ci->modulate();
        int iz = ci->z_as_relative() ? z + ci->z_index() : ci->z_index();
        auto& items = layers_[layer].items;
        size_t self = items.size();
        if (self == 0)
            layers_[layer].first_z = iz;
        else if (iz != layers_[layer].first_z)
            layers_[layer].z_varies = true;
        items.push_back(ItemRef{ci, gxf, m * ci->self_modulate(), iz});
        for (const auto& child : n->children()) {
            size_t block = layers_[layer].items.size();
            bool behind = visit(child.get(), pass, layer, gxf, m, iz);
            if (behind && layers_[layer].items.size() > block) {
                auto& it = layers_[layer].items;
                // Move the child's block in front of this item.
                std::rotate(it.begin() + static_cast<std::ptrdiff_t>(self), it.begin() + static_cast<std::ptrdiff_t>(block),
                            it.end());
                self += it.size() - block;
            }
        }
        return ci->show_behind_parent();
    }
    if (auto* cl = dynamic_cast<CanvasLayer*>(n)) {
        if (!cl->is_visible()) return false;
        if (auto* rt = dynamic_cast<RenderTarget*>(cl)) {
            if (!rt->take_update()) return false;
            int p = new_pass(rt, rt->size());
            visit_children(n, p, passes_[p].layers.front(), Transform2D{}, Color::white(), 0);
            pass_order_.push_back(p);
            return false;
        }
        Transform2D lxf = cl->transform();
        Camera2D* cam = passes_[pass].camera;
        if (cl->follows_camera() && cam) lxf = lxf * cam->view_transform();
        int l = new_layer(pass, cl, cl->layer(), lxf);
        visit_children(n, pass, l, Transform2D{}, Color::white(), 0);
        return false;
    }
    visit_children(n, pass, layer, xf, mod, z);
    return false;
}

void Renderer::collect(Node& root) {
    layer_count_ = 0;
    pass_count_ = 0;
    pass_order_.clear();
    cameras_.clear();
    if (SceneTree* tree = root.tree()) {
        for (Node* n : tree->nodes_in_group(Camera2D::GROUP))
            if (auto* cam = dynamic_cast<Camera2D*>(n)) cameras_.push_back(cam);
    }
    int main = new_pass(nullptr, Vec2(LOGICAL_WIDTH, LOGICAL_HEIGHT));
    visit(&root, main, passes_[main].layers.front(), Transform2D{}, Color::white(), 0);
    pass_order_.push_back(main);
}

// --- batching ---

Renderer::ItemCache& Renderer::cache_of(CanvasItem& item) {
    auto cache = std::static_pointer_cast<ItemCache>(item.render_cache);
    if (!cache || item.redraw_requested()) {
        if (!cache) {
            cache = std::make_shared<ItemCache>();
            item.render_cache = cache;
        }
        cache->list.clear();
        ++cache->version;
        cache->outline.reset();
        Canvas canvas(cache->list);
        item.draw(canvas);
        item.clear_redraw_request();
        cache->pieces_stale = true;
        ++stats_.redrawn_items;
    }
    return *cache;
}

void Renderer::emit_item(const ItemRef& ref, const Transform2D& layer_xf, int pass_out, int layer_index, FrameStage stage) {
    CanvasItem* item = ref.item;
    ItemCache& cache = cache_of(*item);
    ++stats_.items;
    const DrawList& list = cache.list;
    if (list.indices.empty()) return;
    const Transform2D xf = layer_xf * ref.xf;
    const uint32_t tint = pack_color(ref.color);
    if (item->has_outline() && still_pictures_ && !item->cached_picture() &&
        emit_still(*item, cache, xf, ref.color, pass_out, stage)) {
        if (backend_->wants_ops()) record_ops(list, *item, xf, ref.color, pass_out, layer_index);
        return;
    }
    if (item->has_outline()) emit_outline(*item, cache, xf, ref.color.a, pass_out, stage);
    // Drawn from its pieces once they are all painted.
    if (item->cached_picture() && !cache.too_big && !cache.pieces_stale)
        emit_pieces(cache, xf, tint, pass_out, stage);
    else
        emit_list(list, item_material(*item), xf, tint, pass_out, stage, nullptr, spans_of(cache));
    if (backend_->wants_ops()) record_ops(list, *item, xf, ref.color, pass_out, layer_index);
}

void Renderer::emit_outline(const CanvasItem& item, ItemCache& cache, const Transform2D& xf, float alpha, int pass_out,
                            FrameStage stage) {
    // Eight stamps around the drawing: straight and diagonal, the diagonals at the same distance.
    constexpr float D = 0.70710678f;
    static constexpr Vec2 DIRS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {D, D}, {-D, D}, {D, -D}, {-D, -D}};
    const DrawList& list = cache.list;
    Color ink = item.outline_color();
    ink.a *= alpha;
    if (ink.a <= 0.0f) return;
    const float width = item.outline_width();
    if (emit_outline_quads(list, xf, ink, width, pass_out, stage)) return;
    outline_quads_.clear();
    // Plain shapes are inked by one grown copy each; only what is left is stamped. An item that is
    // only moved keeps the split from frame to frame, worked out where it stands at the origin.
    const bool moved_only = xf.x == Vec2{1.0f, 0.0f} && xf.y == Vec2{0.0f, 1.0f};
    OutlineSplit* split = nullptr;
    Transform2D hulls_at{};
    if (moved_only) {
        const uint32_t key = pack_color(ink);
        if (!cache.outline || cache.outline_ink != key || cache.outline_width != width ||
            cache.outline_skipped != outline_skip_.size()) {
            if (!cache.outline) cache.outline = std::make_unique<OutlineSplit>();
            split_outline(list, Transform2D{}, ink, width, outline_skip_, *cache.outline);
            cache.outline_ink = key;
            cache.outline_width = width;
            cache.outline_skipped = outline_skip_.size();
        }
        split = cache.outline.get();
        hulls_at = Transform2D::translation(xf.origin);
    } else {
        if (!outline_split_) outline_split_ = std::make_unique<OutlineSplit>();
        split = outline_split_.get();
        split_outline(list, xf, ink, width, outline_skip_, *split);
    }
    if (!split->hulls.indices.empty()) emit_list(split->hulls, nullptr, hulls_at, 0xffffffffu, pass_out, stage);
    if (split->rest.indices.empty()) return;
    for (const Vec2& d : DIRS) {
        const Stamp stamp{d * width, ink};
        emit_list(split->rest, nullptr, xf, 0xffffffffu, pass_out, stage, &stamp);
    }
}

namespace {

// The eight stamps of an outline in one pass over a sprite's quad grown by the outline's width:
// each pixel reads the sprite's coverage where each stamp would have put it and lays the ink as
// the eight stamps blended one over another would. Only for quads whose picture is an axis-aligned
// part of their texture: the stamp's pixel is then where the quad, moved by the stamp, covers it.
constexpr const char* OUTLINE_SHADER = R"(
// uv of the stamp's offset: (x per width along x, y per width along x, then along y).
uniform vec4 reach;
// The quad's part of the texture: (u0, v0, u1, v1).
uniform vec4 region;
float left = 1.0;
void stamp(vec2 dir) {
    vec2 uv = v_uv - dir.x * reach.xy - dir.y * reach.zw;
    vec2 inside = step(region.xy, uv) * step(uv, region.zw);
    left *= 1.0 - v_color.a * texture(u_texture, uv).a * inside.x * inside.y;
}
void main() {
    const float D = 0.70710678;
    stamp(vec2(1.0, 0.0));
    stamp(vec2(-1.0, 0.0));
    stamp(vec2(0.0, 1.0));
    stamp(vec2(0.0, -1.0));
    stamp(vec2(D, D));
    stamp(vec2(-D, D));
    stamp(vec2(D, -D));
    stamp(vec2(-D, -D));
    float a = v_color.a;
    float cover = 1.0 - left;
    vec3 ink = a > 0.0 ? v_color.rgb / a : vec3(0.0);
    frag_color = vec4(ink * cover, cover);
}
)";

// Every outlined sprite goes through it, whatever its texture.
std::shared_ptr<Shader> outline_program() {
    auto shader = Shader::from_source("outline", OUTLINE_SHADER);
    shader->set_draws_sprites(true);
    return shader;
}

}  // namespace

// A quad of a draw list: vertices a, b, c, d around it, drawn as (a, b, c) and (a, c, d).
struct Renderer::ListQuad {
    const Vertex* v[4];
    const DrawCommand* cmd;
};

// The quads of the list's textured calls that can be outlined in one pass, and whether anything
// else is left to stamp.
bool Renderer::as_quads(const DrawList& list, std::vector<ListQuad>& out) {
    out.clear();
    bool rest = false;
    for (const DrawCommand& cmd : list.commands) {
        if (!cmd.index_count || cmd.blend == BlendMode::Add) continue;
        const size_t first = out.size();
        bool quads = cmd.modes == TEXTURED_BIT && cmd.texture && cmd.clip < 0 && cmd.index_count % 6 == 0;
        for (uint32_t k = 0; quads && k < cmd.index_count; k += 6) {
            const uint32_t* i = list.indices.data() + cmd.first_index + k;
            if (i[3] != i[0] || i[4] != i[2]) {
                quads = false;
                break;
            }
            const Vertex* v[4] = {&list.vertices[i[0]], &list.vertices[i[1]], &list.vertices[i[2]], &list.vertices[i[5]]};
            // A parallelogram whose corners sit on the corners of a rectangle of the texture, with
            // one coverage all over.
            constexpr float EPS = 1e-4f;
            quads =
                std::abs(v[0]->x + v[2]->x - v[1]->x - v[3]->x) <= EPS && std::abs(v[0]->y + v[2]->y - v[1]->y - v[3]->y) <= EPS;
            const bool along_u = v[0]->v == v[1]->v && v[2]->v == v[3]->v && v[1]->u == v[2]->u && v[3]->u == v[0]->u;
            const bool along_v = v[0]->u == v[1]->u && v[2]->u == v[3]->u && v[1]->v == v[2]->v && v[3]->v == v[0]->v;
            quads = quads && (along_u || along_v);
            // A texture that repeats would show again past its edges; one that does not shows nothing there.
            for (const Vertex* p : v)
                quads = quads && (p->color >> 24) == (v[0]->color >> 24) &&
                        (!cmd.texture->options().repeat || (p->u >= 0.0f && p->v >= 0.0f && p->u <= 1.0f && p->v <= 1.0f));
            if (quads) out.push_back(ListQuad{{v[0], v[1], v[2], v[3]}, &cmd});
        }
        if (!quads) {
            out.resize(first);
            rest = true;
        }
    }
    return rest;
}

struct Renderer::GrownQuad {
    Vec2 corner[4];
    Vec2 uv[4];
    std::array<float, 4> reach, region;
};

bool Renderer::emit_outline_quads(const DrawList& list, const Transform2D& xf, Color ink, float width, int pass_out,
                                  FrameStage stage) {
    outline_quads_.clear();
    outline_skip_.clear();
    if (layer_rows_) return false;
    const bool rest = as_quads(list, outline_quads_);
    for (const ListQuad& q : outline_quads_) outline_skip_.push_back(q.cmd);
    const FramePass& pass = frame_.passes[static_cast<size_t>(pass_out)];
    std::vector<GrownQuad>& grown = outline_grown_;
    grown.clear();
    for (const ListQuad& q : outline_quads_) {
        Vec2 p[4], t[4];
        for (int k = 0; k < 4; ++k) p[k] = xf.xform({q.v[k]->x, q.v[k]->y}), t[k] = Vec2{q.v[k]->u, q.v[k]->v};
        // The screen-to-uv map of the quad: uv = t0 + N (p - p0), N = dUV dP^-1.
        const Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
        const Vec2 f1 = t[1] - t[0], f2 = t[3] - t[0];
        const float det = e1.x * e2.y - e2.x * e1.y;
        if (std::abs(det) < 1e-6f) {
            outline_quads_.clear();
            return false;
        }
        // dP^-1 = [[e2.y, -e2.x], [-e1.y, e1.x]] / det
        const Vec2 col_x = Vec2{f1.x * e2.y - f2.x * e1.y, f1.y * e2.y - f2.y * e1.y} / det;    // uv per screen x
        const Vec2 col_y = Vec2{-f1.x * e2.x + f2.x * e1.x, -f1.y * e2.x + f2.y * e1.x} / det;  // uv per screen y
        Rect2 box{p[0], {}};
        for (const Vec2& c : p) box = box.expand_to(c);
        box = box.grow(width);
        GrownQuad g;
        const Vec2 corners[4] = {box.position, {box.right(), box.top()}, box.end(), {box.left(), box.bottom()}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 d = corners[k] - p[0];
            g.corner[k] = corners[k];
            g.uv[k] = t[0] + col_x * d.x + col_y * d.y;
        }
        g.reach = {col_x.x * width, col_x.y * width, col_y.x * width, col_y.y * width};
        const Vec2 lo{std::min({t[0].x, t[1].x, t[2].x, t[3].x}), std::min({t[0].y, t[1].y, t[2].y, t[3].y})};
        const Vec2 hi{std::max({t[0].x, t[1].x, t[2].x, t[3].x}), std::max({t[0].y, t[1].y, t[2].y, t[3].y})};
        g.region = {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f), std::min(hi.x, 1.0f), std::min(hi.y, 1.0f)};
        grown.push_back(g);
    }
    if (!outline_shader_) outline_shader_ = outline_program();
    const Rect2 view{{}, pass.logical_size};
    const bool offscreen_culling = pass.kind != FramePass::Kind::Window;
    for (size_t k = 0; k < grown.size(); ++k) {
        const GrownQuad& g = grown[k];
        Rect2 box{g.corner[0], {}};
        for (const Vec2& c : g.corner) box = box.expand_to(c);
        if (offscreen_culling && !box.intersects(view)) continue;
        const DrawCommand& cmd = *outline_quads_[k].cmd;
        if (cmd.texture == pass.target) continue;
        if (outline_used_ == outline_materials_.size())
            outline_materials_.push_back(std::make_shared<ShaderMaterial>(outline_shader_));
        ShaderMaterial& m = *outline_materials_[outline_used_++];
        m.set_param("reach", g.reach[0], g.reach[1], g.reach[2], g.reach[3]);
        m.set_param("region", g.region[0], g.region[1], g.region[2], g.region[3]);
        Color c = ink;
        c.a *= static_cast<float>(outline_quads_[k].v[0]->color >> 24) / 255.0f;
        FrameBatch b;
        b.first_index = static_cast<uint32_t>(push_quad(g.corner, g.uv, pack_color(c), pack_params(VertexMode::Textured)));
        b.index_count = 6;
        b.texture = cmd.texture;
        b.material = &m;
        b.blend = BlendMode::Mix;
        b.modes = TEXTURED_BIT;
        b.stage = stage;
        const Rect2 seen = box.intersection(view);
        b.cover = seen.size.x * seen.size.y;
        frame_.batches.push_back(b);
        ++frame_.passes.back().batch_count;
        has_batch_ = true;
    }
    return !rest;
}

// The outline's shader is built the first time it draws; a triangle of no size through it in the
// very first frame builds it then, rather than in the frame the first outlined sprite comes into view.
void Renderer::warm_outline_shader() {
    outline_warm_ = true;
    if (frame_.passes.empty()) return;
    if (!outline_shader_) outline_shader_ = outline_program();
    if (outline_used_ == outline_materials_.size())
        outline_materials_.push_back(std::make_shared<ShaderMaterial>(outline_shader_));
    const uint32_t base = static_cast<uint32_t>(frame_.vertices.size());
    for (int k = 0; k < 3; ++k) frame_.vertices.push_back({0, 0, 0, 0, 0, pack_params(VertexMode::Textured)});
    FrameBatch b;
    b.first_index = static_cast<uint32_t>(frame_.indices.size());
    b.index_count = 3;
    b.material = outline_materials_[outline_used_++].get();
    b.modes = TEXTURED_BIT;
    b.stage = frame_.passes.back().stage;
    frame_.indices.insert(frame_.indices.end(), {base, base + 1, base + 2});
    frame_.batches.push_back(b);
    ++frame_.passes.back().batch_count;
}

const std::vector<Renderer::CommandSpan>* Renderer::spans_of(ItemCache& cache) {
    if (cache.list.vertices.size() < SPAN_MIN_VERTICES) return nullptr;
    if (cache.spans_version == cache.version) return &cache.spans;
    cache.spans_version = cache.version;
    cache.spans.clear();
    const DrawList& list = cache.list;
    for (const DrawCommand& cmd : list.commands) {
        CommandSpan s{UINT32_MAX, 0, {1e30f, 1e30f}, {-1e30f, -1e30f}};
        for (uint32_t k = 0; k < cmd.index_count; ++k) {
            const uint32_t i = list.indices[cmd.first_index + k];
            const Vertex& v = list.vertices[i];
            s.first_vertex = std::min(s.first_vertex, i);
            s.end_vertex = std::max(s.end_vertex, i + 1);
            s.lo = Vec2{std::min(s.lo.x, v.x), std::min(s.lo.y, v.y)};
            s.hi = Vec2{std::max(s.hi.x, v.x), std::max(s.hi.y, v.y)};
        }
        if (s.first_vertex > s.end_vertex) s.first_vertex = s.end_vertex;  // no indices
        cache.spans.push_back(s);
    }
    return &cache.spans;
}

void Renderer::emit_list(const DrawList& list, ShaderMaterial* item_mat, const Transform2D& xf, uint32_t tint, int pass_out,
                         FrameStage stage, const Stamp* stamp, const std::vector<CommandSpan>* spans) {
    const FramePass& pass = frame_.passes[static_cast<size_t>(pass_out)];
    const bool plain = tint == 0xffffffffu;
    // The drawing's coverage in the ink: textured vertices keep only their texture's alpha.
    const uint32_t ink_rgb = stamp ? pack_color(stamp->ink) & 0x00ffffffu : 0u;
    auto place = [&](uint32_t first, uint32_t end) {
        const size_t at = frame_.vertices.size();
        frame_.vertices.resize(at + (end - first));
        Vertex* out = frame_.vertices.data() + at;
        if (stamp) {
            for (uint32_t i = first; i < end; ++i) {
                const Vertex& v = list.vertices[i];
                const Vec2 p = xf.xform({v.x, v.y}) + stamp->offset;
                const uint32_t alpha = to_byte(stamp->ink.a * (static_cast<float>(v.color >> 24) / 255.0f));
                uint32_t params = v.params;
                if ((params & 0xffu) == static_cast<uint32_t>(VertexMode::Textured))
                    params = (params & ~0xffu) | static_cast<uint32_t>(VertexMode::Silhouette);
                *out++ = Vertex{p.x, p.y, v.u, v.v, ink_rgb | (alpha << 24), params};
            }
        } else {
            for (uint32_t i = first; i < end; ++i) {
                const Vertex& v = list.vertices[i];
                const Vec2 p = xf.xform({v.x, v.y});
                *out++ = Vertex{p.x, p.y, v.u, v.v, plain ? v.color : modulate(v.color, tint), v.params};
            }
        }
    };
    const bool offscreen_culling = pass.kind != FramePass::Kind::Window;
    // Where the list's vertex 0 lands in the frame's stream: the whole list placed at once, or
    // (a long list with its commands' spans) each command's vertices as it turns out to show.
    uint32_t base = static_cast<uint32_t>(frame_.vertices.size());
    if (!spans || !offscreen_culling) {
        spans = nullptr;
        place(0, static_cast<uint32_t>(list.vertices.size()));
    }

    float sx = pass.pixel_width / std::max(pass.logical_size.x, 1.0f);
    float sy = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
    for (size_t ci = 0; ci < list.commands.size(); ++ci) {
        const DrawCommand& cmd = list.commands[ci];
        if (!cmd.index_count) continue;
        // A target cannot sample itself while it is being drawn; such drawing is left out.
        if (cmd.texture && cmd.texture == pass.target) continue;
        // Light casts no outline; everything else is stamped plainly, its own shader aside, but
        // for the quads outlined in one pass already.
        if (stamp && cmd.blend == BlendMode::Add) continue;
        if (stamp &&
            std::any_of(outline_quads_.begin(), outline_quads_.end(), [&cmd](const ListQuad& q) { return q.cmd == &cmd; }))
            continue;
        if (spans) {
            // A command whose box lies off the pass is never placed.
            const CommandSpan& span = (*spans)[ci];
            const Rect2 box = placed_box(xf, Rect2{span.lo, span.hi - span.lo});
            if (box.right() <= 0.0f || box.bottom() <= 0.0f || box.left() >= pass.logical_size.x ||
                box.top() >= pass.logical_size.y)
                continue;
            // Unsigned arithmetic wraps: indices from the span's first vertex on land from here on.
            base = static_cast<uint32_t>(frame_.vertices.size()) - span.first_vertex;
            place(span.first_vertex, span.end_vertex);
        }
        FrameBatch want;
        want.texture = cmd.texture;
        want.material = stamp ? nullptr : cmd.material ? cmd.material : item_mat;
        want.blend = stamp ? BlendMode::Mix : cmd.blend;
        want.modes = cmd.modes;
        if (stamp && (want.modes & TEXTURED_BIT))
            want.modes = static_cast<uint8_t>((want.modes & ~TEXTURED_BIT) | mode_bit(VertexMode::Silhouette));
        want.uv_outside = cmd.uv_outside;
        want.stage = stage;
        if (cmd.clip >= 0) {
            const Rect2 box =
                placed_box(xf, list.clips[static_cast<size_t>(cmd.clip)]).intersection(Rect2{{}, pass.logical_size});
            want.clipped = true;
            int x0 = static_cast<int>(std::floor(box.left() * sx)), y0 = static_cast<int>(std::floor(box.top() * sy));
            int x1 = static_cast<int>(std::ceil(box.right() * sx)), y1 = static_cast<int>(std::ceil(box.bottom() * sy));
            want.clip = ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        clip_to_layer_rows(want, pass);
        const uint32_t* src = list.indices.data() + cmd.first_index;
        // The pixels the call's box covers on the pass.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (uint32_t i = 0; i < cmd.index_count; ++i) {
            const Vertex& v = frame_.vertices[base + src[i]];
            lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        const Vec2 view = pass.logical_size;
        // What lies off the pass is not drawn: a call wholly off it is left out, and a large one
        // reaching past its edges (a room's shading, most of it beyond the view) keeps only the
        // triangles that fall on it. The window's pass is left whole: it draws over the letterbox.
        if (offscreen_culling && (hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= view.x || lo.y >= view.y)) continue;
        const bool reaches_out = lo.x < 0.0f || lo.y < 0.0f || hi.x > view.x || hi.y > view.y;
        const bool cull_triangles = offscreen_culling && reaches_out && cmd.index_count >= CULL_MIN_INDICES;
        lo = Vec2{std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
        hi = Vec2{std::min(hi.x, view.x), std::min(hi.y, view.y)};
        want.cover = hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.0f;
        const size_t at = frame_.indices.size();
        if (!cull_triangles) {
            frame_.indices.insert(frame_.indices.end(), src, src + cmd.index_count);
            uint32_t* dst = frame_.indices.data() + at;
            for (uint32_t i = 0; i < cmd.index_count; ++i) dst[i] += base;
        } else {
            for (uint32_t k = 0; k + 2 < cmd.index_count; k += 3) {
                const Vertex& a = frame_.vertices[base + src[k]];
                const Vertex& b = frame_.vertices[base + src[k + 1]];
                const Vertex& c = frame_.vertices[base + src[k + 2]];
                if (std::max({a.x, b.x, c.x}) <= 0.0f || std::max({a.y, b.y, c.y}) <= 0.0f ||
                    std::min({a.x, b.x, c.x}) >= view.x || std::min({a.y, b.y, c.y}) >= view.y)
                    continue;
                frame_.indices.insert(frame_.indices.end(), {src[k] + base, src[k + 1] + base, src[k + 2] + base});
            }
            if (frame_.indices.size() == at) continue;
        }
        add_batch(want, at);
    }
}

// Whole rows, rounded outward: a row the cover only partly hides is still drawn.
void Renderer::clip_to_layer_rows(FrameBatch& b, const FramePass& pass) const {
    if (!layer_rows_) return;
    const float sy = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
    const int y0 = static_cast<int>(std::floor(layer_rows_->first * sy));
    const int y1 = static_cast<int>(std::ceil(layer_rows_->second * sy));
    b.keep_rows(y0, std::max(0, y1 - y0), pass.pixel_width);
}

size_t Renderer::push_quad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], uint32_t color, uint32_t params) {
    const uint32_t base = static_cast<uint32_t>(frame_.vertices.size());
    for (int j = 0; j < 4; ++j) frame_.vertices.push_back({corner[j].x, corner[j].y, uv[j].x, uv[j].y, color, params});
    const size_t at = frame_.indices.size();
    frame_.indices.insert(frame_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return at;
}

// The indices from `at` on, drawn as `want` says: added to the batch before them when it draws
// the same way, or as a batch of their own.
void Renderer::add_batch(FrameBatch want, size_t at) {
    const uint32_t added = static_cast<uint32_t>(frame_.indices.size() - at);
    FrameBatch* cur = has_batch_ ? &frame_.batches.back() : nullptr;
    bool merge = cur && texture_compatible(cur->texture, want.texture) && cur->material == want.material &&
                 cur->blend == want.blend && cur->clipped == want.clipped && (!want.clipped || cur->clip == want.clip) &&
                 cur->stage == want.stage && !keeps_pure_run(*cur, want.modes, want.cover);
    if (!merge) {
        want.first_index = static_cast<uint32_t>(at);
        frame_.batches.push_back(want);
        ++frame_.passes.back().batch_count;
        has_batch_ = true;
        cur = &frame_.batches.back();
    } else {
        if (!cur->texture) cur->texture = want.texture;
        cur->modes |= want.modes;
        cur->uv_outside |= want.uv_outside;
        cur->cover += want.cover;
    }
    cur->index_count += added;
}

void Renderer::record_ops(const DrawList& list, const CanvasItem& item, const Transform2D& xf, Color tint, int pass_out,
                          int layer_index) {
    for (const DrawOp& op : list.ops) {
        RecordedOp rec;
        rec.kind = op.kind;
        rec.item = &item;
        rec.item_name = item.name();
        rec.pass = static_cast<size_t>(pass_out);
        rec.layer = layer_index;
        rec.color = op.color * tint;
        if (op.text >= 0) rec.text = list.texts[static_cast<size_t>(op.text)];
        if (op.texture) rec.texture = op.texture->name();
        for (uint32_t i = 0; i < op.vertex_count; ++i) {
            const Vertex& v = list.vertices[op.first_vertex + i];
            const Vec2 p = xf.xform({v.x, v.y});
            rec.bounds = i == 0 ? Rect2{p.x, p.y, 0, 0} : rec.bounds.expand_to(p);
        }
        frame_.ops.push_back(std::move(rec));
    }
}

// --- items drawn from a picture of their own ---

namespace {

// A picture's square pieces, in the item's own pixels; pieces on which nothing falls are never made.
constexpr float PIECE_SIZE = 256.0f;
// More pieces than this (a picture over 4096 x 4096 pixels) and the item is drawn as it is.
constexpr size_t MAX_PIECES = 256;
// Pieces painted in one frame, all items together: each is a 256 x 256 pass.
constexpr int PIECES_PER_FRAME = 6;

uint64_t mix_hash(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

// Gives the item's pieces what its list draws on them, and paints again, each in a pass of its own
// before the frame's others, the pieces whose drawing changed.
void Renderer::paint_pieces(CanvasItem& item, ItemCache& cache, int& budget) {
    cache.pieces_stale = false;
    const DrawList& list = cache.list;
    // Per piece (row, col: reading order): the hash of what falls on it, and its triangles as
    // (command, first index).
    struct Share {
        uint64_t hash = 0;
        std::vector<std::pair<uint32_t, uint32_t>> triangles;
    };
    std::map<std::pair<int, int>, Share> shares;
    for (uint32_t ci = 0; ci < list.commands.size(); ++ci) {
        const DrawCommand& cmd = list.commands[ci];
        uint64_t state = mix_hash(reinterpret_cast<uintptr_t>(cmd.texture), reinterpret_cast<uintptr_t>(cmd.material));
        state = mix_hash(state, static_cast<uint64_t>(cmd.blend) | (static_cast<uint64_t>(cmd.clip + 1) << 8));
        if (cmd.clip >= 0) {
            const Rect2& r = list.clips[static_cast<size_t>(cmd.clip)];
            for (float f : {r.position.x, r.position.y, r.size.x, r.size.y}) state = mix_hash(state, bits(f));
        }
        for (uint32_t k = 0; k + 2 < cmd.index_count; k += 3) {
            uint64_t h = state;
            Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (uint32_t j = 0; j < 3; ++j) {
                const Vertex& v = list.vertices[list.indices[cmd.first_index + k + j]];
                lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
                hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
                h = mix_hash(mix_hash(mix_hash(h, bits(v.x) | (bits(v.y) << 32)), bits(v.u) | (bits(v.v) << 32)),
                             v.color | (static_cast<uint64_t>(v.params) << 32));
            }
            // Far off (or not a number): no picture of pieces for it.
            constexpr float FAR = 1e7f;
            if (!(lo.x > -FAR && lo.y > -FAR && hi.x < FAR && hi.y < FAR)) {
                cache.too_big = true;
                return;
            }
            const int c0 = static_cast<int>(std::floor(lo.x / PIECE_SIZE)), c1 = static_cast<int>(std::floor(hi.x / PIECE_SIZE));
            const int r0 = static_cast<int>(std::floor(lo.y / PIECE_SIZE)), r1 = static_cast<int>(std::floor(hi.y / PIECE_SIZE));
            if (static_cast<size_t>(c1 - c0 + 1) * static_cast<size_t>(r1 - r0 + 1) > MAX_PIECES) {
                cache.too_big = true;
                return;
            }
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    Share& share = shares[{r, c}];
                    share.hash = mix_hash(share.hash, h);
                    share.triangles.emplace_back(ci, cmd.first_index + k);
                }
            if (shares.size() > MAX_PIECES) {
                cache.too_big = true;
                return;
            }
        }
    }
    cache.too_big = false;
    std::vector<ItemCache::Piece> pieces;
    pieces.reserve(shares.size());
    DrawList part;
    for (const auto& [at, share] : shares) {
        ItemCache::Piece piece{at.second, at.first, share.hash, nullptr};
        auto old = std::find_if(cache.pieces.begin(), cache.pieces.end(),
                                [&](const ItemCache::Piece& p) { return p.col == piece.col && p.row == piece.row; });
        if (old != cache.pieces.end()) piece.texture = old->texture;
        const bool same = old != cache.pieces.end() && old->hash == share.hash && old->texture;
        if (!same && budget <= 0) {
            // Painted in a later frame; until then the item is drawn as it is.
            piece.hash = 0;
            cache.pieces_stale = true;
        } else if (!same) {
            --budget;
            if (!piece.texture) {
                const int side = static_cast<int>(PIECE_SIZE);
                piece.texture = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, TextureOptions{}, item.name() + " (trozo)");
                piece.texture->make_render_target(Vec2(PIECE_SIZE, PIECE_SIZE), side, side);
            }
            // Only the triangles that fall on the piece.
            part.clear();
            part.vertices = list.vertices;
            part.clips = list.clips;
            for (size_t t = 0; t < share.triangles.size();) {
                const uint32_t ci = share.triangles[t].first;
                DrawCommand cmd = list.commands[ci];
                cmd.first_index = static_cast<uint32_t>(part.indices.size());
                for (; t < share.triangles.size() && share.triangles[t].first == ci; ++t)
                    for (uint32_t j = 0; j < 3; ++j) part.indices.push_back(list.indices[share.triangles[t].second + j]);
                cmd.index_count = static_cast<uint32_t>(part.indices.size()) - cmd.first_index;
                part.commands.push_back(cmd);
            }
            FramePass fp;
            fp.kind = FramePass::Kind::Target;
            fp.name = "picture";
            fp.target = piece.texture.get();
            fp.pixel_width = fp.pixel_height = static_cast<int>(PIECE_SIZE);
            fp.logical_size = Vec2(PIECE_SIZE, PIECE_SIZE);
            fp.clear = true;
            fp.clear_color = Color::transparent();
            fp.stage = FrameStage::Bake;
            fp.first_batch = frame_.batches.size();
            frame_.passes.push_back(fp);
            has_batch_ = false;
            const Vec2 origin{piece.col * PIECE_SIZE, piece.row * PIECE_SIZE};
            emit_list(part, item_material(item), Transform2D::translation(-origin), 0xffffffffu,
                      static_cast<int>(frame_.passes.size() - 1), FrameStage::Bake);
        }
        pieces.push_back(std::move(piece));
    }
    cache.pieces = std::move(pieces);
}

void Renderer::paint_pictures() {
    // A room coming into view paints a few pieces a frame rather than all of them in one.
    int budget = PIECES_PER_FRAME;
    for (int i = 0; i < layer_count_; ++i)
        for (const ItemRef& ref : layers_[i].items) {
            if (!ref.item->cached_picture()) continue;
            ItemCache& cache = cache_of(*ref.item);
            if (cache.pieces_stale) paint_pieces(*ref.item, cache, budget);
        }
    if (still_pictures_) paint_stills();
}

// The pieces that land in the pass, one plain textured quad each.
void Renderer::emit_pieces(const ItemCache& cache, const Transform2D& xf, uint32_t tint, int pass_out, FrameStage stage) {
    const FramePass& pass = frame_.passes[static_cast<size_t>(pass_out)];
    const Rect2 view{{}, pass.logical_size};
    const uint32_t params = pack_params(VertexMode::Textured);
    static constexpr Vec2 WHOLE[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ItemCache::Piece& piece : cache.pieces) {
        const Vec2 o{piece.col * PIECE_SIZE, piece.row * PIECE_SIZE};
        const Vec2 c[4] = {xf.xform(o), xf.xform(o + Vec2{PIECE_SIZE, 0}), xf.xform(o + Vec2{PIECE_SIZE, PIECE_SIZE}),
                           xf.xform(o + Vec2{0, PIECE_SIZE})};
        Rect2 box{c[0], {}};
        for (const Vec2& p : c) box = box.expand_to(p);
        if (!box.intersects(view)) continue;
        FrameBatch b;
        b.first_index = static_cast<uint32_t>(push_quad(c, WHOLE, tint, params));
        b.index_count = 6;
        b.texture = piece.texture.get();
        b.blend = BlendMode::Mix;
        b.modes = mode_bit(VertexMode::Textured);
        b.stage = stage;
        const Rect2 seen = box.intersection(view);
        b.cover = seen.size.x * seen.size.y;
        clip_to_layer_rows(b, pass);
        frame_.batches.push_back(b);
        ++frame_.passes.back().batch_count;
        has_batch_ = true;
    }
}

void Renderer::emit_pass(int pass_index) {
    PassRef& p = passes_[pass_index];
    FramePass fp;
    if (p.target) {
        fp.kind = FramePass::Kind::Target;
        fp.name = p.target->name();
        fp.target = p.target->texture().get();
        fp.clear = p.target->clear_mode() != RenderTarget::ClearMode::Never;
        fp.clear_color = p.target->clear_color();
        // A bake is load-time work; an offscreen pass that does not see the world's camera is a
        // post-process of what another pass drew.
        fp.stage = p.target->update_mode() == RenderTarget::UpdateMode::Once ? FrameStage::Bake
                   : p.camera                                                ? FrameStage::World
                                                                             : FrameStage::Post;
        if (p.target->timing_stage()) fp.stage = *p.target->timing_stage();
    } else {
        fp.kind = FramePass::Kind::Canvas;
        fp.name = "canvas";
        fp.target = canvas_.get();
        fp.clear = true;
        fp.clear_color = clear_color_.with_alpha(1.0f);
        fp.stage = FrameStage::World;
    }
    fp.pixel_width = fp.target->width();
    fp.pixel_height = fp.target->height();
    fp.logical_size = p.size;
    fp.first_batch = frame_.batches.size();
    frame_.passes.push_back(fp);
    has_batch_ = false;
    emit_layers(pass_index, static_cast<int>(frame_.passes.size() - 1), false);
    FramePass& done = frame_.passes.back();
    if (done.clear && first_batch_replaces_all(done)) done.clear = false;
    clip_hidden_rows(done);
}

// True when the pass's first batch writes every texel of it without reading what was there: one
// opaque, unclipped quad over the whole pass (a full-screen filter). Clearing first would fill
// the pass once more for nothing, which a software rasterizer pays in full.
bool Renderer::first_batch_replaces_all(const FramePass& pass) const {
    if (pass.batch_count == 0) return false;
    const FrameBatch& b = frame_.batches[pass.first_batch];
    if (b.blend != BlendMode::Opaque || b.clipped || b.index_count != 6) return false;
    // Each vertex on a corner of the pass; corners as bits (1 right, 2 bottom).
    auto corner = [&](uint32_t k) -> int {
        const Vertex& v = frame_.vertices[frame_.indices[b.first_index + k]];
        const bool left = std::abs(v.x) < 0.01f, right = std::abs(v.x - pass.logical_size.x) < 0.01f;
        const bool top = std::abs(v.y) < 0.01f, bottom = std::abs(v.y - pass.logical_size.y) < 0.01f;
        if ((!left && !right) || (!top && !bottom)) return -1;
        return (right ? 1 : 0) | (bottom ? 2 : 0);
    };
    unsigned tri[2] = {0, 0};
    for (uint32_t k = 0; k < 6; ++k) {
        const int c = corner(k);
        if (c < 0) return false;
        tri[k / 3] |= 1u << c;
    }
    // Two triangles of three corners each, meeting on a diagonal: the whole rectangle.
    const unsigned shared = tri[0] & tri[1];
    return std::popcount(tri[0]) == 3 && std::popcount(tri[1]) == 3 && (shared == 0b1001u || shared == 0b0110u);
}

void Renderer::emit_layers(int pass_index, int pass_out, bool interface) {
    PassRef& p = passes_[pass_index];
    const FrameStage pass_stage = interface ? FrameStage::Overlays : frame_.passes[static_cast<size_t>(pass_out)].stage;
    // Only the canvas's own layers go to the window; layers inside a target stay with it.
    const bool split = !p.target && !whole_canvas_ && interface_layer_ != INT_MAX;

    // Layers by index; equal indices keep tree order.
    sorted_layers_.clear();
    for (int id : p.layers) sorted_layers_.emplace_back(layers_[id].index, layers_[id].order);
    std::sort(sorted_layers_.begin(), sorted_layers_.end());
    for (auto [index, order] : sorted_layers_) {
        LayerRef& l = layers_[p.layers[static_cast<size_t>(order)]];
        if (l.items.empty()) continue;
        const bool over_window = split && l.layer && index >= interface_layer_;
        if (over_window != interface) continue;
        if (l.z_varies)
            std::stable_sort(l.items.begin(), l.items.end(), [](const ItemRef& a, const ItemRef& b) { return a.z < b.z; });
        auto* parallax = dynamic_cast<ParallaxLayer*>(l.layer);
        const FrameStage stage = parallax && pass_stage == FrameStage::World ? FrameStage::Backdrop : pass_stage;
        const Vec2 center = p.camera ? p.camera->screen_center() : p.size / 2.0f;
        const Vec2 zoom = p.camera ? p.camera->zoom() : Vec2{1, 1};
        const int copies = parallax ? parallax->copy_count(zoom, p.size) : 1;
        // A layer hidden behind another's opaque rows is drawn only where it still shows.
        layer_rows_.reset();
        if (parallax && parallax->cover()) {
            const auto [top, bottom] = parallax->visible_rows(center, zoom, p.size);
            if (top >= bottom) continue;
            if (top > 0.0f || bottom < p.size.y) layer_rows_ = std::pair{top, bottom};
        }
        for (int c = 0; c < copies; ++c) {
            Transform2D lxf = l.xf;
            if (parallax) lxf = parallax->copy_transform(c, center, zoom, p.size);
            for (const ItemRef& ref : l.items) emit_item(ref, lxf, pass_out, l.index, stage);
        }
        layer_rows_.reset();
    }
}

// The render target the canvas pass does nothing but copy, whole and unchanged, when it draws
// one quad of an opaque target's texture over all of it; null otherwise.
Texture* Renderer::plain_copy_source(const FramePass& canvas) const {
    if (canvas.batch_count != 1) return nullptr;
    return copied_target(canvas);
}

// The opaque target the canvas pass's first batch copies whole and unchanged; null otherwise.
Texture* Renderer::copied_target(const FramePass& canvas) const {
    if (canvas.batch_count == 0) return nullptr;
    const FrameBatch& b = frame_.batches[canvas.first_batch];
    if (b.index_count != 6 || !b.texture || b.material || b.clipped || b.modes != mode_bit(VertexMode::Textured) ||
        (b.blend != BlendMode::Mix && b.blend != BlendMode::Opaque))
        return nullptr;
    const RenderTarget* source = nullptr;
    for (int i = 0; i < pass_count_; ++i) {
        const RenderTarget* t = passes_[i].target;
        if (t && t->texture().get() == b.texture) source = t;
    }
    // Drawn this frame (only targets that draw get a pass), and cleared to an opaque colour:
    // mixing over it never lets the canvas through.
    if (!source || source->clear_mode() != RenderTarget::ClearMode::Color || source->clear_color().a < 1.0f) return nullptr;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (uint32_t k = 0; k < b.index_count; ++k) {
        const Vertex& v = frame_.vertices[frame_.indices[b.first_index + k]];
        const Vec2 at{v.u * canvas.logical_size.x, v.v * canvas.logical_size.y};
        if (v.color != 0xffffffffu || std::abs(at.x - v.x) > 0.01f || std::abs(at.y - v.y) > 0.01f) return nullptr;
        lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const bool whole = std::abs(lo.x) < 0.01f && std::abs(lo.y) < 0.01f && std::abs(hi.x - canvas.logical_size.x) < 0.01f &&
                       std::abs(hi.y - canvas.logical_size.y) < 0.01f;
    return whole ? b.texture : nullptr;
}

void Renderer::emit_window(const Viewport& vp, int main_pass) {
    // A canvas that only copies a target is left out: that target goes to the window itself.
    Texture* source = canvas_.get();
    const FramePass& canvas = frame_.passes.back();
    if (Texture* t = plain_copy_source(canvas)) {
        source = t;
        const size_t dropped = frame_.passes.size() - 1;
        frame_.batches.resize(canvas.first_batch);
        frame_.passes.pop_back();
        std::erase_if(frame_.ops, [dropped](const RecordedOp& op) { return op.pass == dropped; });
        canvas_whole_ = false;
    }
    FramePass fp;
    fp.kind = FramePass::Kind::Window;
    fp.name = "window";
    fp.pixel_width = vp.width;
    fp.pixel_height = vp.height;
    fp.logical_size = Vec2(LOGICAL_WIDTH, LOGICAL_HEIGHT);
    fp.viewport_x = vp.x;
    fp.viewport_y = vp.y;
    fp.window_width = vp.window_width;
    fp.window_height = vp.window_height;
    fp.clear = false;  // the app has cleared the window (letterbox bars) already
    fp.scale_up = source;
    fp.scale_up_filter = scale_up_filter(*source, vp.width, vp.height);
    fp.stage = FrameStage::Overlays;
    fp.first_batch = frame_.batches.size();
    frame_.passes.push_back(fp);
    has_batch_ = false;
    const size_t before = frame_.batches.size();
    emit_layers(main_pass, static_cast<int>(frame_.passes.size() - 1), true);
    if (frame_.batches.size() > before) canvas_whole_ = false;
    if (source == canvas_.get()) fold_canvas_into_source();
    if (backend_->is_gl()) overlay_cache_->after_window(frame_, frame_.passes.size() - 1);
}

namespace {
bool samples(const FrameBatch& b, const Texture* t) {
    if (b.texture == t) return true;
    if (b.material)
        for (const ShaderParam& p : b.material->params())
            if (p.texture.get() == t) return true;
    return false;
}
}  // namespace

// A canvas that copies the target drawn just before it and then draws a little over that (the
// gallery's world labels) would fill the whole screen twice for those few words: the words go into
// the target instead, over its finished picture, and the target goes to the window itself. Only
// when nothing could tell: the target is the canvas's size in texels, redrawn from a clear each
// frame, and nothing else reads it this frame (the words, the interface over the window, or a pass
// before it, which would see last frame's words next frame).
void Renderer::fold_canvas_into_source() {
    const size_t n = frame_.passes.size();
    if (n < 3) return;
    const size_t canvas_at = n - 2, source_at = n - 3;
    FramePass& canvas = frame_.passes[canvas_at];
    FramePass& source = frame_.passes[source_at];
    FramePass& window = frame_.passes[n - 1];
    Texture* target = copied_target(canvas);
    if (!target || canvas.kind != FramePass::Kind::Canvas || source.kind != FramePass::Kind::Target || source.target != target ||
        source.pixel_width != canvas.pixel_width || source.pixel_height != canvas.pixel_height ||
        source.logical_size != canvas.logical_size || source.first_batch + source.batch_count != canvas.first_batch)
        return;
    const RenderTarget* node = nullptr;
    for (int i = 0; i < pass_count_; ++i)
        if (passes_[i].target && passes_[i].target->texture().get() == target) node = passes_[i].target;
    if (!node || node->update_mode() != RenderTarget::UpdateMode::Always) return;
    for (size_t i = 0; i < frame_.batches.size(); ++i)
        if (i != canvas.first_batch && samples(frame_.batches[i], target)) return;

    frame_.batches.erase(frame_.batches.begin() + static_cast<std::ptrdiff_t>(canvas.first_batch));
    source.batch_count += canvas.batch_count - 1;
    window.first_batch -= 1;
    window.scale_up = target;
    window.scale_up_filter = scale_up_filter(*target, window.pixel_width, window.pixel_height);
    for (RecordedOp& op : frame_.ops) {
        if (op.pass == canvas_at)
            op.pass = source_at;
        else if (op.pass > canvas_at)
            op.pass -= 1;
    }
    frame_.passes.erase(frame_.passes.begin() + static_cast<std::ptrdiff_t>(canvas_at));
    canvas_whole_ = false;
}

// Pixels each triangle covers inside its pass (and its scissor), in the pass's own pixels.
void Renderer::count_pixels() {
    double total = 0.0;
    std::vector<Vec2> poly, next;
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cross(a, b));
        }
        poly.swap(next);
    };
    for (const FramePass& pass : frame_.passes) {
        const float sx = pass.pixel_width / std::max(pass.logical_size.x, 1.0f);
        const float sy = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
        if (pass.scale_up) total += static_cast<double>(pass.pixel_width) * pass.pixel_height;
        for (size_t bi = pass.first_batch; bi < pass.first_batch + pass.batch_count; ++bi) {
            const FrameBatch& b = frame_.batches[bi];
            float x0 = 0, y0 = 0, x1 = static_cast<float>(pass.pixel_width), y1 = static_cast<float>(pass.pixel_height);
            if (b.clipped) {
                x0 = std::max(x0, static_cast<float>(b.clip.x));
                y0 = std::max(y0, static_cast<float>(b.clip.y));
                x1 = std::min(x1, static_cast<float>(b.clip.x + b.clip.width));
                y1 = std::min(y1, static_cast<float>(b.clip.y + b.clip.height));
            }
            for (uint32_t k = 0; k + 2 < b.index_count; k += 3) {
                poly.clear();
                for (uint32_t j = 0; j < 3; ++j) {
                    const Vertex& v = frame_.vertices[frame_.indices[b.first_index + k + j]];
                    poly.push_back(Vec2{v.x * sx, v.y * sy});
                }
                auto at_x = [](float x) {
                    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
                };
                auto at_y = [](float y) {
                    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
                };
                clip([x0](Vec2 p) { return p.x >= x0; }, at_x(x0));
                clip([x1](Vec2 p) { return p.x <= x1; }, at_x(x1));
                clip([y0](Vec2 p) { return p.y >= y0; }, at_y(y0));
                clip([y1](Vec2 p) { return p.y <= y1; }, at_y(y1));
                double area = 0.0;
                for (size_t i = 0; i < poly.size(); ++i) {
                    const Vec2 a = poly[i], c = poly[(i + 1) % poly.size()];
                    area += static_cast<double>(a.x) * c.y - static_cast<double>(c.x) * a.y;
                }
                total += std::abs(area) / 2.0;
            }
        }
    }
    stats_.pixels = total;
}

void Renderer::render(Node& root, const Viewport& viewport, double time) {
    last_root_ = &root;
    last_viewport_ = viewport;
    last_time_ = time;
    draw(root, viewport, time, false);
    if (!screenshot_path_.empty()) {
        Image img;
        if (capture_window(img)) img.save_png(screenshot_path_);
        screenshot_path_.clear();
    }
}

void Renderer::draw(Node& root, const Viewport& viewport, double time, bool whole_canvas) {
    stats_ = {};
    ++frame_serial_;
    frame_.clear();
    outline_used_ = 0;
    frame_.time = time;
    whole_canvas_ = whole_canvas;
    canvas_whole_ = true;
    collect(root);
    paint_pictures();
    // A target drawn ahead (once it holds a picture) comes after everything that shows it.
    auto ahead = [this](int p) {
        const RenderTarget* t = passes_[p].target;
        return t && t->drawn_ahead() && t->draw_count() > 1;
    };
    for (int p : pass_order_)
        if (!ahead(p)) emit_pass(p);
    if (!whole_canvas) emit_window(viewport, pass_order_.back());
    for (int p : pass_order_)
        if (ahead(p)) emit_pass(p);
    if (!outline_warm_ && backend_->is_gl()) warm_outline_shader();
    stats_.passes = static_cast<int>(frame_.passes.size());
    stats_.draw_calls = 0;
    for (const auto& b : frame_.batches) stats_.draw_calls += b.index_count ? 1 : 0;
    for (const auto& p : frame_.passes) stats_.draw_calls += p.scale_up ? 1 : 0;
    stats_.vertices = frame_.vertices.size();
    stats_.indices = frame_.indices.size();
    if (timing_) count_pixels();
    backend_->execute(frame_, timing_ ? &stats_.timing : nullptr, std::exchange(before_window_, nullptr));
}

// --- read-backs ---

bool Renderer::capture_canvas(Image& out) {
    if (!canvas_whole_)
        if (Node* root = last_root_.get()) {
            const FrameStats kept = stats_;
            draw(*root, last_viewport_, last_time_, true);
            stats_ = kept;
        }
    return backend_->read_texture(*canvas_, out);
}
bool Renderer::capture_target(const RenderTarget& target, Image& out) { return backend_->read_texture(*target.texture(), out); }
bool Renderer::capture_window(Image& out) { return backend_->read_window(out); }

bool Renderer::save_canvas_png(const std::string& path) {
    Image img;
    if (!capture_canvas(img)) {
        log_error("Captura: no hay imagen del lienzo para «%s».", path.c_str());
        return false;
    }
    return img.save_png(path);
}

bool Renderer::save_target_png(const RenderTarget& target, const std::string& path) {
    Image img;
    if (!capture_target(target, img)) {
        log_error("Captura: «%s» aún no se ha dibujado; no se escribe «%s».", target.name().c_str(), path.c_str());
        return false;
    }
    return img.save_png(path);
}

}  // namespace kelvo
