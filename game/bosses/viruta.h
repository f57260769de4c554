#pragma once
// Viruta: a shaving that hangs below the ceiling as a warning, then falls and hurts the hero it
// meets. It ends once its centre comes within 8 px of the floor, whatever the height of its box.
// Kinds derive their own falls from it (rect, tick, draw).

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/shot_box.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_services.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class Viruta : public Node2D, public Telegraphed, public ShotBox {
public:
    enum class State { WARN, FALL, DONE };

    static constexpr const char* GROUP = "shavings";
    static constexpr Vec2 SIZE{12.0f, 16.0f};
    // The fall ends when the centre is this close to the floor, whatever the box's height.
    static constexpr float LANDING = 8.0f;
    static constexpr float HERO_INSET = 2.0f;

    explicit Viruta(std::string name = "Viruta");

    State state = State::WARN;
    float warning_time = 0.6f;
    float gravity = 1800.0f;
    int damage = 2;
    float floor_y = 0.0f;
    WeakRef<LevelHero> player;
    LevelServicesPtr services = LevelServices::none();

    bool is_warning() const override { return state == State::WARN; }
    bool is_dangerous() const { return state == State::FALL; }
    bool is_done() const { return state == State::DONE; }
    float fall_speed() const { return vy_; }

    Rect2 rect() const override;
    virtual void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

protected:
    // The warning's sideways shake, 0 under reduced motion or once falling.
    float shake() const;

    float t_ = 0.0f;
    float vy_ = 0.0f;
};

}  // namespace kelvo
