#pragma once
// HongoSaltarin: a red mushroom that crouches and hops toward the hero, bouncing off walls. Landing
// on its cap is a stomp: the hero bounces up and the mushroom takes the blow instead.

#include <string>

#include "engine/core/signal.h"
#include "game/enemies/enemy_base.h"

namespace kelvo {

class HongoSaltarin : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/enemies/hongo_saltarin";
    static constexpr const char* DATA_PATH = "game/cuadros/fauvo/enemies/hongo_saltarin.json";
    static constexpr const char* SPRITE = "fauvo/hongo";
    static constexpr float STOMP_BOUNCE_SPEED = 460.0f;
    static constexpr int STOMP_DAMAGE = 2;
    static constexpr float STOMP_COOLDOWN = 0.16f;
    // The hero is seen within these distances of the centre (both strictly).
    static constexpr float SIGHT_X = 280.0f;
    static constexpr float SIGHT_Y = 160.0f;
    // A hop still in the air after this long stops where it is.
    static constexpr float MAX_HOP_TIME = 2.2f;
    // What is left of the horizontal speed after a wall.
    static constexpr float WALL_BOUNCE = 0.4f;

    enum class State { IDLE, WARN, HOP };

    HongoSaltarin();

    // The floor it hops along toward a hero it sees, each hop as high as its record sends it.
    EnemyReach reach() const override;

    State state = State::IDLE;
    int hops = 0;
    Signal<LevelHero*> stomped;

    bool is_hopping() const { return state == State::HOP; }
    int facing() const { return facing_; }
    Vec2 hop_velocity() const { return hop_v_; }
    Color splash_color() const override { return Color::from_rgba8(0xe8, 0x38, 0x22); }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;
    void check_contact() override;
    void update_visual() override;

private:
    void start_warning();
    void land_idle();

    float clock_ = 0.0f;
    float cooldown_ = 0.45f;
    int facing_ = -1;
    Vec2 hop_v_;
    float stomp_cd_ = 0.0f;
    Vec2 base_scale_{1.0f, 1.0f};
};

}  // namespace kelvo
