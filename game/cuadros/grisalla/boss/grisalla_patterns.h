#pragma once
// The captain's four attacks. Each holds its boss by type, reads its tuning from the boss's record
// and warns before it hurts; what it spawns goes into the boss's parent and is freed on exit.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/bosses/staged_pattern.h"

namespace kelvo {

class AnclaTiro;
class Capitan;
class NieblaGrisalla;
class RayoGrisalla;

enum class GrisallaTajoStage { WARN, STRIKE, RECOVER, DONE };

// "tajo": a trembling wind-up creeping toward the hero, then one cutlass slash to the side he faced.
class GrisallaTajoPattern : public StagedPattern<Capitan, GrisallaTajoStage> {
public:
    static constexpr const char* ID = "tajo";
    using S = GrisallaTajoStage;
    static constexpr float CREEP_SPEED = 70.0f;
    static constexpr float STRIKE_TIME = 0.25f;
    static constexpr float RECOVER_TIME = 0.3f;
    // The blade reaches heroes whose centre is within this share of the captain's height of his.
    static constexpr float VERTICAL_REACH = 0.75f;

    GrisallaTajoPattern() : StagedPattern(ID, 0.5f) {}

    int dir = 1;

    // Whether the slash of a captain at `boss` (half width, height) toward `dir` strikes a hero at
    // `hero`, with reach `range` beyond the half width.
    static bool strikes(Vec2 boss, Vec2 hero, int dir, float half_width, float height, float range);

protected:
    void start(Capitan& c) override;
    void step(Capitan& c, float dt) override;
    S finished(Capitan& c, S stage) override;
    void stop(Capitan& c) override;
    void draw(Capitan& c, Canvas& canvas) override;

private:
    bool tested_ = false;
};

enum class GrisallaAnclaStage { WARN, OUT, STUCK, BACK, DONE };

// "ancla": the anchor flies along the deck to where the hero stood, sticks, then is hauled back.
class GrisallaAnclaPattern : public StagedPattern<Capitan, GrisallaAnclaStage> {
public:
    static constexpr const char* ID = "ancla";
    using S = GrisallaAnclaStage;
    static constexpr float WALL_MARGIN = 30.0f;
    static constexpr float NO_HERO_THROW = 160.0f;
    static constexpr float STUCK_TIME = 0.5f;
    static constexpr float LONGEST_HAUL = 3.0f;
    static constexpr float PHASE2_SPEEDUP = 1.12f;
    // The anchor flies this high over the floor, starting this far beyond the captain's side.
    static constexpr float FLIGHT_HEIGHT = 30.0f;
    static constexpr float START_AHEAD = 4.0f;

    GrisallaAnclaPattern() : StagedPattern(ID, 0.6f) {}

    int dir = 1;
    float target_x = 0.0f;
    WeakRef<AnclaTiro> hook;

protected:
    void start(Capitan& c) override;
    void step(Capitan& c, float dt) override;
    S finished(Capitan& c, S stage) override;
    void stop(Capitan& c) override;
    void draw(Capitan& c, Canvas& canvas) override;

private:
    // The anchor when it is still in play.
    AnclaTiro* live_hook() const;
    void throw_anchor();
};

enum class GrisallaNieblaStage { WARN, LINGER, DONE };

// "niebla": a fog bank settles where the hero stands; the captain waits until it lifts.
class GrisallaNieblaPattern : public StagedPattern<Capitan, GrisallaNieblaStage> {
public:
    static constexpr const char* ID = "niebla";
    using S = GrisallaNieblaStage;

    GrisallaNieblaPattern() : StagedPattern(ID, 0.6f) {}

    WeakRef<NieblaGrisalla> cloud;
    Vec2 cast_at;

protected:
    void start(Capitan& c) override;
    void step(Capitan& c, float dt) override;
    S finished(Capitan& c, S stage) override;
    void stop(Capitan& c) override;
    void draw(Capitan& c, Canvas& canvas) override;

private:
    void cast();
};

enum class GrisallaRelampagoStage { WARN, STRIKE, DONE };

// "relampago": a volley of lightning strikes over blocks of the floor, all at once.
class GrisallaRelampagoPattern : public StagedPattern<Capitan, GrisallaRelampagoStage> {
public:
    static constexpr const char* ID = "relampago";
    using S = GrisallaRelampagoStage;
    static constexpr float STRIKE_TIME = 0.6f;

    GrisallaRelampagoPattern() : StagedPattern(ID, 0.6f) {}

    std::vector<WeakRef<RayoGrisalla>> rays;

protected:
    void start(Capitan& c) override;
    void stop(Capitan& c) override;
};

}  // namespace kelvo
