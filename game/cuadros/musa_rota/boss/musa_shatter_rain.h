#pragma once
// The broken muse's other two attacks: "fragmento", where she breaks into spinning glass, vanishes,
// re-forms beside the hero and bursts outward; and "lluvia_roseton", where a rose window rains
// glass: shards appear under the ceiling over chosen columns, mark where they will land, then fall.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/pattern.h"
#include "game/bosses/staged_pattern.h"
#include "game/levels/level_hero.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class MusaRotaBoss;

// A falling glass shard of the rain: it hangs marking its landing spot, then falls and breaks on the
// hero or on the floor.
class MusaFallingShard : public Node2D, public Telegraphed {
public:
    static constexpr const char* GROUP = "musa_rain";
    enum class State { WARN, FALL, DONE };
    static constexpr float START_SPEED = 60.0f;
    static constexpr Vec2 HIT_SIZE{16.0f, 22.0f};
    static constexpr float BREAK_ABOVE = 6.0f;

    MusaFallingShard();

    State state = State::WARN;
    float warning_time = 0.6f;
    float gravity = 640.0f;
    int damage = 2;
    float floor_y = 300.0f;
    int color_variant = 0;
    WeakRef<LevelHero> player;

    bool is_warning() const override { return state == State::WARN; }
    bool is_dangerous() const { return state == State::FALL; }
    bool is_done() const { return state == State::DONE; }
    float fall_speed() const { return speed_; }
    void tick(float dt);

    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    void finish();
    float timer_ = 0.0f;
    float speed_ = 0.0f;
};

enum class MusaShatterStage { DISSOLVE, WARN, BURST, SETTLE, DONE };

class MusaShatterPattern : public StagedPattern<MusaRotaBoss, MusaShatterStage> {
public:
    static constexpr const char* ID = "fragmento";
    static constexpr const char* POSE = "musa_rota/shatter";
    using S = MusaShatterStage;
    static constexpr float BESIDE = 16.0f;
    static constexpr float BURST_RISE = 24.0f;

    MusaShatterPattern() : StagedPattern(ID, 0.5f) {}

    float dest_x = 0.0f;

    // Where she re-forms: 16 px from the hero on the side toward the arena's middle, within her range.
    static float choose_destination(const MusaRotaBoss& boss);

protected:
    void start(MusaRotaBoss& b) override;
    void step(MusaRotaBoss& b, float dt) override;
    S finished(MusaRotaBoss& b, S stage) override;
    void stop(MusaRotaBoss& b) override;
    void draw(MusaRotaBoss& b, Canvas& canvas) override;
};

// The shards warn from below the ceiling and fall; the pattern ends once the arena has settled.
class MusaRainPattern : public Pattern {
public:
    static constexpr const char* ID = "lluvia_roseton";
    static constexpr const char* POSE = "musa_rota/beam";
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float LONGEST = 4.0f;
    static constexpr float UNDER_CEILING = 20.0f;

    MusaRainPattern() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    FallingVolley<MusaFallingShard> drops{SETTLE_TIME, LONGEST};

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return drops.is_done(); }
    void exit(BossBase& boss) override;

private:
    MusaRotaBoss* boss_ = nullptr;
};

}  // namespace kelvo
