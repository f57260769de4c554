#pragma once
// La Dorada's close attacks: the boomerang halo ("aureola") and the raised shield she walks behind
// ("escudo_dorado"). The blocking itself is the boss's take_hit; the shield pattern only raises it.

#include "engine/core/object.h"
#include "game/bosses/staged_pattern.h"
#include "game/cuadros/dorada/boss/dorada_halo.h"

namespace kelvo {

class LaDoradaBoss;

// Her stages end on the step their round length is due, though float steps add up a hair short.
inline constexpr float STAGE_SLACK = 1e-5f;

// "aureola": thrown at the hero's height, the halo turns 22 px short of the far wall and comes back
// low after a high throw, high after a low one.
enum class DoradaHaloStage { WARN, FLIGHT, RECOVER, DONE };

class DoradaHaloPattern : public StagedPattern<LaDoradaBoss, DoradaHaloStage> {
public:
    static constexpr const char* ID = "aureola";
    using S = DoradaHaloStage;
    // The outward lane lies between these heights above the floor.
    static constexpr float LANE_HIGH = 72.0f;
    static constexpr float LANE_LOW = 22.0f;
    // The heights of the low and the high return lane, and how near the low one a throw counts low.
    static constexpr float RETURN_LOW = 24.0f;
    static constexpr float RETURN_HIGH = 66.0f;
    static constexpr float NEAR_LOW = 18.0f;
    static constexpr float TURN_SHORT = 22.0f;
    // The hand the halo leaves from: this far out of her side and this fraction of her height up.
    static constexpr float HAND_OUT = 6.0f;
    static constexpr float HAND_HEIGHT = 0.62f;
    static constexpr float LONGEST_FLIGHT = 3.6f;
    static constexpr float RECOVER_TIME = 0.22f;

    DoradaHaloPattern() : StagedPattern(ID, 0.6f) { slack = STAGE_SLACK; }

    int dir = -1;
    float aim_y = 0.0f;
    float return_y = 0.0f;
    WeakRef<DoradaHalo> halo;

protected:
    void start(LaDoradaBoss& b) override;
    void step(LaDoradaBoss& b, float dt) override;
    S finished(LaDoradaBoss& b, S stage) override;
    void stop(LaDoradaBoss& b) override;
    void draw(LaDoradaBoss& b, Canvas& canvas) override;

private:
    void launch();
    float turn_x() const;
};

// "escudo_dorado": the shield comes up after its warning and she walks at the hero behind it,
// hurting on contact; she does not turn while it is up, so her back stays open.
enum class DoradaShieldStage { WARN, HOLD, RECOVER, DONE };

class DoradaShieldPattern : public StagedPattern<LaDoradaBoss, DoradaShieldStage> {
public:
    static constexpr const char* ID = "escudo_dorado";
    using S = DoradaShieldStage;
    static constexpr float RECOVER_TIME = 0.28f;

    DoradaShieldPattern() : StagedPattern(ID, 0.5f) { slack = STAGE_SLACK; }

    int dir = -1;
    float hold_time = 1.35f;

protected:
    void start(LaDoradaBoss& b) override;
    void step(LaDoradaBoss& b, float dt) override;
    S finished(LaDoradaBoss& b, S stage) override;
    void stop(LaDoradaBoss& b) override;
    void draw(LaDoradaBoss& b, Canvas& canvas) override;
};

}  // namespace kelvo
