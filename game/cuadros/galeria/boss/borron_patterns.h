#pragma once
// Difuso's eight attacks. Each takes its warning from the boss's record on entering and runs its
// stages on the staged pattern's clock; what it spawns goes into the boss's parent (the arena room)
// and is not made when the boss has none. Overlays are drawn in the boss's own coordinates.
//
// Form 1: the sweep along the floor, the ink columns, the melt that erupts under the hero.
// Form 2: the leaping lunge, the twin waves, the drips from the ceiling.
// Form 3: the widening rings, the drift with three aimed tears.

#include <string>
#include <vector>

#include "game/bosses/staged_pattern.h"

namespace kelvo {

class BorronBoss;

// A pattern whose hazards warn together and then need a while to play out: WARN for the warning
// time, WAIT for `wait_time`, then done. What it spawns is the subclass's.
enum class WarnThenWaitStage { WARN, WAIT, DONE };

class WarnThenWaitPattern : public StagedPattern<BorronBoss, WarnThenWaitStage> {
public:
    using Stage = WarnThenWaitStage;

    WarnThenWaitPattern(std::string pattern_id, float warning, float wait)
        : StagedPattern(std::move(pattern_id), warning), wait_time(wait) {
        timed(Stage::WAIT, wait);
    }

    const float wait_time;
};

enum class SweepStage { WARN, SWEEP, DONE };

// "barrido": warns, then charges toward the hero's side for at most SWEEP_TIME, hurting by contact.
class SweepPattern : public StagedPattern<BorronBoss, SweepStage> {
public:
    static constexpr const char* ID = "barrido";
    static constexpr float SWEEP_TIME = 0.85f;
    using Stage = SweepStage;

    SweepPattern() : StagedPattern(ID, 0.55f) {}

    int dir = -1;

protected:
    void start(BorronBoss& b) override;
    void step(BorronBoss& b, float dt) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void stop(BorronBoss& b) override;
    void draw(BorronBoss& b, Canvas& canvas) override;
};

// "columnas": ink columns warn and erupt together, one under the hero, a safe gap beside it.
class ColumnsPattern : public WarnThenWaitPattern {
public:
    static constexpr const char* ID = "columnas";
    static constexpr float WAIT_TIME = 0.7f;

    ColumnsPattern() : WarnThenWaitPattern(ID, 0.6f, WAIT_TIME) {}

    std::vector<int> columns;

protected:
    void start(BorronBoss& b) override;
    void stop(BorronBoss& b) override;
};

enum class MeltStage { MELT, WARN, ERUPT, DONE };

// "charco_teletransporte": sinks into a puddle, reappears under where the hero stands 0.3 s later
// and erupts there. Hidden, it can be neither hit nor seen; its puddle warning still shows.
class MeltPattern : public StagedPattern<BorronBoss, MeltStage> {
public:
    static constexpr const char* ID = "charco_teletransporte";
    static constexpr float MELT_TIME = 0.3f;
    static constexpr float ERUPT_TIME = 0.35f;
    using Stage = MeltStage;

    MeltPattern() : StagedPattern(ID, 0.55f) {}

    float destination = 0.0f;

protected:
    void start(BorronBoss& b) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void stop(BorronBoss& b) override;
    void draw(BorronBoss& b, Canvas& canvas) override;
};

enum class LungeStage { WARN, LUNGE, DONE };

// "zarpazo": a leap in an arc RISE px high to where the hero stood, landing with a shake.
class LungePattern : public StagedPattern<BorronBoss, LungeStage> {
public:
    static constexpr const char* ID = "zarpazo";
    static constexpr float LUNGE_TIME = 0.58f;
    static constexpr float RISE = 52.0f;
    static constexpr float LAND_SHAKE = 2.5f;
    using Stage = LungeStage;

    LungePattern() : StagedPattern(ID, 0.5f) {}

    float start_x = 0.0f;
    float target = 0.0f;
    int dir = 1;

protected:
    void start(BorronBoss& b) override;
    void step(BorronBoss& b, float dt) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void stop(BorronBoss& b) override;
    void draw(BorronBoss& b, Canvas& canvas) override;
};

enum class WaveStage { WARN, FIRE, DONE };

// "ola_tinta": two waves leave together, one each way, AHEAD px on either side of the boss.
class WavePattern : public StagedPattern<BorronBoss, WaveStage> {
public:
    static constexpr const char* ID = "ola_tinta";
    static constexpr float AHEAD = 24.0f;
    static constexpr float FIRE_TIME = 0.45f;
    using Stage = WaveStage;

    WavePattern() : StagedPattern(ID, 0.55f) {}

    int dir = 1;

protected:
    void start(BorronBoss& b) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void stop(BorronBoss& b) override;
    void draw(BorronBoss& b, Canvas& canvas) override;
};

// "goteo_muros": four drips warn and fall together: by each wall, over the hero, and one more in
// the middle that never lands within 48 px of the hero.
class WallDripPattern : public WarnThenWaitPattern {
public:
    static constexpr const char* ID = "goteo_muros";
    static constexpr float WAIT_TIME = 0.75f;
    static constexpr float SHAKE = 2.2f;

    WallDripPattern() : WarnThenWaitPattern(ID, 0.6f, WAIT_TIME) {}

    std::vector<float> drops;

    // The four drip xs for an arena from `left` to `right` and the hero at `hero`.
    static std::vector<float> drip_xs(float left, float right, float hero);

protected:
    void start(BorronBoss& b) override;
    void stop(BorronBoss& b) override;
};

enum class PulseStage { WARN, FIRE, DONE };

// "anillos_pulso": two rings widen from the boss, SECOND_RING s apart.
class PulsePattern : public StagedPattern<BorronBoss, PulseStage> {
public:
    static constexpr const char* ID = "anillos_pulso";
    static constexpr float SECOND_RING = 0.45f;
    static constexpr float FIRE_TIME = 0.95f;
    using Stage = PulseStage;

    PulsePattern() : StagedPattern(ID, 0.6f) {}

    int fired = 0;

protected:
    void start(BorronBoss& b) override;
    void step(BorronBoss& b, float dt) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void stop(BorronBoss& b) override;
    void draw(BorronBoss& b, Canvas& canvas) override;

private:
    void fire(BorronBoss& b);
};

enum class SparkStage { WARN, DRIFT, DONE };

// "chispa_expuesta": drifts across the middle to END_GAP px from the far wall in DRIFT_TIME,
// shooting three tears at the hero on the way. Its body never hurts.
class SparkPattern : public StagedPattern<BorronBoss, SparkStage> {
public:
    static constexpr const char* ID = "chispa_expuesta";
    static constexpr float DRIFT_TIME = 1.1f;
    static constexpr float END_GAP = 140.0f;
    static constexpr float TEAR_SPEED = 195.0f;
    static constexpr float SECOND_TEAR = 0.42f;
    static constexpr float THIRD_TEAR = 0.84f;
    using Stage = SparkStage;

    SparkPattern() : StagedPattern(ID, 0.6f) {}

    int fired = 0;
    float start_x = 0.0f;
    float destination = 0.0f;

protected:
    void start(BorronBoss& b) override;
    void step(BorronBoss& b, float dt) override;
    Stage finished(BorronBoss& b, Stage stage) override;
    void draw(BorronBoss& b, Canvas& canvas) override;

private:
    void fire(BorronBoss& b);
};

}  // namespace kelvo
