#pragma once
// Gotero: the ceiling dripper. It hangs from its top and never moves; when the hero passes below,
// inside its horizontal reach, it swells and shakes for its warning, lets one drop fall, and rests
// for its cooldown before it can warn again. The warning draws a dashed line down to where the drop
// will land. The stain drips of a stained painting are drippers with a longer reach.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Gotero : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/enemies/gotero";
    enum class State { IDLE, WARN, COOLDOWN };
    // On top of the manifest's scale, which the swell sets outright.
    static constexpr float SPRITE_SCALE = 0.7f;
    // The manifest scale of its art: it is drawn at three times the world's pixels.
    static constexpr float ART_SCALE = 0.3333f;
    // The placement id of a stain drip, and the vertical reach its copy of the record gets.
    static constexpr const char* STAIN_ID = "mancha";
    static constexpr float STAIN_RANGE_Y_TILES = 17.0f;

    Gotero();

    // The line its drops fall along, down to the floor under it.
    EnemyReach reach() const override;

    State state = State::IDLE;
    int drops_released = 0;

    // Seconds in the current state (the warning's own clock while it warns).
    float state_clock() const { return state == State::WARN ? warning_elapsed() : clock_; }

    // A stain drip takes a copy of the dripper's record with a longer vertical reach.
    void placed(LevelRoom& room, const Placement& placement) override;
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;
    void update_visual() override;

private:
    void release();
    float clock_ = 0.0f;
};

}  // namespace kelvo
