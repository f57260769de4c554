#pragma once
// Difuso's eight attacks. Each takes its warning from the boss's record on entering, starts with
// `hurts` off and keeps a clock that restarts at every change of stage; what it spawns goes into the
// boss's parent (the arena room) and is not made when the boss has none. Overlays are drawn in the
// boss's own coordinates.
//
// Form 1: the sweep along the floor, the ink columns, the melt that erupts under the hero.
// Form 2: the leaping lunge, the twin waves, the drips from the ceiling.
// Form 3: the widening rings, the drift with three aimed tears.

#include <string>
#include <vector>

#include "game/bosses/pattern.h"

namespace kelvo {

class BorronBoss;
struct BorronData;

// What every one of the boss's patterns shares: the boss, its tuning and the stage clock.
class BorronPattern : public Pattern {
public:
    BorronPattern(std::string pattern_id, float warning) : Pattern(std::move(pattern_id), warning) {}

    // Seconds since the current stage began.
    float t = 0.0f;

protected:
    // Binds the boss and takes the record's warning time named by `warning`.
    void bind(BossBase& boss, float BorronData::*warning);
    const BorronData& tuning() const;
    // The hero's x, or the boss's own without a hero.
    float hero_x() const;
    // `v` held in [lo, hi]; lo when the range is empty.
    static float hold(float v, float lo, float hi);

    BorronBoss* boss_ = nullptr;
};

// A pattern whose hazards warn together and then need a while to play out: WARN for the warning
// time, WAIT for `wait_time`, then done. What it spawns is the subclass's.
class WarnThenWaitPattern : public BorronPattern {
public:
    enum class Stage { WARN, WAIT, DONE };

    WarnThenWaitPattern(std::string pattern_id, float warning, float wait)
        : BorronPattern(std::move(pattern_id), warning), wait_time(wait) {}

    Stage stage = Stage::WARN;
    const float wait_time;

    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
};

// "barrido": warns, then charges toward the hero's side for at most SWEEP_TIME, hurting by contact.
class SweepPattern : public BorronPattern {
public:
    static constexpr const char* ID = "barrido";
    static constexpr float SWEEP_TIME = 0.85f;
    enum class Stage { WARN, SWEEP, DONE };

    SweepPattern() : BorronPattern(ID, 0.55f) {}

    Stage stage = Stage::WARN;
    int dir = -1;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;
};

// "columnas": ink columns warn and erupt together, one under the hero, a safe gap beside it.
class ColumnsPattern : public WarnThenWaitPattern {
public:
    static constexpr const char* ID = "columnas";
    static constexpr float WAIT_TIME = 0.7f;

    ColumnsPattern() : WarnThenWaitPattern(ID, 0.6f, WAIT_TIME) {}

    std::vector<int> columns;

    void enter(BossBase& boss) override;
    void exit(BossBase& boss) override;
};

// "charco_teletransporte": sinks into a puddle, reappears under where the hero stands 0.3 s later
// and erupts there. Hidden, it can be neither hit nor seen; its puddle warning still shows.
class MeltPattern : public BorronPattern {
public:
    static constexpr const char* ID = "charco_teletransporte";
    static constexpr float MELT_TIME = 0.3f;
    static constexpr float ERUPT_TIME = 0.35f;
    enum class Stage { MELT, WARN, ERUPT, DONE };

    MeltPattern() : BorronPattern(ID, 0.55f) {}

    Stage stage = Stage::MELT;
    float destination = 0.0f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;
};

// "zarpazo": a leap in an arc RISE px high to where the hero stood, landing with a shake.
class LungePattern : public BorronPattern {
public:
    static constexpr const char* ID = "zarpazo";
    static constexpr float LUNGE_TIME = 0.58f;
    static constexpr float RISE = 52.0f;
    static constexpr float LAND_SHAKE = 2.5f;
    enum class Stage { WARN, LUNGE, DONE };

    LungePattern() : BorronPattern(ID, 0.5f) {}

    Stage stage = Stage::WARN;
    float start = 0.0f;
    float target = 0.0f;
    int dir = 1;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;
};

// "ola_tinta": two waves leave together, one each way, AHEAD px on either side of the boss.
class WavePattern : public BorronPattern {
public:
    static constexpr const char* ID = "ola_tinta";
    static constexpr float AHEAD = 24.0f;
    static constexpr float FIRE_TIME = 0.45f;
    enum class Stage { WARN, FIRE, DONE };

    WavePattern() : BorronPattern(ID, 0.55f) {}

    Stage stage = Stage::WARN;
    int dir = 1;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;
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

    void enter(BossBase& boss) override;
    void exit(BossBase& boss) override;
};

// "anillos_pulso": two rings widen from the boss, SECOND_RING s apart.
class PulsePattern : public BorronPattern {
public:
    static constexpr const char* ID = "anillos_pulso";
    static constexpr float SECOND_RING = 0.45f;
    static constexpr float FIRE_TIME = 0.95f;
    enum class Stage { WARN, FIRE, DONE };

    PulsePattern() : BorronPattern(ID, 0.6f) {}

    Stage stage = Stage::WARN;
    int fired = 0;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void fire();
};

// "chispa_expuesta": drifts across the middle to END_GAP px from the far wall in DRIFT_TIME,
// shooting three tears at the hero on the way. Its body never hurts.
class SparkPattern : public BorronPattern {
public:
    static constexpr const char* ID = "chispa_expuesta";
    static constexpr float DRIFT_TIME = 1.1f;
    static constexpr float END_GAP = 140.0f;
    static constexpr float TEAR_SPEED = 195.0f;
    static constexpr float SECOND_TEAR = 0.42f;
    static constexpr float THIRD_TEAR = 0.84f;
    enum class Stage { WARN, DRIFT, DONE };

    SparkPattern() : BorronPattern(ID, 0.6f) {}

    Stage stage = Stage::WARN;
    int fired = 0;
    float start = 0.0f;
    float destination = 0.0f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return stage == Stage::DONE; }
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void fire();
};

}  // namespace kelvo
