#pragma once
// FauvoRoar ("rugido_color"): the beast inhales, drawing coloured arcs into its mouth, then roars
// out pairs of colour rings that roll along the floor to both walls. Its body does not hurt.

#include "game/bosses/staged_pattern.h"

namespace kelvo {

class FauvoBoss;

enum class FauvoRoarStage { INHALE, ROAR, DONE };

class FauvoRoar : public StagedPattern<FauvoBoss, FauvoRoarStage> {
public:
    static constexpr const char* ID = "rugido_color";
    static constexpr float MIN_WARNING = 0.4f;
    // Rings start this far to each side of the boss's centre, and vanish this far past the walls.
    static constexpr float RING_START = 24.0f;
    static constexpr float RING_BEYOND = 8.0f;
    static constexpr float PAIR_SHAKE = 2.0f;

    using State = FauvoRoarStage;

    FauvoRoar() : StagedPattern(ID, 0.6f) {}

    int spawned = 0;

    float multiplier() const { return m_; }
    // Seconds into the current stage.
    float clock() const { return stage_time(); }

protected:
    void start(FauvoBoss& f) override;
    void step(FauvoBoss& f, float dt) override;
    State finished(FauvoBoss& f, State stage) override;
    void stop(FauvoBoss& f) override;
    void draw(FauvoBoss& f, Canvas& canvas) override;

private:
    void send_pair(FauvoBoss& f);

    float m_ = 1.0f;
};

}  // namespace kelvo
