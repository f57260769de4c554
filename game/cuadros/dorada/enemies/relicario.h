#pragma once
// Relicario: a walking reliquary. It paces its floor, turning at walls and ledges; with the hero in
// reach it turns to face it, lifts its lid for its warning and throws a fan of three gold coins.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Relicario : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/enemies/relicario";
    static constexpr const char* POSE = "dorada/relicario";
    enum class State { WALK, WARN, RECOVER };

    static constexpr float TRIGGER_X = 175.0f;
    static constexpr float TRIGGER_Y = 96.0f;
    static constexpr float COOLDOWN = 1.7f;
    static constexpr float FIRST_COOLDOWN = 0.5f;
    static constexpr float RECOVER_TIME = 0.35f;
    static constexpr float MIN_WARNING = 0.4f;
    // The three coins of a volley, thrown toward `dir`.
    static constexpr Vec2 VOLLEY[3] = {{95.0f, -215.0f}, {145.0f, -250.0f}, {195.0f, -205.0f}};

    Relicario();

    // The floor it paces, and the spread of its coins around it.
    EnemyReach reach() const override;

    State state = State::WALK;
    int dir = -1;

    float timer() const { return state == State::WARN ? warning_elapsed() : timer_; }
    float cooldown() const { return cooldown_; }
    Color splash_color() const override { return Color::from_rgba8(0xd6, 0x9d, 0x2c); }
    // Throws the three coins into its parent from its lid; nothing without a parent.
    void throw_volley();

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    void walk(float dt);
    float timer_ = 0.0f;
    float cooldown_ = FIRST_COOLDOWN;
};

}  // namespace kelvo
