#pragma once
// Querubin: a plaster cherub that hovers in a figure of eight about where it was placed and, while
// the hero stays below it, sheds two plaster flakes at the end of every cycle.

#include <string>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Querubin : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/enemies/querubin";
    static constexpr const char* DATA_PATH = "game/cuadros/coloso_fresco/enemies/querubin.json";
    static constexpr const char* SPRITE = "coloso_fresco/querubin";
    static constexpr Color SPLASH = Color::from_rgba8(0xe2, 0xca, 0xa8);
    static constexpr Color FLAKE = Color::from_rgba8(0xe8, 0xd2, 0xb0);
    static constexpr float FLAKE_GRAVITY = 480.0f;
    static constexpr Vec2 FLAKE_VELOCITY{14.0f, 36.0f};
    static constexpr float FLAKE_SIDE = 4.0f;
    static constexpr float FLAKE_BELOW = 4.0f;
    // A hero up to this far above the cherub still counts as below it.
    static constexpr float ABOVE_REACH = 8.0f;

    Querubin() : EnemyBase("Querubin") {}

    // Its figure of eight, and the space under it its flakes fall through.
    EnemyReach reach() const override;
    Vec2 anchor;
    bool face_right = false;
    int flakes_shed = 0;

    Color splash_color() const override { return SPLASH; }
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_in_reach() const;
    void shed();
    float life_ = 0.0f;
};

}  // namespace kelvo
