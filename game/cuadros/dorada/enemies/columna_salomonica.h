#pragma once
// ColumnaSalomonica: a twisted golden column that rests coiled, half its height. With the hero near
// it quivers for its warning, springs 36 px up, holds there and sinks back. Coiled, only its lower
// part hurts on contact; sprung, all of it. Shots and swings hit its body where it stands.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class ColumnaSalomonica : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/dorada/enemies/columna_salomonica";
    static constexpr const char* POSE = "dorada/columna";
    enum class State { COILED, WARN, SPRING_UP, HOLD, RECOIL };

    static constexpr float TRIGGER_X = 112.0f;
    static constexpr float TRIGGER_Y = 110.0f;
    static constexpr float SPRING_RISE = 36.0f;
    static constexpr float SPRING_TIME = 0.16f;
    static constexpr float HOLD_TIME = 0.48f;
    static constexpr float RECOIL_TIME = 0.3f;
    static constexpr float COOLDOWN = 1.25f;
    static constexpr float FIRST_COOLDOWN = 0.3f;
    static constexpr float MIN_WARNING = 0.4f;
    // Coiled, the lower share of its height that hurts on contact.
    static constexpr float COILED_SHARE = 0.52f;
    // Sprung, the contact box's foot lifts by this share of the rise.
    static constexpr float FOOT_LIFT = 0.35f;

    ColumnaSalomonica();

    // Its body, sprung to its full rise.
    EnemyReach reach() const override;

    State state = State::COILED;
    // Its placed height.
    float base_y = 0.0f;
    // 0 coiled, 1 fully sprung.
    float extension = 0.0f;

    float timer() const { return timer_; }
    // The contact box (the body box, which shots hit, is the record's size where it stands).
    Rect2 rect() const override;
    Color splash_color() const override { return Color::from_rgba8(0xe2, 0xb2, 0x34); }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    void set_state(State s);
    float timer_ = 0.0f;
    float cooldown_ = FIRST_COOLDOWN;
    float start_scale_y_ = 1.0f;
    bool faces_right_ = false;
};

}  // namespace kelvo
