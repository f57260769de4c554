#pragma once
// Vitralito: a little creature of stained glass that hovers at its post and, when the hero passes
// below, spreads its wings and swoops along a curve through the spot where the hero stood, then
// glides back to its post.

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Vitralito : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/enemies/vitralito";
    static constexpr const char* DATA_PATH = "game/cuadros/musa_rota/enemies/vitralito.json";
    static constexpr const char* FLY = "musa_rota/vitralito_fly";
    static constexpr const char* FOLD = "musa_rota/vitralito_fold";
    static constexpr Color SPLASH = Color::from_rgba8(0x4d, 0x86, 0xe8);
    enum class State { HOVER, WARN, SWOOP, RETURN };
    static constexpr float OVERSHOOT = 96.0f;
    static constexpr float ABOVE_TARGET = 24.0f;
    static constexpr int CLIP_SAMPLES = 18;

    Vitralito();

    // Where a hero sets off its swoop, and is swooped through.
    EnemyReach reach() const override;

    State state = State::HOVER;
    Vec2 anchor;
    Vec2 target;
    Vec2 curve_start;
    Vec2 curve_control;
    Vec2 curve_end;
    float cooldown = 0.0f;
    int facing = -1;

    // Whether the hero is below it, or at most 24 px above, within its reach.
    bool hero_near() const;
    // Builds the swoop from its position through `target`, its end clipped to the world.
    void build_curve(Vec2 through);
    Vec2 curve_at(float u) const;
    Color splash_color() const override { return SPLASH; }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;
    // The foe's picture lifted toward pale glass while it is not flashing.
    void update_visual() override;

private:
    void pose(const char* key);
    void start_return();

    float timer_ = 0.0f;
    float age_ = 0.0f;
    Vec2 return_from_;
};

}  // namespace kelvo
