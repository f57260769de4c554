#pragma once
// The lady's four attacks. Homing dots ("puntos_guia"): a staggered fan of dots that steer toward
// the hero a while. Parasol ("parasol"): a ring of dots thrown every way, the first at the hero.
// Dissolve ("disolver"): she fades out, hides while dots gather beside the hero, and bursts back
// there. Sky columns ("columnas_cielo"): columns of dots fall on chosen floor columns, always one on
// the hero's, with a gap kept free near it.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/bosses/pattern.h"

namespace kelvo {

class MadamePuntillistaBoss;
class PuntillistaSkyColumn;

class PuntillistaHomingPattern : public Pattern {
public:
    static constexpr const char* ID = "puntos_guia";
    static constexpr float FAN_DEGREES = 16.0f;
    enum class S { WARN, FIRE, SETTLE, DONE };

    PuntillistaHomingPattern() : Pattern(ID, 0.5f) {}

    S state = S::WARN;
    int dots_spawned = 0;

    // The hand the dots leave from, from the boss's centre.
    static Vec2 hand_point(int facing) { return Vec2{static_cast<float>(facing) * 20.0f, -14.0f}; }

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void throw_dot(MadamePuntillistaBoss& boss, int index, int count);
    float timer_ = 0.0f;
    float countdown_ = 0.0f;
};

class PuntillistaParasolPattern : public Pattern {
public:
    static constexpr const char* ID = "parasol";
    static constexpr Vec2 RING_CENTRE{0.0f, -24.0f};
    static constexpr float RELEASE_RADIUS = 18.0f;
    enum class S { WARN, SETTLE, DONE };

    PuntillistaParasolPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    float base_angle = 0.0f;
    int ring_size = 8;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void release(MadamePuntillistaBoss& boss);
    float timer_ = 0.0f;
};

class PuntillistaDissolvePattern : public Pattern {
public:
    static constexpr const char* ID = "disolver";
    static constexpr float SIDE_STEP = 14.0f;
    static constexpr float BURST_RISE = 24.0f;
    enum class S { DISSOLVE, WARN, BURST, SETTLE, DONE };

    PuntillistaDissolvePattern() : Pattern(ID, 0.5f) {}

    S state = S::DISSOLVE;
    float dest_x = 0.0f;

    // Where she comes back: beside the hero, on its side toward the arena's centre, inside her range.
    static float choose_destination(const MadamePuntillistaBoss& boss);

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    float timer_ = 0.0f;
};

class PuntillistaSkyPattern : public Pattern {
public:
    static constexpr const char* ID = "columnas_cielo";
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float TIME_LIMIT = 4.0f;
    static constexpr float CEILING_DROP = 18.0f;

    PuntillistaSkyPattern() : Pattern(ID, 0.6f) {}
    ~PuntillistaSkyPattern() override;

    std::vector<int> cols;
    std::vector<WeakRef<PuntillistaSkyColumn>> columns;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return done_; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    float attack_t_ = 0.0f;
    float settle_t_ = 0.0f;
    bool done_ = false;
    // Columns made while she had no parent: they never fall, and go with the attack.
    std::vector<std::unique_ptr<PuntillistaSkyColumn>> orphans_;
};

}  // namespace kelvo
