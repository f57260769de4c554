#pragma once
// Gaviota: the faded gull. It waits on its perch, bobbing; once rested and with the hero near (below
// it, or at most a tile above) it marks the spot where the hero stands and cries for its warning,
// then swoops in a straight line through that spot and as far again beyond it (stopping short of a
// wall), and flies back to its perch. The swoop goes to the marked spot even if the hero has left.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Gaviota : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/gaviota";
    enum class State { PERCH, WARN, DIVE, RETURN };
    // The swoop's line is tested at this many even steps for walls.
    static constexpr int SWOOP_SAMPLES = 24;
    // A hero this many px above the gull or more is out of its sight.
    static constexpr float ABOVE_LIMIT = 16.0f;

    Gaviota();

    // Where a hero sets off its swoop, and is swooped through.
    EnemyReach reach() const override;

    State state = State::PERCH;
    // Its perch: the level position at set-up.
    Vec2 anchor;
    int dives = 0;
    // The hero's position when the warning began.
    Vec2 target;
    Vec2 dive_from;
    Vec2 dive_to;
    // -1 facing left, 1 facing right.
    int facing = -1;

    // Seconds in the current state (the warning's own clock while it warns).
    float state_clock() const { return state == State::WARN ? warning_elapsed() : clock_; }
    float cooldown_left() const { return rest_; }
    bool is_diving() const { return state == State::DIVE; }
    // The end of the swoop from `from` toward `to`: the last free sample before a wall, else `to`.
    Vec2 clipped_end(Vec2 from, Vec2 to) const;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_near() const;
    float clock_ = 0.0f;
    float age_ = 0.0f;
    float rest_ = 0.0f;
};

}  // namespace kelvo
