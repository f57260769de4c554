/*
 * Keeps paint stains in the layer's own space, oldest first, and draws them until newer ones push
 * them out. add_burst looks for floor and walls through the caller's probe, builds random stains
 * there and enforces the cap after each one. The cap marks the oldest as fading and switches
 * processing on; process then thins them, removes them and switches itself off.
 */
#include "game/fx/juice/paint_stain_layer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <span>

#include "engine/core/rng.h"
#include "engine/render/canvas.h"
#include "game/core/draw_order.h"

namespace kelvo {

namespace {

// The first solid sample along the ray, moved back half a step toward its origin.
std::optional<Vec2> probe_ray(const PaintStainLayer::Probe& probe, Vec2 origin, Vec2 dir, float reach) {
    const float step = PaintStainLayer::PROBE_STEP;
    // The origin itself is not sampled. With a step of 4 and a reach of 12 the samples lie at 4, 8
    // and 12, and a solid one at 12 returns 10. The small tolerance keeps rounding from losing the
    // last sample.
    for (int i = 1; static_cast<float>(i) * step <= reach + 1e-3f; ++i) {
        const Vec2 p = origin + dir * (static_cast<float>(i) * step);
        if (probe(p)) return p - dir * (step * 0.5f);
    }
    return std::nullopt;
}

PaintStainLayer::Stain make_stain(Rng& rng, Vec2 pos, Color color, bool horizontal) {
    auto u = [&](float a, float b) { return rng.randf_range(a, b); };
    PaintStainLayer::Stain s;
    s.pos = pos;
    s.horizontal = horizontal;
    const int blobs = static_cast<int>(rng.randi_range(3, 5));
    for (int i = 0; i < blobs; ++i) {
        PaintStainLayer::Blob b;
        // The first blob is the large one that gives the stain its body; the others break up its
        // edge.
        b.radius = i == 0 ? u(3.0f, 6.8f) : u(1.6f, 4.2f);
        b.offset.x = horizontal ? u(-9.0f, 9.0f) : u(-2.2f, 2.2f);
        b.offset.y = horizontal ? u(-1.8f, 2.2f) : u(-8.0f, 8.0f);
        s.blobs.push_back(b);
    }
    // Wall stains always drip; floor stains do so in about 45 of 100 cases.
    if (!horizontal || rng.randf() < 0.45f) {
        const int drips = static_cast<int>(rng.randi_range(1, 2));
        for (int i = 0; i < drips; ++i) {
            PaintStainLayer::Drip d;
            d.offset.x = u(-5.0f, 5.0f);
            d.offset.y = u(0.0f, 2.0f);
            d.length = u(4.0f, 11.0f);
            s.drips.push_back(d);
        }
    }
    // Each channel shifts by up to 0.06, so stains of one colour still differ slightly.
    const float r = std::clamp(color.r + u(-0.06f, 0.06f), 0.0f, 1.0f);
    const float g = std::clamp(color.g + u(-0.06f, 0.06f), 0.0f, 1.0f);
    const float b = std::clamp(color.b + u(-0.06f, 0.06f), 0.0f, 1.0f);
    s.color = Color{r, g, b, 1.0f};
    return s;
}

}  // namespace

PaintStainLayer::PaintStainLayer() : Node2D(NAME) {}

void PaintStainLayer::enter_tree() {
    set_z_index(draw_order::world::PROPS);
    set_z_as_relative(false);
    // Picks up any fade that was under way if the layer enters the tree again.
    set_process(std::any_of(stains_.begin(), stains_.end(), [](const Stain& s) { return s.fading; }));
}

int PaintStainLayer::add_burst(Vec2 at, Color color, const Probe& probe, bool is_boss) {
    // No clock is mixed in: the same place and stain count repeat the same stains, while a changed
    // count varies them.
    const uint64_t seed = ((static_cast<uint64_t>(std::bit_cast<uint32_t>(at.x)) << 32) ^ std::bit_cast<uint32_t>(at.y)) +
                          static_cast<uint64_t>(stains_.size() + 1);
    Rng rng(seed);
    int placed = 0;
    auto add = [&](Vec2 world, bool horizontal) {
        // Stains are stored in local space, so they move with the layer.
        stains_.push_back(make_stain(rng, to_local(world), color, horizontal));
        enforce_cap();
        ++placed;
    };
    if (probe) {
        static constexpr float ENEMY_DX[] = {-12.0f, 0.0f, 12.0f};
        static constexpr float BOSS_DX[] = {-26.0f, -10.0f, 6.0f, 22.0f};
        const std::span<const float> dxs = is_boss ? std::span<const float>(BOSS_DX) : std::span<const float>(ENEMY_DX);
        // Each floor ray starts beside the centre and runs down. The 1.5 px added to a find pushes
        // the stain toward the surface, as the probe stops half a step short.
        for (float dx : dxs)
            if (auto hit = probe_ray(probe, at + Vec2{dx, 0.0f}, Vec2{0.0f, 1.0f}, FLOOR_RANGE))
                add(*hit + Vec2{0.0f, 1.5f}, true);
        for (float side : {-1.0f, 1.0f})
            if (auto hit = probe_ray(probe, at, Vec2{side, 0.0f}, WALL_RANGE)) {
                const float dy = rng.randf_range(-8.0f, 8.0f);
                add(*hit + Vec2{side * 1.5f, dy}, false);
            }
    } else {
        const int n = is_boss ? 3 : 1;
        for (int i = 0; i < n; ++i) {
            const float dx = rng.randf_range(-10.0f, 10.0f);
            const float dy = rng.randf_range(-4.0f, 4.0f);
            add(at + Vec2{dx, dy}, true);
        }
    }
    if (placed > 0) queue_redraw();
    return placed;
}

void PaintStainLayer::enforce_cap() {
    // The oldest stains sit at the front, so they go first, without a fade, when the count passes
    // the hard cap.
    const int cap = std::max(1, max_stains);
    while (static_cast<int>(stains_.size()) > cap) stains_.erase(stains_.begin());
    // With a cap of 10 the soft limit is 8: the ninth stain sets the oldest fading, and a tenth
    // the two oldest. Fading early usually frees room before the hard cap has to cut.
    const int soft = std::max(1, static_cast<int>(static_cast<float>(cap) * 0.85f));
    const int held = static_cast<int>(stains_.size());
    if (held > soft) {
        for (int i = 0; i < held - soft; ++i) stains_[static_cast<size_t>(i)].fading = true;
        set_process(true);
    }
}

void PaintStainLayer::process(double dt) {
    // A fading stain loses 1.0 of alpha over FADE_TIME, whatever the frame rate.
    const float loss = static_cast<float>(dt) / FADE_TIME;
    bool any = false;
    for (Stain& s : stains_)
        if (s.fading) s.alpha -= loss;
    std::erase_if(stains_, [](const Stain& s) { return s.fading && s.alpha <= 0.01f; });
    for (const Stain& s : stains_) any = any || s.fading;
    queue_redraw();
    // Nothing is left to fade, so updates stop until enforce_cap turns them on again.
    if (!any) set_process(false);
}

void PaintStainLayer::draw(Canvas& c) {
    for (const Stain& s : stains_) {
        const float a = std::clamp(s.alpha, 0.0f, 1.0f);
        const Color rim = s.color.darkened(0.42f);
        const Color hi = s.color.lightened(0.32f);
        // Drips are placed in layer space, so the squash left by the previous stain must be
        // cleared first. They come before the blobs, which cover their tops.
        c.reset_transform();
        for (const Drip& d : s.drips) {
            const Vec2 top = s.pos + d.offset;
            const Vec2 end = top + Vec2{0.0f, d.length};
            c.draw_line(top, end, s.color.with_alpha(0.52f * a), 1.6f);
            c.draw_circle(end, 1.2f, s.color.with_alpha(0.62f * a));
        }
        // Flattens floor stains and narrows wall stains: a floor blob of radius 5 is drawn 6.1 by
        // 2.4 in half-widths.
        const Vec2 squash = s.horizontal ? Vec2{1.22f, 0.48f} : Vec2{0.52f, 1.15f};
        c.set_transform(Transform2D::make(0.0f, squash, s.pos));
        for (const Blob& b : s.blobs) {
            c.draw_circle(b.offset, b.radius + 0.8f, rim.with_alpha(0.42f * a));
            c.draw_circle(b.offset, b.radius, s.color.with_alpha(0.68f * a));
            if (b.radius >= 3.2f)
                c.draw_circle(b.offset + Vec2{-0.25f, -0.22f} * b.radius, 0.34f * b.radius, hi.with_alpha(0.42f * a));
        }
    }
    // Clears the last stain's squash so that it does not stay on the canvas.
    c.reset_transform();
}

}  // namespace kelvo
