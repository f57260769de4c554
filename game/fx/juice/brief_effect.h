#pragma once
// BriefEffect: a drawn effect that lives `life` seconds and then frees itself, redrawn every frame
// meanwhile. Each frame it notes whether motion is reduced, for its draw.

#include <algorithm>
#include <string>

#include "engine/scene/node2d.h"
#include "game/core/settings.h"

namespace kelvo {

class BriefEffect : public Node2D {
public:
    BriefEffect(std::string name, float life_seconds) : Node2D(std::move(name)), life(life_seconds) {}

    float life;

    float age() const { return age_; }

    void process(double dt) override {
        calm_ = Settings::motion_reduced(this);
        age_ += static_cast<float>(dt);
        if (age_ >= life) {
            queue_free();
            return;
        }
        queue_redraw();
    }

protected:
    // 0 to 1 through the effect's life.
    float life_fraction() const { return std::clamp(age_ / std::max(life, 0.01f), 0.0f, 1.0f); }

    float age_ = 0.0f;
    bool calm_ = false;
};

}  // namespace kelvo
