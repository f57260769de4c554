/*
 * Draws short bursts of circles, rays and puffs in one of several modes. On first entering the
 * tree the node picks a seed, and make_items turns it into a list of randomized items and a
 * lifetime for the mode. From then on draw computes the picture from that list and the age kept by
 * BriefEffect, changing nothing. Direction, scale, mode and seed therefore have to be set before
 * the node is added.
 */
#include "game/fx/juice/impact_spark.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/core/rng.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_tree.h"
#include "game/core/draw_order.h"
#include "game/core/settings.h"

namespace kelvo {

namespace {

Vec2 unit(float angle) { return Vec2{std::cos(angle), std::sin(angle)}; }

Color alpha(Color c, float a) { return c.with_alpha(std::clamp(a, 0.0f, 1.0f)); }

void ray(Canvas& c, Vec2 dir, float from, float to, Color color, float width) { c.draw_line(dir * from, dir * to, color, width); }

}  // namespace

// Takes the tree's uptime when there is a tree, so that the variation follows the game's own
// clock, and falls back to the steady clock otherwise.
uint64_t juice_clock_entropy(const Node& from) {
    using namespace std::chrono;
    if (const SceneTree* tree = from.tree()) return static_cast<uint64_t>(tree->uptime_usec());
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// The lifetime given here is replaced by the mode's own in make_items.
ImpactSpark::ImpactSpark(Mode m) : BriefEffect("ImpactSpark", 0.16f), mode(m) {}

void ImpactSpark::enter_tree() {
    // Entering again under another parent must not roll new items or reset the lifetime halfway
    // through.
    if (set_up_) return;
    set_up_ = true;
    set_z_index(draw_order::world::FX);
    calm_ = Settings::motion_reduced(this);
    if (calm_ && (mode == Mode::MUZZLE || mode == Mode::DUST || mode == Mode::WALL_STREAK)) {
        // Hidden at once, since queue_free may leave the node in place for the rest of the frame.
        hide();
        queue_free();
        return;
    }
    uint64_t s = 0;
    if (seed) {
        s = *seed;
    } else {
        const Vec2 p = global_position();
        // The bits of x fill the upper half and those of y the lower, so even tiny differences in
        // position change the seed. The mode and eight bits of the clock are mixed in so that
        // effects at one spot can still differ.
        s = (static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x)) << 32) ^ std::bit_cast<uint32_t>(p.y);
        s ^= static_cast<uint64_t>(static_cast<int>(mode) * 131);
        s ^= (juice_clock_entropy(*this) & 0xffu) << 20;
    }
    make_items(s);
    // Has to follow make_items, which would overwrite the shortened lifetime.
    if (calm_) life = std::min(life, CALM_LIFE);
    queue_redraw();
}

// For a given seed, mode, scale and direction the items come out the same. The order of the random
// draws is part of that: adding or moving one changes every value after it.
void ImpactSpark::make_items(uint64_t seed_value) {
    Rng rng(seed_value);
    auto u = [&](float a, float b) { return rng.randf_range(a, b); };
    const float s = scale_factor;
    // A zero direction gives angle 0, which points right.
    const float facing = std::atan2(direction.y, direction.x);
    items_.clear();
    switch (mode) {
        case Mode::HIT:
            life = 0.15f;
            for (int i = 0; i < 6; ++i) {
                Item it;
                it.dir = unit(u(0.0f, TAU));
                it.length = u(7.0f, 15.0f) * s;
                items_.push_back(it);
            }
            break;
        case Mode::MUZZLE:
            life = 0.11f;
            for (int i = 0; i < 5; ++i) {
                Item it;
                // A cone of about 43 degrees to either side of the direction; WALL opens it to
                // about 63.
                it.dir = unit(facing + u(-0.75f, 0.75f));
                it.length = u(6.0f, 14.0f) * s;
                items_.push_back(it);
            }
            break;
        case Mode::WALL:
            life = 0.15f;
            for (int i = 0; i < 5; ++i) {
                Item it;
                it.dir = unit(facing + u(-1.1f, 1.1f));
                it.length = u(5.0f, 11.0f) * s;
                items_.push_back(it);
            }
            break;
        case Mode::DUST:
            life = 0.24f;
            for (float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 3; ++i) {
                    Item it;
                    // Here dir is a velocity in px/s and not a unit vector, as it is for
                    // WALL_STREAK; draw multiplies it by age.
                    it.dir.x = side * u(16.0f, 44.0f) * s;
                    it.dir.y = u(-24.0f, -6.0f) * s;
                    it.size = u(2.2f, 4.4f) * s;
                    items_.push_back(it);
                }
            }
            break;
        case Mode::WALL_STREAK: {
            life = 0.2f;
            const Vec2 d = direction.length_squared() > 0.01f ? direction.normalized() : Vec2{0.0f, -1.0f};
            for (int i = 0; i < 3; ++i) {
                Item it;
                it.offset.x = u(-2.0f, 2.0f);
                it.offset.y = u(-6.0f, 6.0f);
                it.dir = d * (u(24.0f, 52.0f) * s);
                it.length = u(6.0f, 12.0f) * s;
                items_.push_back(it);
            }
            break;
        }
        case Mode::SPARKLE:
            life = 0.32f;
            for (int i = 0; i < 6; ++i) {
                Item it;
                // Rays sit 60 degrees apart with up to about 11 degrees of jitter, too little for
                // neighbours to swap places or leave a large gap. BURST does the same with eight.
                it.dir = unit(TAU * static_cast<float>(i) / 6.0f + u(-0.2f, 0.2f));
                it.length = u(10.0f, 20.0f) * s;
                it.size = u(2.2f, 3.8f);
                items_.push_back(it);
            }
            break;
        case Mode::BURST:
            life = 0.28f;
            for (int i = 0; i < 8; ++i) {
                Item it;
                it.dir = unit(TAU * static_cast<float>(i) / 8.0f + u(-0.22f, 0.22f));
                it.length = u(12.0f, 22.0f) * s;
                it.size = u(2.5f, 5.2f) * s;
                items_.push_back(it);
            }
            break;
    }
}

void ImpactSpark::draw(Canvas& c) {
    const float t = life_fraction();
    const float fade = 1.0f - t;
    const float s = scale_factor;
    switch (mode) {
        case Mode::HIT: {
            const float rad = (4.0f + 7.0f * t) * s;
            c.draw_circle(Vec2{}, rad * (1.0f - 0.4f * t), alpha(color, 0.35f * fade));
            c.draw_circle_outline(Vec2{}, rad, alpha(color, 0.75f * fade), 1.6f * fade, 14);
            // Both ends of a ray travel outward: it spans 0 to 0.45 of its length at the start and
            // 0.45 to 1 at the end.
            if (!calm_)
                for (const Item& it : items_)
                    ray(c, it.dir, it.length * t * 0.45f, it.length * (0.45f + 0.55f * t), alpha(core_color, 0.9f * fade),
                        1.8f * fade);
            c.draw_circle(Vec2{}, 3.2f * s * fade, alpha(core_color, 0.95f * fade));
            break;
        }
        case Mode::MUZZLE: {
            const float r = (6.5f + 3.5f * t) * s;
            c.draw_circle(Vec2{}, r, alpha(color, 0.38f * fade));
            c.draw_circle(Vec2{}, 0.55f * r, alpha(core_color, 0.92f * fade));
            for (const Item& it : items_)
                ray(c, it.dir, 2.0f, it.length * (0.5f + 0.5f * t), alpha(color, 0.85f * fade), 1.8f * fade);
            break;
        }
        case Mode::WALL:
            c.draw_circle(Vec2{}, 0.75f * (3.5f + 4.5f * t) * s, alpha(color, 0.55f * fade));
            if (!calm_)
                for (const Item& it : items_)
                    ray(c, it.dir, it.length * t * 0.4f, it.length * (0.4f + 0.6f * t), alpha(core_color, 0.85f * fade),
                        1.5f * fade);
            break;
        case Mode::DUST:
            for (const Item& it : items_) {
                // The factor slows the puff as it ages. At 40 px/s over the full 0.24 s it covers
                // about 6.2 px instead of 9.6.
                const Vec2 p = it.dir * (age_ * (1.0f - 0.35f * t));
                const float r = it.size * (0.7f + 0.6f * t);
                c.draw_circle(p, r, alpha(color, 0.48f * fade));
                c.draw_circle(p + Vec2{0.0f, -0.5f}, 0.55f * r, alpha(core_color, 0.45f * fade));
            }
            break;
        case Mode::WALL_STREAK:
            for (const Item& it : items_) {
                const Vec2 p0 = it.offset + it.dir * age_;
                // The tail trails behind the moving head and shrinks to nothing by the end of the
                // life.
                const Vec2 p1 = p0 - it.dir.normalized() * (it.length * fade);
                c.draw_line(p0, p1, alpha(color, 0.78f * fade), 1.6f);
                c.draw_line(p0, p0 + (p1 - p0) * 0.45f, alpha(core_color, 0.85f * fade), 1.0f);
            }
            break;
        case Mode::SPARKLE: {
            c.draw_circle_outline(Vec2{}, (6.0f + 14.0f * t) * s, alpha(color, 0.65f * fade), 1.4f, 16);
            for (const Item& it : items_) {
                // Under reduced motion the glints hold one distance and just shrink and fade.
                const Vec2 p = it.dir * (it.length * (calm_ ? 0.35f : 0.25f + 0.75f * t));
                const float h = it.size * fade;
                const Color col = alpha(core_color, 0.9f * fade);
                c.draw_line(p - Vec2{h, 0.0f}, p + Vec2{h, 0.0f}, col, 1.3f);
                c.draw_line(p - Vec2{0.0f, h}, p + Vec2{0.0f, h}, col, 1.3f);
            }
            break;
        }
        case Mode::BURST: {
            // The fixed 0.35 holds the ring at 12.3 px times the scale under reduced motion, where
            // it would otherwise grow from 6 to 24.
            const float big = (6.0f + 18.0f * (calm_ ? 0.35f : t)) * s;
            c.draw_circle(Vec2{}, 0.72f * big * fade, alpha(color, 0.42f * fade));
            c.draw_circle(Vec2{}, 0.38f * big * fade, alpha(core_color, 0.85f * fade));
            c.draw_circle_outline(Vec2{}, big, alpha(color.lightened(0.25f), 0.85f * fade), 2.4f * fade, 20);
            if (!calm_)
                for (const Item& it : items_) {
                    const Vec2 tip = it.dir * (it.length * (0.25f + 0.75f * t));
                    c.draw_line(it.dir * (it.length * 0.25f * t), tip, alpha(color, 0.82f * fade), 2.2f * fade);
                    c.draw_circle(tip, it.size * (1.0f - 0.55f * t), alpha(core_color, 0.75f * fade));
                }
            break;
        }
    }
}

}  // namespace kelvo
