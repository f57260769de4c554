#pragma once
// The captain's four attacks. Each holds its boss by type, reads its tuning from the boss's record
// and warns before it hurts; what it spawns goes into the boss's parent and is freed on exit.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/bosses/pattern.h"

namespace kelvo {

class AnclaTiro;
class Capitan;
class NieblaGrisalla;
class RayoGrisalla;

// "tajo": a trembling wind-up creeping toward the hero, then one cutlass slash to the side he faced.
class GrisallaTajoPattern : public Pattern {
public:
    static constexpr const char* ID = "tajo";
    enum class S { WARN, STRIKE, RECOVER, DONE };
    static constexpr float CREEP_SPEED = 70.0f;
    static constexpr float STRIKE_TIME = 0.25f;
    static constexpr float RECOVER_TIME = 0.3f;
    // The blade reaches heroes whose centre is within this share of the captain's height of his.
    static constexpr float VERTICAL_REACH = 0.75f;

    GrisallaTajoPattern() : Pattern(ID, 0.5f) {}

    S state = S::WARN;
    int dir = 1;

    // Whether the slash of a captain at `boss` (half width, height) toward `dir` strikes a hero at
    // `hero`, with reach `range` beyond the half width.
    static bool strikes(Vec2 boss, Vec2 hero, int dir, float half_width, float height, float range);

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    Capitan* boss_ = nullptr;
    float timer_ = 0.0f;
    bool tested_ = false;
};

// "ancla": the anchor flies along the deck to where the hero stood, sticks, then is hauled back.
class GrisallaAnclaPattern : public Pattern {
public:
    static constexpr const char* ID = "ancla";
    enum class S { WARN, OUT, STUCK, BACK, DONE };
    static constexpr float WALL_MARGIN = 30.0f;
    static constexpr float NO_HERO_THROW = 160.0f;
    static constexpr float STUCK_TIME = 0.5f;
    static constexpr float LONGEST_HAUL = 3.0f;
    static constexpr float PHASE2_SPEEDUP = 1.12f;
    // The anchor flies this high over the floor, starting this far beyond the captain's side.
    static constexpr float FLIGHT_HEIGHT = 30.0f;
    static constexpr float START_AHEAD = 4.0f;

    GrisallaAnclaPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    int dir = 1;
    float target_x = 0.0f;
    WeakRef<AnclaTiro> hook;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void throw_anchor();
    Capitan* boss_ = nullptr;
    float timer_ = 0.0f;
};

// "niebla": a fog bank settles where the hero stands; the captain waits until it lifts.
class GrisallaNieblaPattern : public Pattern {
public:
    static constexpr const char* ID = "niebla";
    enum class S { WARN, LINGER, DONE };

    GrisallaNieblaPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    WeakRef<NieblaGrisalla> cloud;
    Vec2 cast_at;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void cast();
    Capitan* boss_ = nullptr;
    float timer_ = 0.0f;
};

// "relampago": a volley of lightning strikes over blocks of the floor, all at once.
class GrisallaRelampagoPattern : public Pattern {
public:
    static constexpr const char* ID = "relampago";
    enum class S { WARN, STRIKE, DONE };
    static constexpr float STRIKE_TIME = 0.6f;

    GrisallaRelampagoPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    std::vector<WeakRef<RayoGrisalla>> rays;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;

private:
    Capitan* boss_ = nullptr;
    float timer_ = 0.0f;
};

}  // namespace kelvo
