#pragma once
// LianaEnemy: a living vine hanging from the ceiling. It sways, and when the hero passes below it
// coils up and lashes out sideways with its whip, then rests before it can lash again.

#include <string>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class LianaEnemy : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/enemies/liana";
    static constexpr const char* DATA_PATH = "game/cuadros/fauvo/enemies/liana.json";
    static constexpr const char* SPRITE = "fauvo/liana";
    static constexpr float WHIP_TIME = 0.26f;
    static constexpr float RECOVER_TIME = 0.36f;
    static constexpr float WHIP_REACH = 54.0f;
    // The whip's harmful box grows by this on every side.
    static constexpr float WHIP_PAD = 10.0f;

    enum class State { HANG, COIL, WHIP, RECOVER };

    LianaEnemy();

    // Its whip to either side while the hero passes below.
    EnemyReach reach() const override;

    State state = State::HANG;
    int whips = 0;

    bool is_whipping() const { return state == State::WHIP; }
    int facing() const { return facing_; }
    // The whip's tip from the centre at `t` seconds into the lash.
    Vec2 whip_tip(float t) const;
    // The whip's harmful box in level coordinates.
    Rect2 whip_rect() const;
    Color splash_color() const override { return Color::from_rgba8(0x24, 0xb8, 0x56); }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;
    void check_contact() override;
    void update_visual() override;

private:
    bool hero_near() const;

    float clock_ = 0.0f;
    float age_ = 0.0f;
    float cooldown_ = 0.3f;
    int facing_ = -1;
    Vec2 base_scale_{1.0f, 1.0f};
};

}  // namespace kelvo
