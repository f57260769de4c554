#pragma once
// GroundShadow: a soft oval on the floor under a body, shrinking and fading with the body's height
// above it, gone from `max_dist` up. The floor is found by the body's contact when it knows it, else
// by a solid probe, else by a ray against the solid world.

#include <optional>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class GroundShadow : public Node2D {
public:
    static constexpr const char* NAME = "GroundShadow";
    // Below this fade the shadow is not drawn.
    static constexpr float MIN_FADE = 0.04f;

    GroundShadow();

    // The body casting the shadow; the parent when unset on entering the tree.
    WeakRef<Node2D> target;
    float shadow_width = 20.0f;
    float half_height = 20.0f;
    float max_dist = 84.0f;
    // Answers whether a world point is solid; when empty the target's own probe is asked.
    SolidProbe solid_probe;

    bool found() const { return found_; }
    float height() const { return height_; }
    float floor_y() const { return floor_y_; }
    // 0..1: 1 on the floor, 0 at `max_dist`; the drawing fades by its square.
    float closeness() const;
    // Whether a shadow is drawn now.
    bool shows() const;

    // Searches the floor under the target now.
    void search();

    void enter_tree() override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    bool found_ = false;
    float floor_y_ = 0.0f;
    float height_ = 0.0f;
    std::optional<Vec2> last_search_;
};

}  // namespace kelvo
