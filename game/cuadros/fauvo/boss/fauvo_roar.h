#pragma once
// FauvoRoar ("rugido_color"): the beast inhales, drawing coloured arcs into its mouth, then roars
// out pairs of colour rings that roll along the floor to both walls. Its body does not hurt.

#include "game/bosses/pattern.h"

namespace kelvo {

class FauvoBoss;

class FauvoRoar : public Pattern {
public:
    static constexpr const char* ID = "rugido_color";
    static constexpr float MIN_WARNING = 0.4f;
    // Rings start this far to each side of the boss's centre, and vanish this far past the walls.
    static constexpr float RING_START = 24.0f;
    static constexpr float RING_BEYOND = 8.0f;
    static constexpr float PAIR_SHAKE = 2.0f;

    enum class State { INHALE, ROAR, DONE };

    FauvoRoar() : Pattern(ID, 0.6f) {}

    State state = State::INHALE;
    int spawned = 0;

    float multiplier() const { return m_; }
    // Seconds into the current stage.
    float clock() const { return clock_; }

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == State::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void send_pair(FauvoBoss& f);

    float clock_ = 0.0f;
    float m_ = 1.0f;
};

}  // namespace kelvo
