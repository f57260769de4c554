#pragma once
// What the colossus throws and brings down: the falling fresco chunk, the returning plaster disc,
// the floor crack of its stamp and the wall it pushes across the arena. Each lives in the room, not
// in the pattern that made it.

#include "engine/core/object.h"
#include "game/bosses/enemy_wave.h"
#include "game/bosses/lluvia_gota.h"

namespace kelvo {

class Coloso;

// A chunk of fresco that hangs trembling under the ceiling, then falls onto the floor.
class TrozoFresco : public LluviaGota {
public:
    TrozoFresco() { set_name("TrozoFresco"); }

    void draw(Canvas& canvas) override;
};

// The plaster disc: out to its turning point at one height, back to where it was thrown at another.
class ColosoDisc : public EnemyWave {
public:
    static constexpr const char* GROUP = "coloso_discs";
    static constexpr float RADIUS = 16.0f;
    static constexpr float OUT_RISE = 180.0f;
    static constexpr float BACK_RISE = 220.0f;
    static constexpr float SPIN = 16.0f;
    static constexpr Color GLOW = Color::from_rgba8(0xf0, 0xb8, 0x78);

    ColosoDisc() { set_name("ColosoDisc"); }

    int forward_dir = 1;
    float origin_x = 0.0f;
    float out_y = 0.0f;
    float return_y = 0.0f;
    bool returning = false;
    bool done = false;
    WeakRef<Coloso> boss;

    Rect2 rect() const override;
    void tick(float dt) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;
};

// A plaster crack that runs along the floor to an arena wall.
class GrietaFresco : public EnemyWave {
public:
    static constexpr Color GLOW = Color::from_rgba8(0xe8, 0x8a, 0x50);

    GrietaFresco() { set_name("GrietaFresco"); }

    void draw(Canvas& canvas) override;
};

// A plaster wall that slides across the arena and carries the hero in front of it.
class MuroEmpuje : public EnemyWave {
public:
    static constexpr const char* GROUP = "coloso_walls";
    static constexpr Color GLOW = Color::from_rgba8(0xe8, 0xb8, 0x78);
    // The hero is carried this far inside the span the wall still has to cover.
    static constexpr float CARRY_MARGIN = 14.0f;
    // The blow lands from behind the wall, so the knock-back throws the hero onward.
    static constexpr float BLOW_BEHIND = 8.0f;

    MuroEmpuje() { set_name("MuroEmpuje"); }

    Vec2 box_size{22.0f, 54.0f};
    bool done = false;

    Rect2 rect() const override;
    void tick(float dt) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
