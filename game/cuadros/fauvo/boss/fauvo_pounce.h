#pragma once
// FauvoPounce ("salto_feroz"): a landing mark widens where the hero stands while the beast trembles,
// then it leaps there in an arc and lands wide, hurting over a broader band for a moment.

#include "game/bosses/staged_pattern.h"

namespace kelvo {

class FauvoBoss;

enum class FauvoPounceStage { WARN, JUMP, IMPACT, RECOVER, DONE };

class FauvoPounce : public StagedPattern<FauvoBoss, FauvoPounceStage> {
public:
    static constexpr const char* ID = "salto_feroz";
    static constexpr float MIN_WARNING = 0.4f;
    // How long the widened landing lasts; the rage does not shorten it.
    static constexpr float IMPACT_TIME = 0.18f;
    static constexpr float MIN_AIR_TIME = 0.05f;
    static constexpr float LANDING_SHAKE = 3.0f;

    using State = FauvoPounceStage;

    FauvoPounce() : StagedPattern(ID, 0.5f) {}

    float from_x = 0.0f;
    float target_x = 0.0f;
    // As in the charge: a warning above 0 and a multiplier of 0 or more replace the record's.
    float warn_override = -1.0f;
    float mult_override = -1.0f;

    float multiplier() const { return m_; }
    // The time in the air at the multiplier taken on entering.
    float air_time() const;

protected:
    void start(FauvoBoss& f) override;
    void step(FauvoBoss& f, float dt) override;
    State finished(FauvoBoss& f, State stage) override;
    void stop(FauvoBoss& f) override;
    void draw(FauvoBoss& f, Canvas& canvas) override;

private:
    float m_ = 1.0f;
    float air_ = 0.55f;
};

}  // namespace kelvo
