#pragma once
// EjemploEnemy: the smallest enemy a painting module can have. It walks to one side, turns at a wall
// or where the floor ends (waiting that step), and draws its body itself.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class EjemploEnemy : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/_ejemplo/enemies/ejemplo_enemy";
    static constexpr Color BODY = Color::from_rgba8(0x8a, 0xa8, 0xc8);
    static constexpr Color INK = Color::from_rgba8(0x18, 0x20, 0x28);
    // How far ahead of its side it looks, and how far below its feet it feels for the floor.
    static constexpr float LOOK_AHEAD = 2.0f;
    static constexpr float FLOOR_PROBE = 4.0f;

    EjemploEnemy() : EnemyBase("EjemploEnemy") {}

    // -1 left, 1 right.
    int dir = -1;

    void draw(Canvas& canvas) override;

protected:
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
