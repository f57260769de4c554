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
#include "game/bosses/falling_volley.h"
#include "game/bosses/staged_pattern.h"
#include "game/cuadros/puntillista/boss/puntillista_sky_column.h"

namespace kelvo {

class MadamePuntillistaBoss;

enum class PuntillistaHomingStage { WARN, FIRE, SETTLE, DONE };

class PuntillistaHomingPattern : public StagedPattern<MadamePuntillistaBoss, PuntillistaHomingStage> {
public:
    static constexpr const char* ID = "puntos_guia";
    static constexpr float FAN_DEGREES = 16.0f;
    using S = PuntillistaHomingStage;

    PuntillistaHomingPattern() : StagedPattern(ID, 0.5f) {}

    int dots_spawned = 0;

    // The hand the dots leave from, from the boss's centre.
    static Vec2 hand_point(int facing) { return Vec2{static_cast<float>(facing) * 20.0f, -14.0f}; }

protected:
    void start(MadamePuntillistaBoss& b) override;
    void step(MadamePuntillistaBoss& b, float dt) override;
    void stop(MadamePuntillistaBoss& b) override;
    void draw(MadamePuntillistaBoss& b, Canvas& canvas) override;

private:
    void throw_dot(MadamePuntillistaBoss& boss, int index, int count);
    // Seconds to the next dot of the fan: they leave `homing_stagger` apart.
    float countdown_ = 0.0f;
};

enum class PuntillistaParasolStage { WARN, SETTLE, DONE };

class PuntillistaParasolPattern : public StagedPattern<MadamePuntillistaBoss, PuntillistaParasolStage> {
public:
    static constexpr const char* ID = "parasol";
    static constexpr Vec2 RING_CENTRE{0.0f, -24.0f};
    static constexpr float RELEASE_RADIUS = 18.0f;
    using S = PuntillistaParasolStage;

    PuntillistaParasolPattern() : StagedPattern(ID, 0.6f) {}

    float base_angle = 0.0f;
    int ring_size = 8;

protected:
    void start(MadamePuntillistaBoss& b) override;
    S finished(MadamePuntillistaBoss& b, S stage) override;
    void stop(MadamePuntillistaBoss& b) override;
    void draw(MadamePuntillistaBoss& b, Canvas& canvas) override;

private:
    void release(MadamePuntillistaBoss& boss);
};

enum class PuntillistaDissolveStage { DISSOLVE, WARN, BURST, SETTLE, DONE };

class PuntillistaDissolvePattern : public StagedPattern<MadamePuntillistaBoss, PuntillistaDissolveStage> {
public:
    static constexpr const char* ID = "disolver";
    static constexpr float SIDE_STEP = 14.0f;
    static constexpr float BURST_RISE = 24.0f;
    using S = PuntillistaDissolveStage;

    PuntillistaDissolvePattern() : StagedPattern(ID, 0.5f) {}

    float dest_x = 0.0f;

    // Where she comes back: beside the hero, on its side toward the arena's centre, inside her range.
    static float choose_destination(const MadamePuntillistaBoss& boss);

protected:
    void start(MadamePuntillistaBoss& b) override;
    void step(MadamePuntillistaBoss& b, float dt) override;
    S finished(MadamePuntillistaBoss& b, S stage) override;
    void stop(MadamePuntillistaBoss& b) override;
    void draw(MadamePuntillistaBoss& b, Canvas& canvas) override;
};

// The columns warn under the ceiling and fall; the pattern ends once the arena has settled.
class PuntillistaSkyPattern : public Pattern {
public:
    static constexpr const char* ID = "columnas_cielo";
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float TIME_LIMIT = 4.0f;
    static constexpr float CEILING_DROP = 18.0f;

    PuntillistaSkyPattern() : Pattern(ID, 0.6f) {}
    ~PuntillistaSkyPattern() override;

    std::vector<int> cols;
    FallingVolley<PuntillistaSkyColumn> columns{SETTLE_TIME, TIME_LIMIT};

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return columns.is_done(); }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    // Columns made while she had no parent: they never fall, and go with the attack.
    std::vector<std::unique_ptr<PuntillistaSkyColumn>> orphans_;
};

}  // namespace kelvo
