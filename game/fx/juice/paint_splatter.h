#pragma once
// PaintSplatter: a one-shot spray of paint droplets that fly, fall under gravity and fade. Under
// reduced motion the droplets sit still around the spot and fade.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"
#include "game/fx/juice/brief_effect.h"

namespace kelvo {

class PaintSplatter : public BriefEffect {
public:
    static constexpr int MAX_DROPS = 22;
    static constexpr int MIN_DROPS = 2;

    struct Drop {
        Vec2 velocity;
        float radius = 0.0f;
        Color color;
        Vec2 rest;  // where it sits under reduced motion
    };

    PaintSplatter();

    Color color = Color::from_rgba8(0x5f, 0xa8, 0xff);
    Color accent_color = Color::from_rgba8(0xff, 0xf2, 0xc6);
    Vec2 direction{1.0f, 0.0f};
    float spread = 1.1f;
    int count = 8;
    float speed_min = 55.0f;
    float speed_max = 155.0f;
    float gravity = 340.0f;
    // Set by tests for a known spray; otherwise seeded from the place and the clock.
    std::optional<uint64_t> seed;

    const std::vector<Drop>& drops() const { return drops_; }

    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    std::vector<Drop> drops_;
    bool set_up_ = false;
};

}  // namespace kelvo
