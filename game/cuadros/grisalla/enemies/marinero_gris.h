#pragma once
// MarineroGris: a grey sailor on patrol. When the hero comes near on his level he raises his
// boathook, then lunges along the deck, stopping at walls and edges, and catches his breath.

#include "game/enemies/creeper.h"

namespace kelvo {

class MarineroGris : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/enemies/marinero";
    static constexpr const char* RECORD = "game/cuadros/grisalla/enemies/marinero.json";
    static constexpr const char* WALK1 = "grisalla/marinero1";
    static constexpr const char* WALK2 = "grisalla/marinero2";
    static constexpr Color SPLASH = Color::from_rgba8(0x8a, 0x8f, 0x98);
    enum class State { PATROL, WARN, LUNGE, RECOVER };
    static constexpr float RECOVER_TIME = 0.4f;
    // The hero is in reach more than NEAR_X and at most the trigger radius away across, and at most
    // REACH_Y up or down.
    static constexpr float NEAR_X = 4.0f;
    static constexpr float REACH_Y = 40.0f;

    MarineroGris();

    State state = State::PATROL;

    bool is_lunging() const { return state == State::LUNGE; }
    Color splash_color() const override { return SPLASH; }
    float state_clock() const { return state == State::WARN ? warning_elapsed() : clock_; }
    bool hero_in_reach() const;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return RECORD; }
    void setup() override;
    void tick(float dt) override;

private:
    void turn_to_hero();
    float clock_ = 0.0f;
    float cooldown_ = 0.0f;
    int lunge_dir_ = -1;
};

}  // namespace kelvo
