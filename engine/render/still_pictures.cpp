// Outlined items that hold still, drawn from pictures of themselves.
//
// An outline is laid by eight stamped copies of what is not a plain shape (a slanted rope, a
// knot): a scaffold of a few lines and dots costs a few hundred small triangles a frame, and a
// software rasterizer pays for each about as much whatever it covers. Most such items stand where
// they are, drawn the same from frame to frame, so once one has been drawn the same way for long
// enough its outline and its shapes are painted together, once, into a slot of an atlas, and the
// item is drawn as one quad of that slot until anything about it changes.
//
// The picture gives the same pixels as drawing the item directly, to within rounding: it is painted
// at the same place within a pixel (the phase), texel for texel with the pass that shows it, read
// nearest, and laid with the same premultiplied blending, which is associative. So only drawing
// that blends that way is pictured: no light (added colour), no shader of its own (it may change
// with time or read the screen), and no live picture (a render target) among its textures.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/render/shader.h"
#include "engine/scene/canvas_item.h"
#include "item_cache.h"
#include "still_atlas.h"

namespace kelvo {

namespace {

// Frames an item must be drawn the same way before it is pictured: something that changes every
// few frames would cost a painting each time for little use of it.
constexpr int STILL_FRAMES = 30;
// Pictures painted in one frame, all atlases together; the rest wait for the next frames.
constexpr int STILLS_PER_FRAME = 12;
// Items whose picture would be wider or taller than this (in texels) are drawn as they are.
constexpr int MAX_STILL_SIDE = 128;
// Slots of a shelf this much taller than a picture are not used for it.
constexpr int SHELF_SLACK = 6;
// A full atlas starts over at most this often: with more still items on screen than it holds, the
// ones that find no room are drawn as they are rather than pushing the others out in turn.
constexpr uint64_t START_OVER_FRAMES = 240;

const uint8_t PICTURE_MODES = mode_bit(VertexMode::Textured);
const uint8_t WIPE_MODES = mode_bit(VertexMode::Solid);

uint32_t new_generation() {
    static std::atomic<uint32_t> last{0};
    return ++last;
}

}  // namespace

Renderer::StillAtlas::StillAtlas(float d) : density(d), generation(new_generation()) {
    TextureOptions nearest;
    nearest.filter = TextureFilter::Nearest;
    texture = std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, nearest, "still pictures");
    texture->make_render_target(Vec2(SIDE / d, SIDE / d), SIDE, SIDE);
}

bool Renderer::StillAtlas::place(int w, int h, int& x, int& y) {
    if (w > SIDE || h > SIDE) return false;
    for (Shelf& s : shelves) {
        if (s.height < h || s.height > h + SHELF_SLACK || s.used + w > SIDE) continue;
        x = s.used;
        y = s.y;
        s.used += w;
        return true;
    }
    if (bottom + h > SIDE) return false;
    shelves.push_back(Shelf{bottom, h, w});
    x = 0;
    y = bottom;
    bottom += h;
    return true;
}

void Renderer::StillAtlas::start_over() {
    generation = new_generation();
    shelves.clear();
    bottom = 0;
    fresh = true;
}

bool Renderer::still_fits(const CanvasItem& item, ItemCache& cache) const {
    if (cache.fit_version == cache.version) return cache.fits;
    cache.fit_version = cache.version;
    cache.fits = !item_material(item) && !cache.list.indices.empty();
    for (const DrawCommand& cmd : cache.list.commands) {
        if (!cmd.index_count) continue;
        const bool over = cmd.blend == BlendMode::Mix || cmd.blend == BlendMode::Premultiplied;
        if (!over || cmd.material || (cmd.texture && cmd.texture->is_render_target())) cache.fits = false;
    }
    return cache.fits;
}

bool Renderer::emit_still(const CanvasItem& item, ItemCache& cache, const Transform2D& xf, Color color, int pass_out,
                          FrameStage stage) {
    const FramePass& pass = frame_.passes[static_cast<size_t>(pass_out)];
    if (pass.kind == FramePass::Kind::Window) return false;
    // Drawn twice in a frame (a repeated backdrop layer): at two places, never still.
    const bool again = cache.still_seen == frame_serial_;
    cache.still_seen = frame_serial_;
    const float density = pass.pixel_width / std::max(pass.logical_size.x, 1.0f);
    const float density_y = pass.pixel_height / std::max(pass.logical_size.y, 1.0f);
    const bool moved_only = xf.x == Vec2{1.0f, 0.0f} && xf.y == Vec2{0.0f, 1.0f};
    if (again || !moved_only || std::abs(density - density_y) > 1e-4f || !(density > 0.0f) || !std::isfinite(xf.origin.x) ||
        !std::isfinite(xf.origin.y)) {
        cache.still_frames = 0;
        return false;
    }
    const Vec2 at = xf.origin * density;
    const Vec2 whole{std::floor(at.x), std::floor(at.y)};
    const ItemCache::Still now{
        cache.version,        at.x - whole.x, at.y - whole.y, pack_color(color), pack_color(item.outline_color()),
        item.outline_width(), density};
    if (!(now == cache.still)) {
        cache.still = now;
        cache.still_color = color;
        cache.still_frames = 0;
        return false;
    }
    if (cache.still_frames < STILL_FRAMES) ++cache.still_frames;
    const auto index = static_cast<size_t>(cache.atlas);
    const StillAtlas* atlas = cache.atlas >= 0 && index < still_atlases_.size() ? still_atlases_[index].get() : nullptr;
    if (!atlas || cache.generation != atlas->generation || !(cache.painted == now)) {
        cache.still_wanted = cache.still_frames >= STILL_FRAMES && still_fits(item, cache);
        return false;
    }

    // One quad of the slot, its texels on the pass's.
    const float x0 = (whole.x + static_cast<float>(cache.box_x)) / density;
    const float y0 = (whole.y + static_cast<float>(cache.box_y)) / density;
    const float x1 = x0 + static_cast<float>(cache.width_px) / density;
    const float y1 = y0 + static_cast<float>(cache.height_px) / density;
    const Rect2 box{x0, y0, x1 - x0, y1 - y0};
    const Rect2 view{{}, pass.logical_size};
    if (!box.intersects(view)) return true;
    constexpr float SIDE = StillAtlas::SIDE;
    const float u0 = static_cast<float>(cache.slot_x) / SIDE, v0 = static_cast<float>(cache.slot_y) / SIDE;
    const float u1 = static_cast<float>(cache.slot_x + cache.width_px) / SIDE;
    const float v1 = static_cast<float>(cache.slot_y + cache.height_px) / SIDE;
    const Vec2 corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const size_t first = push_quad(corner, uv, 0xffffffffu, pack_params(VertexMode::Textured));
    FrameBatch want;
    want.texture = atlas->texture.get();
    want.blend = BlendMode::Mix;
    want.modes = PICTURE_MODES;
    want.stage = stage;
    const Rect2 seen = box.intersection(view);
    want.cover = seen.size.x * seen.size.y;
    clip_to_layer_rows(want, pass);
    add_batch(want, first);
    return true;
}

// Paints the pictures the last frames asked for, a few a frame, each atlas's in one pass.
void Renderer::paint_stills() {
    int budget = STILLS_PER_FRAME;
    int atlas_pass = -1;
    for (int i = 0; i < layer_count_ && budget > 0; ++i)
        for (const ItemRef& ref : layers_[i].items) {
            auto* cache = static_cast<ItemCache*>(ref.item->render_cache.get());
            if (!cache || !cache->still_wanted || ref.item->redraw_requested()) continue;
            cache->still_wanted = false;
            // No room in an atlas: nothing more is painted this frame.
            if (!paint_still(*ref.item, *cache, atlas_pass)) return;
            if (--budget == 0) break;
        }
}

bool Renderer::paint_still(const CanvasItem& item, ItemCache& cache, int& atlas_pass) {
    const ItemCache::Still& key = cache.still;
    const float s = key.density;
    // The item's box in pass pixels from its origin, grown by its ink, a texel of margin each side
    // and one more right and below for the phase.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vertex& v : cache.list.vertices) {
        lo = Vec2{std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = Vec2{std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const float grow = key.width * s;
    constexpr float FAR = 1e6f;
    if (!(lo.x > -FAR && lo.y > -FAR && hi.x < FAR && hi.y < FAR)) {
        cache.fits = false;
        return true;
    }
    const int bx0 = static_cast<int>(std::floor(lo.x * s - grow)) - 1, by0 = static_cast<int>(std::floor(lo.y * s - grow)) - 1;
    const int bx1 = static_cast<int>(std::ceil(hi.x * s + grow)) + 2, by1 = static_cast<int>(std::ceil(hi.y * s + grow)) + 2;
    const int w = bx1 - bx0, h = by1 - by0;
    if (w > MAX_STILL_SIDE || h > MAX_STILL_SIDE) {
        cache.fits = false;
        return true;
    }

    auto found = std::find_if(still_atlases_.begin(), still_atlases_.end(),
                              [s](const std::unique_ptr<StillAtlas>& a) { return a->density == s; });
    if (found == still_atlases_.end()) {
        still_atlases_.push_back(std::make_unique<StillAtlas>(s));
        found = still_atlases_.end() - 1;
    }
    StillAtlas& atlas = **found;
    const int index = static_cast<int>(found - still_atlases_.begin());
    int sx = 0, sy = 0;
    if (!atlas.place(w, h, sx, sy)) {
        if (frame_serial_ - atlas.started >= START_OVER_FRAMES) {
            atlas.start_over();
            atlas.started = frame_serial_;
        }
        return false;
    }
    // The atlas's pass, unless the frame's last pass is it already.
    if (atlas_pass < 0 || atlas_pass != static_cast<int>(frame_.passes.size()) - 1 ||
        frame_.passes.back().target != atlas.texture.get()) {
        FramePass fp;
        fp.kind = FramePass::Kind::Target;
        fp.name = "still pictures";
        fp.target = atlas.texture.get();
        fp.pixel_width = fp.pixel_height = StillAtlas::SIDE;
        fp.logical_size = Vec2(StillAtlas::SIDE / s, StillAtlas::SIDE / s);
        fp.clear = atlas.fresh;
        fp.clear_color = Color::transparent();
        fp.stage = FrameStage::Bake;
        fp.first_batch = frame_.batches.size();
        frame_.passes.push_back(fp);
        atlas.fresh = false;
        atlas_pass = static_cast<int>(frame_.passes.size()) - 1;
    }
    // The slot cleared, then the ink and the item laid in it, kept to it.
    const size_t first_batch = frame_.batches.size();
    has_batch_ = false;
    const Rect2 slot{sx / s, sy / s, w / s, h / s};
    static constexpr Vec2 NO_UV[4] = {};
    const Vec2 corner[4] = {slot.position, {slot.right(), slot.top()}, slot.end(), {slot.left(), slot.bottom()}};
    const size_t first = push_quad(corner, NO_UV, 0u, pack_params(VertexMode::Solid));
    FrameBatch wipe;
    wipe.blend = BlendMode::Opaque;
    wipe.modes = WIPE_MODES;
    wipe.stage = FrameStage::Bake;
    add_batch(wipe, first);
    has_batch_ = false;
    const Transform2D place = Transform2D::translation(
        Vec2{(static_cast<float>(sx - bx0) + key.phase_x) / s, (static_cast<float>(sy - by0) + key.phase_y) / s});
    emit_outline(item, cache, place, cache.still_color.a, atlas_pass, FrameStage::Bake);
    emit_list(cache.list, nullptr, place, key.tint, atlas_pass, FrameStage::Bake);
    const ClipRect keep{sx, sy, w, h};
    for (size_t b = first_batch; b < frame_.batches.size(); ++b) {
        FrameBatch& batch = frame_.batches[b];
        if (!batch.clipped) {
            batch.clip = keep;
        } else {
            const int left = std::max(batch.clip.x, keep.x), top = std::max(batch.clip.y, keep.y);
            const int right = std::min(batch.clip.x + batch.clip.width, keep.x + keep.width);
            const int bottom = std::min(batch.clip.y + batch.clip.height, keep.y + keep.height);
            batch.clip = ClipRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
        }
        batch.clipped = true;
    }
    has_batch_ = false;
    cache.atlas = index;
    cache.generation = atlas.generation;
    cache.slot_x = sx;
    cache.slot_y = sy;
    cache.width_px = w;
    cache.height_px = h;
    cache.box_x = bx0;
    cache.box_y = by0;
    cache.painted = key;
    return true;
}

}  // namespace kelvo
