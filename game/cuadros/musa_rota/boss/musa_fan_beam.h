#pragma once
// Two of the broken muse's attacks: "abanico", a fan of glass shards that hang before her, aimed at
// the hero, and fly off together; "haz", a slanted beam of coloured light from her shoulder to the
// floor under the hero, with a splash where it lands. Neither makes her body harmful.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/staged_pattern.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_placed.h"

namespace kelvo {

class MusaRotaBoss;

// One shard of the fan: it grows into place along its aim line, then flies straight on once
// launched, hurting the hero it meets. It carries no warning of its own (the boss's pose and the
// aim lines are the warning), so the telegraph watcher passes it by.
class MusaShardProj : public Node2D {
public:
    static constexpr const char* GROUP = "musa_shards";
    static constexpr const char* TELEGRAPHED_GROUP = "telegraphed";
    enum class State { ALIGN, FLY };
    static constexpr float FLIGHT_LIFE = 2.6f;
    static constexpr float HIT_SIZE = 12.0f;

    MusaShardProj();

    State state = State::ALIGN;
    Vec2 dir{-1.0f, 0.0f};
    float speed = 270.0f;
    int damage = 2;
    // Only scales the drawing while it aligns.
    float warning_time = 0.5f;
    int color_variant = 0;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;

    void launch();
    bool is_flying() const { return state == State::FLY; }
    bool is_dead() const { return dead_; }
    Color glass() const;
    void tick(float dt);

    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void vanish();
    float timer_ = 0.0f;
    bool dead_ = false;
};

enum class MusaShardsStage { WARN, FLY, DONE };

class MusaShardsPattern : public StagedPattern<MusaRotaBoss, MusaShardsStage> {
public:
    static constexpr const char* ID = "abanico";
    static constexpr const char* POSE = "musa_rota/shards";
    using S = MusaShardsStage;
    static constexpr float FLY_TIME = 0.5f;

    MusaShardsPattern() : StagedPattern(ID, 0.5f) {}

    Vec2 aim_point;
    std::vector<WeakRef<MusaShardProj>> shards;

protected:
    void start(MusaRotaBoss& b) override;
    S finished(MusaRotaBoss& b, S stage) override;
    void stop(MusaRotaBoss& b) override;
};

enum class MusaBeamStage { WARN, FIRE, RECOVER, DONE };

class MusaBeamPattern : public StagedPattern<MusaRotaBoss, MusaBeamStage> {
public:
    static constexpr const char* ID = "haz";
    static constexpr const char* POSE = "musa_rota/beam";
    using S = MusaBeamStage;
    static constexpr float RECOVER_TIME = 0.32f;
    static constexpr float WALL_INSET = 16.0f;
    // The hero is struck within the half width plus these of the beam and of its splash.
    static constexpr float BEAM_REACH = 10.0f;
    static constexpr float SPLASH_REACH = 14.0f;
    static constexpr float SPLASH_FEET = 36.0f;

    MusaBeamPattern() : StagedPattern(ID, 0.6f) {}

    Vec2 beam_origin;
    Vec2 target_floor;

    bool is_firing() const { return state == S::FIRE; }
    // Whether a hero centred at `p` is struck by a beam from `origin` to the floor point `floor`
    // of half width `w`: near the slanted segment, or in the splash on the floor.
    static bool hits(Vec2 p, Vec2 origin, Vec2 floor, float w);

protected:
    void start(MusaRotaBoss& b) override;
    void step(MusaRotaBoss& b, float dt) override;
    S finished(MusaRotaBoss& b, S stage) override;
    void stop(MusaRotaBoss& b) override;
    void draw(MusaRotaBoss& b, Canvas& canvas) override;
};

}  // namespace kelvo
