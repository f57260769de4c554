#pragma once
// PuntillistaSkyColumn: a column of dots that the lady drops from the top of her arena. It marks its
// floor spot while it warns, then falls as a train of dots, hurting the hero it passes through, and
// is gone once its tail reaches the floor.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/levels/level_hero.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class PuntillistaSkyColumn : public Node2D, public Telegraphed {
public:
    enum class State { WARN, FALL, DONE };
    static constexpr const char* GROUP = "puntillista_sky";
    static constexpr float COLUMN_HALF_W = 7.0f;
    static constexpr float TAIL = 36.0f;
    static constexpr float HIT_HEIGHT = 38.0f;

    PuntillistaSkyColumn();

    State state = State::WARN;
    float warning_time = 0.6f;
    float fall_speed = 290.0f;
    int damage = 2;
    float floor_y = 288.0f;
    int color_variant = 0;
    WeakRef<LevelHero> player;

    float drop_y() const { return drop_y_; }
    float timer() const { return timer_; }
    bool is_warning() const override { return state == State::WARN; }
    bool is_done() const { return state == State::DONE; }

    void enter_tree() override;
    void physics_process(double dt) override { step(static_cast<float>(dt)); }
    void step(float dt);
    void draw(Canvas& canvas) override;

private:
    float timer_ = 0.0f;
    float drop_y_ = 0.0f;
};

}  // namespace kelvo
