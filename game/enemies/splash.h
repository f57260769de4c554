#pragma once
// Splash: the short burst of paint droplets where an enemy or a boss dies. Nine droplets fly out
// (mostly upward) and fall, shrinking and fading over its life; a seed taken from its place makes two
// splashes at one spot look the same. It runs per frame in scaled time and frees itself at the end.

#include <array>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_services.h"

namespace kelvo {

class Splash : public Node2D {
public:
    static constexpr int DROPLETS = 9;
    static constexpr float LIFE = 0.45f;
    // Droplet directions run from straight left, through straight up, to a little below right (y down).
    static constexpr float ANGLE_MIN = -PI;
    static constexpr float ANGLE_MAX = 0.35f;
    // Px a droplet covers over the whole life, whatever the life is.
    static constexpr float SPEED_MIN = 30.0f;
    static constexpr float SPEED_MAX = 90.0f;
    static constexpr float RADIUS_MIN = 1.5f;
    static constexpr float RADIUS_MAX = 3.5f;
    // The droplets' drop over the life, in px, and the centre blot's starting radius.
    static constexpr float FALL = 60.0f;
    static constexpr float CENTRE_RADIUS = 6.0f;

    struct Droplet {
        Vec2 direction;
        float speed = 0.0f;
        float radius = 0.0f;
    };

    Splash();

    Color color = Color::from_rgba8(0x5a, 0x4a, 0x8a);
    float life = LIFE;
    // Reduced motion keeps the droplets at the centre.
    LevelServicesPtr services = LevelServices::none();

    float age() const { return age_; }
    const std::array<Droplet, DROPLETS>& droplets() const { return droplets_; }
    // Where droplet `i` is drawn now, in the splash's own space.
    Vec2 droplet_offset(int i) const;

    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    std::array<Droplet, DROPLETS> droplets_{};
    float age_ = 0.0f;
    bool seeded_ = false;
};

}  // namespace kelvo
