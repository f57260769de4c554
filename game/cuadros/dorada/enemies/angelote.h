#pragma once
// Angelote: a gilded cherub that circles its post. With the hero in reach (mostly below it) it
// marks the spot just under the hero's centre, flaps for its warning, dives straight at that spot
// and flies home, resting a while before it circles for the next dive.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Angelote : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/enemies/angelote";
    static constexpr const char* POSE_UP = "dorada/angelote_up";
    static constexpr const char* POSE_DOWN = "dorada/angelote_down";
    enum class State { ORBIT, WARN, DIVE, RETURN };

    static constexpr float ORBIT_RX = 26.0f;
    static constexpr float ORBIT_RY = 12.0f;
    static constexpr float ORBIT_RATE = 2.1f;
    static constexpr float TRIGGER_X = 170.0f;
    static constexpr float TRIGGER_Y = 140.0f;
    // A hero more than this above the cherub is out of its sight.
    static constexpr float TRIGGER_ABOVE = 32.0f;
    static constexpr float DIVE_SPEED = 230.0f;
    static constexpr float DIVE_LIMIT = 0.65f;
    // The dive ends this close to its target.
    static constexpr float ARRIVE = 10.0f;
    static constexpr float RETURN_SPEED = 120.0f;
    static constexpr float COOLDOWN = 1.4f;
    static constexpr float FIRST_COOLDOWN = 0.4f;
    static constexpr float MIN_WARNING = 0.4f;

    Angelote();

    // Where a hero sets off its dive, and is dived at.
    EnemyReach reach() const override;

    State state = State::ORBIT;
    // The centre of its circling: where it was placed.
    Vec2 home;
    Vec2 dive_target;
    Vec2 dive_dir;
    bool facing_right = false;

    float timer() const { return state == State::WARN ? warning_elapsed() : timer_; }
    float cooldown() const { return cooldown_; }
    Color splash_color() const override { return Color::from_rgba8(0xe8, 0xbd, 0x42); }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    void start_warning();
    void show_wings(bool up);
    float timer_ = 0.0f;
    float cooldown_ = FIRST_COOLDOWN;
    float orbit_clock_ = 0.0f;
    float flap_clock_ = 0.0f;
};

}  // namespace kelvo
