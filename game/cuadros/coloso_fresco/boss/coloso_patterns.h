#pragma once
// The colossus's four attacks, each made anew for every start: the thrown disc ("escudo"), the
// falling fresco ("desprendimiento"), the stamp with its floor cracks ("pisoton") and the pushing
// wall ("muro"). None of them makes the body harmful.

#include <vector>

#include "engine/core/object.h"
#include "game/bosses/pattern.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"

namespace kelvo {

class Coloso;

class ColosoShieldPattern : public Pattern {
public:
    static constexpr const char* ID = "escudo";
    enum class S { WARN, FLIGHT, RECOVER, DONE };
    // The longest flight before the pattern gives the disc up, and the pause after it.
    static constexpr float LONGEST_FLIGHT = 3.6f;
    static constexpr float RECOVER_TIME = 0.25f;
    static constexpr float THROW_SHAKE = 1.0f;
    // The disc's hand, as a share of the body's height above the floor.
    static constexpr float HAND_RISE = 0.64f;
    static constexpr float LAUNCH_SHARE = 0.65f;

    ColosoShieldPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    int dir = 1;
    float aim_y = 0.0f;
    float return_y = 0.0f;
    WeakRef<ColosoDisc> disc;

    float timer() const { return timer_; }
    // aim_y and return_y for a hero at height `hero_y` in an arena whose floor is at `floor_top`.
    static void heights(float hero_y, float floor_top, float& aim_y, float& return_y);

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void launch(Coloso& c);
    float hand_y(const Coloso& c) const;
    float bound_x(const Coloso& c) const;
    float timer_ = 0.0f;
    Coloso* boss_ = nullptr;
};

class ColosoFallPattern : public Pattern {
public:
    static constexpr const char* ID = "desprendimiento";
    static constexpr float STEP = 44.0f;
    static constexpr float STEP_SPEED = 90.0f;
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float LONGEST = 4.0f;

    ColosoFallPattern() : Pattern(ID, 0.6f) {}

    std::vector<WeakRef<TrozoFresco>> chunks;
    float target_x = 0.0f;

    float timer() const { return timer_; }
    // Chunks that still exist and have not landed.
    int pending() const;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return done_; }
    void exit(BossBase& boss) override;

private:
    float timer_ = 0.0f;
    float settle_ = 0.0f;
    bool done_ = false;
    Coloso* boss_ = nullptr;
};

class ColosoSlamPattern : public Pattern {
public:
    static constexpr const char* ID = "pisoton";
    enum class S { WARN, WAVES, DONE };
    static constexpr float LONGEST = 2.6f;
    static constexpr float SLAM_SHAKE = 2.6f;
    // A side whose wall is closer than this to the boss gets no crack.
    static constexpr float MIN_ROOM = 28.0f;
    // A hero this far above the floor at the stamp brings chunks down in the first phase too.
    static constexpr float JUMP_CHUNKS = 30.0f;

    ColosoSlamPattern() : Pattern(ID, 0.5f) {}

    S state = S::WARN;
    std::vector<WeakRef<GrietaFresco>> waves;

    float timer() const { return timer_; }

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void make_cracks(Coloso& c);
    int alive_waves() const;
    float timer_ = 0.0f;
    Coloso* boss_ = nullptr;
};

class ColosoWallPattern : public Pattern {
public:
    static constexpr const char* ID = "muro";
    enum class S { WARN, PUSH, DONE };
    static constexpr float LONGEST = 3.2f;
    static constexpr float WALL_SHAKE = 0.8f;
    static constexpr float AHEAD = 18.0f;
    static constexpr float INSIDE = 26.0f;
    static constexpr float BOUND_INSIDE = 16.0f;

    ColosoWallPattern() : Pattern(ID, 0.5f) {}

    S state = S::WARN;
    int dir = 1;
    float spawn_x = 0.0f;
    WeakRef<MuroEmpuje> wall_node;

    float timer() const { return timer_; }

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void make_wall(Coloso& c);
    float timer_ = 0.0f;
    Coloso* boss_ = nullptr;
};

}  // namespace kelvo
