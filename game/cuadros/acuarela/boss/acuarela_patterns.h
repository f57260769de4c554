#pragma once
// The watercolour boss's three attacks. Each holds its boss by type and warns before it hurts.

#include <vector>

#include "engine/core/object.h"
#include "game/bosses/enemy_wave.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/lluvia_gota.h"
#include "game/bosses/pattern.h"
#include "game/bosses/staged_pattern.h"

namespace kelvo {

class Acuarela;

enum class AcuarelaWaveStage { WARN, RUN, SETTLE, DONE };

// "ola": a line of crests runs to the far wall, then a wave follows it along the floor.
class AcuarelaWavePattern : public StagedPattern<Acuarela, AcuarelaWaveStage> {
public:
    static constexpr const char* ID = "ola";
    using S = AcuarelaWaveStage;
    static constexpr float START_AHEAD = 26.0f;
    static constexpr float LONGEST_RUN = 5.0f;
    static constexpr float SETTLE_TIME = 0.5f;

    AcuarelaWavePattern() : StagedPattern(ID, 0.6f) {}

    int dir = 1;
    WeakRef<EnemyWave> wave;

protected:
    void start(Acuarela& a) override;
    void step(Acuarela& a, float dt) override;
    S finished(Acuarela& a, S stage) override;
    void stop(Acuarela& a) override;
    void draw(Acuarela& a, Canvas& canvas) override;
};

// "lluvia": water blocks hang under the ceiling over all but one dry gap, then fall.
class AcuarelaRain : public Pattern {
public:
    static constexpr const char* ID = "lluvia";

    AcuarelaRain() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    FallingVolley<> drops;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return drops.is_done(); }
    void exit(BossBase& boss) override;

private:
    Acuarela* boss_ = nullptr;
};

enum class AcuarelaDiveStage { SINK, WARN, EMERGE, DONE };

// "zambullida": sinks into the floor, a puddle spreads where the hero stood, and it surges there.
class AcuarelaDive : public StagedPattern<Acuarela, AcuarelaDiveStage> {
public:
    static constexpr const char* ID = "zambullida";
    using S = AcuarelaDiveStage;

    AcuarelaDive() : StagedPattern(ID, 0.7f) {}

    float target_x = 0.0f;

protected:
    void start(Acuarela& a) override;
    S finished(Acuarela& a, S stage) override;
    void stop(Acuarela& a) override;
    void draw(Acuarela& a, Canvas& canvas) override;
};

}  // namespace kelvo
