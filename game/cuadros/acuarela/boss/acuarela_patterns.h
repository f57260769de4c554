#pragma once
// The watercolour boss's three attacks. Each holds its boss by type and warns before it hurts.

#include <vector>

#include "engine/core/object.h"
#include "game/bosses/enemy_wave.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/lluvia_gota.h"
#include "game/bosses/pattern.h"

namespace kelvo {

class Acuarela;

// "ola": a line of crests runs to the far wall, then a wave follows it along the floor.
class AcuarelaWavePattern : public Pattern {
public:
    static constexpr const char* ID = "ola";
    enum class S { WARN, RUN, SETTLE, DONE };
    static constexpr float START_AHEAD = 26.0f;
    static constexpr float LONGEST_RUN = 5.0f;
    static constexpr float SETTLE_TIME = 0.5f;

    AcuarelaWavePattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    int dir = 1;
    WeakRef<EnemyWave> wave;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    Acuarela* boss_ = nullptr;
    float timer_ = 0.0f;
};

// "lluvia": water blocks hang under the ceiling over all but one dry gap, then fall.
class AcuarelaRain : public Pattern {
public:
    static constexpr const char* ID = "lluvia";

    AcuarelaRain() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    FallingVolley drops;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return drops.is_done(); }
    void exit(BossBase& boss) override;

private:
    Acuarela* boss_ = nullptr;
};

// "zambullida": sinks into the floor, a puddle spreads where the hero stood, and it surges there.
class AcuarelaDive : public Pattern {
public:
    static constexpr const char* ID = "zambullida";
    enum class S { SINK, WARN, EMERGE, DONE };

    AcuarelaDive() : Pattern(ID, 0.7f) {}

    S state = S::SINK;
    float target_x = 0.0f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    Acuarela* boss_ = nullptr;
    float timer_ = 0.0f;
};

}  // namespace kelvo
