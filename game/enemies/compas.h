#pragma once
// Compas: the compass. It waits at rest; once rested and with the hero within reach it crouches and
// quivers for its warning, drawing the arc of its leap and the spot it will land on, then leaps along
// that aimed arc at where the hero stood when the warning began. A wall stops it sideways and it
// falls straight down; it lands on the top of the tile row it meets. Fallen far below where it
// started (into a pit), it dies.

#include "engine/core/math.h"
#include "game/enemies/enemy_base.h"

namespace kelvo {

class Compas : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/compas";
    enum class State { IDLE, WARN, AIR };
    // The hero must be within this many px above or below to set off a leap (5 tiles).
    static constexpr float REACH_Y = 80.0f;
    // Fallen this many px below its start, it is lost in a pit.
    static constexpr float FALL_LIMIT = 600.0f;

    Compas();

    // Its leaps at a hero within its reach, either way, as high as its record sends it.
    EnemyReach reach() const override;

    State state = State::IDLE;
    // -1 facing left, 1 facing right.
    int facing = -1;
    // Velocity in the air, px/s.
    Vec2 vel;
    // The horizontal speed chosen for the next leap.
    float aim_vx = 0.0f;
    int jumps_made = 0;

    // Seconds in the current state (the warning's own clock while it warns).
    float state_clock() const { return state == State::WARN ? warning_elapsed() : clock_; }
    float start_y() const { return start_y_; }
    // The horizontal speed that covers `dx` in one leap, within the record's speed.
    float aim_for(float dx) const;
    // The vertical take-off speed: unhindered, a leap lands at its take-off height.
    float takeoff_speed() const;

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;

private:
    // One step of flight; false when it died.
    bool fly(float dt);
    void pose();
    float clock_ = 0.0f;
    float age_ = 0.0f;
    float start_y_ = 0.0f;
};

}  // namespace kelvo
