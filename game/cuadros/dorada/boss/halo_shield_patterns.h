#pragma once
// La Dorada's close attacks: the boomerang halo ("aureola") and the raised shield she walks behind
// ("escudo_dorado"). The blocking itself is the boss's take_hit; the shield pattern only raises it.

#include "engine/core/object.h"
#include "game/bosses/pattern.h"
#include "game/cuadros/dorada/boss/dorada_halo.h"

namespace kelvo {

class LaDoradaBoss;

// "aureola": thrown at the hero's height, the halo turns 22 px short of the far wall and comes back
// low after a high throw, high after a low one.
class DoradaHaloPattern : public Pattern {
public:
    static constexpr const char* ID = "aureola";
    enum class S { WARN, FLIGHT, RECOVER, DONE };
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

    DoradaHaloPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    int dir = -1;
    float aim_y = 0.0f;
    float return_y = 0.0f;
    WeakRef<DoradaHalo> halo;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void launch();
    float turn_x() const;

    LaDoradaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
};

// "escudo_dorado": the shield comes up after its warning and she walks at the hero behind it,
// hurting on contact; she does not turn while it is up, so her back stays open.
class DoradaShieldPattern : public Pattern {
public:
    static constexpr const char* ID = "escudo_dorado";
    enum class S { WARN, HOLD, RECOVER, DONE };
    static constexpr float RECOVER_TIME = 0.28f;

    DoradaShieldPattern() : Pattern(ID, 0.5f) {}

    S state = S::WARN;
    int dir = -1;
    float hold_time = 1.35f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    LaDoradaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
};

}  // namespace kelvo
