#pragma once
// ImpactSpark: the one-shot spark of the game, a burst of rays, rings, dots or puffs drawn for a
// fraction of a second and then gone. The spawner sets the fields, places it and adds it to a host;
// the mode sets its own life and makes its random parts on entering the tree. Under reduced motion
// the muzzle, dust and streak sparks vanish at once and the others keep only their still parts.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/scene/node2d.h"
#include "game/fx/juice/brief_effect.h"

namespace kelvo {

class ImpactSpark : public BriefEffect {
public:
    enum class Mode { HIT, MUZZLE, WALL, DUST, WALL_STREAK, SPARKLE, BURST };
    // Longest life of a spark under reduced motion, s.
    static constexpr float CALM_LIFE = 0.12f;

    struct Item {
        Vec2 dir;             // unit direction of a ray or star, or a puff's or streak's velocity
        Vec2 offset;          // a streak's start
        float length = 0.0f;  // ray or streak length, star distance
        float size = 0.0f;    // puff radius, star size, burst dot radius
    };

    explicit ImpactSpark(Mode mode = Mode::HIT);

    Mode mode = Mode::HIT;
    Color color = Color::from_rgba8(0xff, 0xe8, 0x98);
    Color core_color = Color::from_rgba8(0xff, 0xfd, 0xf2);
    Vec2 direction{1.0f, 0.0f};
    float scale_factor = 1.0f;
    // Set by tests for a known draw; otherwise the spark seeds itself from its place and the clock.
    std::optional<uint64_t> seed;

    const std::vector<Item>& items() const { return items_; }

    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    void make_items(uint64_t seed_value);

    std::vector<Item> items_;
    bool set_up_ = false;
};

// The low bits of the tree's microsecond clock (of the wall clock outside a tree), the entropy sparks
// and splatters mix into their seeds; on a fixed-step run the same moment gives the same seed.
uint64_t juice_clock_entropy(const Node& from);

}  // namespace kelvo
