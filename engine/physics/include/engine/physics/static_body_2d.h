#pragma once
// StaticBody2D: a body that physics never moves. Game code moves it by setting its position (a
// moving platform steps itself each fixed step); characters standing on it ride along. Optionally
// one-way: solid only from above, for a body moving down whose bottom was at most the margin below
// the top edge, so bodies jump up through it and land on it.

#include "engine/physics/collision_object_2d.h"

namespace kelvo {

class StaticBody2D : public CollisionObject2D {
public:
    // The game's one-way platforms use 2 to 3 px.
    static constexpr float DEFAULT_ONE_WAY_MARGIN = 2.0f;

    explicit StaticBody2D(std::string name = "StaticBody2D");

    void set_one_way(bool on, float margin = DEFAULT_ONE_WAY_MARGIN) {
        one_way_ = on;
        one_way_margin_ = margin < 0.0f ? 0.0f : margin;
    }
    bool is_one_way() const { return one_way_; }
    float one_way_margin() const { return one_way_margin_; }

private:
    bool one_way_ = false;
    float one_way_margin_ = DEFAULT_ONE_WAY_MARGIN;
};

}  // namespace kelvo
