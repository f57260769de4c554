#pragma once
// The colossus's four attacks, each made anew for every start: the thrown disc ("escudo"), the
// falling fresco ("desprendimiento"), the stamp with its floor cracks ("pisoton") and the pushing
// wall ("muro"). None of them makes the body harmful.

#include <vector>

#include "engine/core/object.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/staged_pattern.h"
#include "game/cuadros/coloso_fresco/boss/coloso_shots.h"

namespace kelvo {

class Coloso;

enum class ColosoShieldStage { WARN, FLIGHT, RECOVER, DONE };

class ColosoShieldPattern : public StagedPattern<Coloso, ColosoShieldStage> {
public:
    static constexpr const char* ID = "escudo";
    using S = ColosoShieldStage;
    // The longest flight before the pattern gives the disc up, and the pause after it.
    static constexpr float LONGEST_FLIGHT = 3.6f;
    static constexpr float RECOVER_TIME = 0.25f;
    static constexpr float THROW_SHAKE = 1.0f;
    // The disc's hand, as a share of the body's height above the floor.
    static constexpr float HAND_RISE = 0.64f;
    static constexpr float LAUNCH_SHARE = 0.65f;

    ColosoShieldPattern() : StagedPattern(ID, 0.6f) {}

    int dir = 1;
    float aim_y = 0.0f;
    float return_y = 0.0f;
    WeakRef<ColosoDisc> disc;

    // aim_y and return_y for a hero at height `hero_y` in an arena whose floor is at `floor_top`.
    static void heights(float hero_y, float floor_top, float& aim_y, float& return_y);

protected:
    void start(Coloso& c) override;
    void step(Coloso& c, float dt) override;
    S finished(Coloso& c, S stage) override;
    void stop(Coloso& c) override;
    void draw(Coloso& c, Canvas& canvas) override;

private:
    void launch(Coloso& c);
    float hand_y(const Coloso& c) const;
    float bound_x(const Coloso& c) const;
};

enum class ColosoFallStage { WARN, FALL, DONE };

// The boss steps toward the hero while the chunks hang; the pattern ends once they are all down
// and the arena has settled.
class ColosoFallPattern : public StagedPattern<Coloso, ColosoFallStage> {
public:
    static constexpr const char* ID = "desprendimiento";
    using S = ColosoFallStage;
    static constexpr float STEP = 44.0f;
    static constexpr float STEP_SPEED = 90.0f;
    static constexpr float SETTLE_TIME = 0.45f;
    static constexpr float LONGEST = 4.0f;

    ColosoFallPattern() : StagedPattern(ID, 0.6f) {}

    FallingVolley<TrozoFresco> chunks{SETTLE_TIME, LONGEST};
    float target_x = 0.0f;

    // Chunks that still exist and have not landed.
    int pending() const { return chunks.pending(); }

protected:
    void start(Coloso& c) override;
    void step(Coloso& c, float dt) override;
    void stop(Coloso& c) override;
};

enum class ColosoSlamStage { WARN, WAVES, DONE };

class ColosoSlamPattern : public StagedPattern<Coloso, ColosoSlamStage> {
public:
    static constexpr const char* ID = "pisoton";
    using S = ColosoSlamStage;
    static constexpr float LONGEST = 2.6f;
    static constexpr float SLAM_SHAKE = 2.6f;
    // A side whose wall is closer than this to the boss gets no crack.
    static constexpr float MIN_ROOM = 28.0f;
    // A hero this far above the floor at the stamp brings chunks down in the first phase too.
    static constexpr float JUMP_CHUNKS = 30.0f;

    ColosoSlamPattern() : StagedPattern(ID, 0.5f) {}

    std::vector<WeakRef<GrietaFresco>> waves;

protected:
    void start(Coloso& c) override;
    void step(Coloso& c, float dt) override;
    S finished(Coloso& c, S stage) override;
    void stop(Coloso& c) override;
    void draw(Coloso& c, Canvas& canvas) override;

private:
    void make_cracks(Coloso& c);
    int alive_waves() const;
};

enum class ColosoWallStage { WARN, PUSH, DONE };

class ColosoWallPattern : public StagedPattern<Coloso, ColosoWallStage> {
public:
    static constexpr const char* ID = "muro";
    using S = ColosoWallStage;
    static constexpr float LONGEST = 3.2f;
    static constexpr float WALL_SHAKE = 0.8f;
    static constexpr float AHEAD = 18.0f;
    static constexpr float INSIDE = 26.0f;
    static constexpr float BOUND_INSIDE = 16.0f;

    ColosoWallPattern() : StagedPattern(ID, 0.5f) {}

    int dir = 1;
    float spawn_x = 0.0f;
    WeakRef<MuroEmpuje> wall_node;

protected:
    void start(Coloso& c) override;
    void step(Coloso& c, float dt) override;
    S finished(Coloso& c, S stage) override;
    void stop(Coloso& c) override;
    void draw(Coloso& c, Canvas& canvas) override;

private:
    void make_wall(Coloso& c);
};

}  // namespace kelvo
