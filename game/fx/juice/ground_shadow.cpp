/*
 * Finds the floor below a body and draws two stacked ovals there. Entering the tree settles the
 * target and runs a first search; the physics step then searches again when needed. A search
 * leaves its result in found_, height_ and floor_y_, and drawing works from those alone.
 */
#include "game/fx/juice/ground_shadow.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/render/canvas.h"
#include "game/core/collision_layers.h"
#include "game/levels/juice_views.h"

namespace kelvo {

GroundShadow::GroundShadow() : Node2D(NAME) {
    set_z_index(2);
    set_z_as_relative(false);
}

void GroundShadow::enter_tree() {
    if (!target) target = WeakRef<Node2D>(dynamic_cast<Node2D*>(parent()));
    search();
    queue_redraw();
}

void GroundShadow::physics_process(double /*dt*/) {
    Node2D* body = target.get();
    if (!body) return;
    // A body at rest on the floor costs no search; one last measured above it is searched even
    // when still.
    if (!last_search_ || *last_search_ != body->global_position() || height_ > 0.5f) {
        search();
        queue_redraw();
    }
}

void GroundShadow::search() {
    found_ = false;
    Node2D* body = target.get();
    if (!body || !body->is_inside_tree()) {
        last_search_.reset();
        return;
    }
    const Vec2 at = body->global_position();
    last_search_ = at;
    const float feet = at.y + half_height;
    const auto* view = dynamic_cast<const ShadowBody*>(body);
    if (view && view->knows_floor() && view->shadow_on_floor()) {
        found_ = true;
        height_ = 0.0f;
        floor_y_ = feet;
        return;
    }
    SolidProbe probe = solid_probe;
    if (!probe && view) probe = view->shadow_probe();
    if (probe) {
        if (probe(Vec2{at.x, at.y - half_height - 3.0f}) && !probe(Vec2{at.x, feet + 3.0f})) return;
        // Samples sit 4 px apart, so a floor 10 px down is reported at 12.
        for (float d = 0.0f; d <= max_dist; d += 4.0f) {
            if (probe(Vec2{at.x, feet + d})) {
                found_ = true;
                height_ = d;
                floor_y_ = feet + d;
                return;
            }
        }
        return;
    }
    const PhysicsWorld* world = PhysicsWorld::of(*body);
    if (!world) return;
    // Starting 2 px above the feet lets slightly sunken feet still hit; the negative height is
    // then clamped to 0.
    const auto hit =
        world->cast_ray(Vec2{at.x, feet - 2.0f}, Vec2{at.x, feet + max_dist}, QueryParams::bodies_on(layers::SOLID_WORLD));
    if (!hit) return;
    found_ = true;
    height_ = std::max(0.0f, hit->point.y - feet);
    floor_y_ = feet + height_;
}

float GroundShadow::closeness() const { return std::clamp(1.0f - height_ / std::max(max_dist, 1.0f), 0.0f, 1.0f); }

bool GroundShadow::shows() const {
    const float t = closeness();
    // The square reaches 0.04 at closeness 0.2, so with max_dist 84 the shadow ends about 67 px
    // up.
    return found_ && t * t >= MIN_FADE;
}

void GroundShadow::draw(Canvas& c) {
    if (!shows()) return;
    const float t = closeness();
    const float fade = t * t;
    const float rx = shadow_width * 0.5f * (0.45f + 0.55f * t);
    const float ry = std::max(2.0f, rx * 0.28f);
    // Plain subtraction gives the local height, which assumes no rotation or scaling.
    const Vec2 centre{0.0f, floor_y_ + 0.5f - global_position().y};
    c.draw_ellipse(centre, Vec2{rx * 1.18f, ry * 1.18f}, Color{0.04f, 0.03f, 0.1f, 0.18f * fade});
    c.draw_ellipse(centre, Vec2{rx * 0.85f, ry * 0.85f}, Color{0.03f, 0.02f, 0.08f, 0.34f * fade});
}

}  // namespace kelvo
