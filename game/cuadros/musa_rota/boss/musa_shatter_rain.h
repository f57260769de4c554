#pragma once
// The broken muse's other two attacks: "fragmento", where she breaks into spinning glass, vanishes,
// re-forms beside the hero and bursts outward; and "lluvia_roseton", where a rose window rains
// glass: shards appear under the ceiling over chosen columns, mark where they will land, then fall.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/pattern.h"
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
    void draw(Canvas& canvas) override;

private:
    void finish();
    float timer_ = 0.0f;
    float speed_ = 0.0f;
};

class MusaShatterPattern : public Pattern {
public:
    static constexpr const char* ID = "fragmento";
    static constexpr const char* POSE = "musa_rota/shatter";
    enum class S { DISSOLVE, WARN, BURST, SETTLE, DONE };
    static constexpr float BESIDE = 16.0f;
    static constexpr float BURST_RISE = 24.0f;

    MusaShatterPattern() : Pattern(ID, 0.5f) {}

    S state = S::DISSOLVE;
    float dest_x = 0.0f;

    // Where she re-forms: 16 px from the hero on the side toward the arena's middle, within her range.
    static float choose_destination(const MusaRotaBoss& boss);

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    MusaRotaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
};

class MusaRainPattern : public Pattern {
public:
    static constexpr const char* ID = "lluvia_roseton";
    static constexpr const char* POSE = "musa_rota/beam";
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float LONGEST = 4.0f;
    static constexpr float UNDER_CEILING = 20.0f;

    MusaRainPattern() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    std::vector<WeakRef<MusaFallingShard>> drops;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return done_; }
    void exit(BossBase& boss) override;

private:
    MusaRotaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
    float settle_ = 0.0f;
    bool done_ = false;
};

}  // namespace kelvo
