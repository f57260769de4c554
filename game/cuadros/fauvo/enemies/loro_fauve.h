#pragma once
// LoroFauve: a loud parrot bobbing about its perch. It watches the hero, squawks, and dives along
// a curve through the point where the hero stood, then flies back to its perch.

#include <string>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class LoroFauve : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/fauvo/enemies/loro_fauve";
    static constexpr const char* DATA_PATH = "game/cuadros/fauvo/enemies/loro_fauve.json";
    static constexpr const char* WINGS_UP = "fauvo/loro1";
    static constexpr const char* WINGS_DOWN = "fauvo/loro2";
    // The raw end of a dive: this far past the hero, this far below the perch.
    static constexpr float DIVE_PAST = 96.0f;
    static constexpr float DIVE_BELOW = 8.0f;
    static constexpr int DIVE_SAMPLES = 24;

    enum class State { PERCH, WARN, DIVE, RETURN };

    LoroFauve();

    // Where a hero sets off its dive, and is dived through.
    EnemyReach reach() const override;

    State state = State::PERCH;
    Vec2 anchor;
    int dives = 0;
    Vec2 target;
    Vec2 dive_from;
    Vec2 dive_to;

    bool is_diving() const { return state == State::DIVE; }
    int facing() const { return facing_; }
    // The dive's curve at u (0 to 1); it passes through `target` at u = 0.5.
    Vec2 dive_point(float u) const;
    Color splash_color() const override { return Color::from_rgba8(0xff, 0x6e, 0x1a); }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_near() const;
    void start_warning();

    float clock_ = 0.0f;
    float age_ = 0.0f;
    float cooldown_ = 0.35f;
    int facing_ = -1;
};

}  // namespace kelvo
