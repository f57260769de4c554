#pragma once
// FauvoPounce ("salto_feroz"): a landing mark widens where the hero stands while the beast trembles,
// then it leaps there in an arc and lands wide, hurting over a broader band for a moment.

#include "game/bosses/pattern.h"

namespace kelvo {

class FauvoBoss;

class FauvoPounce : public Pattern {
public:
    static constexpr const char* ID = "salto_feroz";
    static constexpr float MIN_WARNING = 0.4f;
    // How long the widened landing lasts; the rage does not shorten it.
    static constexpr float IMPACT_TIME = 0.18f;
    static constexpr float MIN_AIR_TIME = 0.05f;
    static constexpr float LANDING_SHAKE = 3.0f;

    enum class State { WARN, JUMP, IMPACT, RECOVER, DONE };

    FauvoPounce() : Pattern(ID, 0.5f) {}

    State state = State::WARN;
    float from_x = 0.0f;
    float target_x = 0.0f;
    // As in the charge: a warning above 0 and a multiplier of 0 or more replace the record's.
    float warn_override = -1.0f;
    float mult_override = -1.0f;

    float multiplier() const { return m_; }
    // The time in the air at the multiplier taken on entering.
    float air_time() const;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == State::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    float clock_ = 0.0f;
    float m_ = 1.0f;
    float air_ = 0.55f;
};

}  // namespace kelvo
