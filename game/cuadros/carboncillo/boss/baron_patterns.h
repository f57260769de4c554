#pragma once
// The charcoal boss's three attacks and TrazoLine, the charcoal stroke its fan throws. Each pattern
// holds its boss by type and warns before it hurts.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/staged_pattern.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class Baron;

// A charcoal stroke that forms where it was drawn, then flies straight along `dir` and hurts the hero
// it meets. It ends at a solid cell or when its lifetime runs out.
class TrazoLine : public Node2D {
public:
    enum class State { FORMING, FLYING, DONE };
    static constexpr const char* GROUP = "trazo_lines";
    static constexpr float LENGTH = 30.0f;
    static constexpr float HERO_INSET = 2.0f;

    TrazoLine();

    State state = State::FORMING;
    Vec2 dir{-1.0f, 0.0f};
    float speed = 210.0f;
    int damage = 2;
    float grow_time = 0.6f;
    // Flying time after which it vanishes (the node's own lifetime token keeps the plain name).
    float lifespan = 2.6f;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;

    void launch() {
        if (state == State::FORMING) state = State::FLYING;
    }
    bool is_flying() const { return state == State::FLYING; }
    bool is_done() const { return state == State::DONE; }
    void tick(float dt);

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    float t_ = 0.0f;
    float age_ = 0.0f;
};

enum class BaronStabStage { WARN, STAB, RECOVER, DONE };

// "estocada": backs off trembling while a dashed arrow marks the lunge, then lunges with the lance.
class BaronStab : public StagedPattern<Baron, BaronStabStage> {
public:
    static constexpr const char* ID = "estocada";
    using S = BaronStabStage;

    BaronStab() : StagedPattern(ID, 0.5f) {}

    int dir = 1;
    float from_x = 0.0f;
    float target_x = 0.0f;
    float length = 0.0f;

    static void draw_dash(Canvas& canvas, Vec2 from, Vec2 to, Color color);

protected:
    void start(Baron& b) override;
    void step(Baron& b, float dt) override;
    S finished(Baron& b, S stage) override;
    void stop(Baron& b) override;
    void draw(Baron& b, Canvas& canvas) override;

private:
    float retreat_speed_ = 0.0f;
    float retreat_x_ = 0.0f;
};

enum class BaronTrazosStage { DRAW, FLY, DONE };

// "trazos": draws a fan of strokes aimed at the hero and lets them fly. The drawing is its warning.
class BaronTrazos : public StagedPattern<Baron, BaronTrazosStage> {
public:
    static constexpr const char* ID = "trazos";
    using S = BaronTrazosStage;
    static constexpr float FLY_TIME = 0.5f;
    // Above the arena floor by more than this, on solid ground, the hero waits on a platform.
    static constexpr float PLATFORM_RISE = 40.0f;
    static constexpr float FEET_PROBE = 24.0f;
    static constexpr float SWEEP_LIFETIME = 4.0f;

    BaronTrazos() : StagedPattern(ID, 0.6f) {}

    Vec2 aim_point;
    std::vector<WeakRef<TrazoLine>> lines;

    // Directions of a fan of `count` strokes from `origin` at `aim`, neighbours `degrees` apart,
    // turning clockwise on screen for positive angles.
    static std::vector<Vec2> fan_dirs(const std::vector<Vec2>& origins, Vec2 aim, float degrees);
    // Whether the hero waits on a raised platform above the arena floor.
    static bool hero_on_platform(const Baron& boss);

protected:
    void start(Baron& b) override;
    S finished(Baron& b, S stage) override;
    void stop(Baron& b) override;

private:
    TrazoLine* add_line(Baron& b, Vec2 at, Vec2 dir, float lifetime);
};

enum class BaronTeleportStage { SCRIBBLE, WARN, APPEAR, DONE };

// "teletransporte": scribbles itself away, a knot marks the place beside the hero, and it comes back.
class BaronTeleport : public StagedPattern<Baron, BaronTeleportStage> {
public:
    static constexpr const char* ID = "teletransporte";
    using S = BaronTeleportStage;

    BaronTeleport() : StagedPattern(ID, 0.5f) {}

    float dest_x = 0.0f;

    static float choose_destination(Baron& boss);

protected:
    void start(Baron& b) override;
    S finished(Baron& b, S stage) override;
    void stop(Baron& b) override;
    void draw(Baron& b, Canvas& canvas) override;
};

}  // namespace kelvo
