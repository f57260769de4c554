#pragma once
// FauvoDash ("embestida_fuego"): the beast trembles with flames over its head while chevrons run
// along the floor to the wall it will charge to, then charges there dropping fire patches behind it,
// shakes the camera on arrival and catches its breath.

#include "game/bosses/staged_pattern.h"

namespace kelvo {

class FauvoBoss;

enum class FauvoDashStage { WARN, DASH, RECOVER, DONE };

class FauvoDash : public StagedPattern<FauvoBoss, FauvoDashStage> {
public:
    static constexpr const char* ID = "embestida_fuego";
    // No warning of the beast is ever shorter.
    static constexpr float MIN_WARNING = 0.4f;
    // Patches fall this far behind the boss's centre.
    static constexpr float TRAIL_BEHIND = 20.0f;
    static constexpr float ARRIVAL_SHAKE = 2.0f;

    using State = FauvoDashStage;

    FauvoDash() : StagedPattern(ID, 0.5f) {}

    // -1 left, 1 right.
    int dir = 1;
    float end_x = 0.0f;
    // A warning that replaces the record's when above 0, and a multiplier that replaces the rage
    // when 0 or more (the chain sets both).
    float warn_override = -1.0f;
    float mult_override = -1.0f;
    // Done as soon as the charge stops, without catching its breath.
    bool no_recover = false;
    int trails = 0;

    // The multiplier taken on entering.
    float multiplier() const { return m_; }

protected:
    void start(FauvoBoss& f) override;
    void step(FauvoBoss& f, float dt) override;
    State finished(FauvoBoss& f, State stage) override;
    void stop(FauvoBoss& f) override;
    void draw(FauvoBoss& f, Canvas& canvas) override;

private:
    void drop_patch(FauvoBoss& f);

    // Seconds toward the next fire patch of the charge.
    float acc_ = 0.0f;
    float m_ = 1.0f;
};

}  // namespace kelvo
