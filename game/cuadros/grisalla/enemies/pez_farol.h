#pragma once
// PezFarol: a lantern fish swimming a figure of eight in the air. With the hero near it lights its
// lure and aims, darts at the spot where the hero was, then swims back to its place.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class PezFarol : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/enemies/pez_farol";
    static constexpr const char* RECORD = "game/cuadros/grisalla/enemies/pez_farol.json";
    static constexpr const char* SPRITE = "grisalla/pez";
    static constexpr Color SPLASH = Color::from_rgba8(0x7a, 0x82, 0x8e);
    enum class State { SWAY, WARN, DASH, RETURN };
    static constexpr float SHORTEST_MOVE = 0.05f;

    PezFarol();

    // Its figure of eight, and the dart at a hero within its reach.
    EnemyReach reach() const override;

    State state = State::SWAY;
    Vec2 anchor;
    Vec2 dash_from;
    Vec2 dash_to;
    bool face_right = false;

    Color splash_color() const override { return SPLASH; }
    float state_clock() const { return state == State::WARN ? warning_elapsed() : clock_; }
    // The sway period the fish swims with: the record's, or the default for one that is not above 0.
    float sway_period() const { return period_; }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return RECORD; }
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_in_reach() const;
    float life_ = 0.0f;
    float clock_ = 0.0f;
    float period_ = 3.0f;
};

}  // namespace kelvo
