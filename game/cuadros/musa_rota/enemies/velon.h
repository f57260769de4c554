#pragma once
// Velon: a candle that hops toward the hero and lobs blobs of hot wax on a ballistic arc. While it
// gathers the wax a flame grows on its head, the candle squashes and the wax's path is drawn.

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/slowable_shot.h"

namespace kelvo {

// A blob of hot wax: it flies under gravity until it meets ground, the hero, or grows old.
class VelonWax : public Node2D, public SlowableShot {
public:
    static constexpr const char* GROUP = "velon_wax";
    static constexpr const char* DROPS_GROUP = "enemy_drops";
    static constexpr float RADIUS = 5.0f;
    static constexpr float GRAVITY = 520.0f;
    static constexpr float LIFE = 3.0f;

    VelonWax();

    Vec2 vel;
    int damage = 2;
    WeakRef<LevelHero> player;
    SolidProbe solid_probe;

    bool is_dead() const { return dead_; }
    Vec2 slowable_motion() const override { return vel; }
    void set_slowable_motion(Vec2 motion) override { vel = motion; }
    void tick(float dt);
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }
    void draw(Canvas& canvas) override;

private:
    void vanish();
    float age_ = 0.0f;
    bool dead_ = false;
};

class Velon : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/musa_rota/enemies/velon";
    static constexpr const char* DATA_PATH = "game/cuadros/musa_rota/enemies/velon.json";
    static constexpr const char* SPRITE = "musa_rota/velon";
    static constexpr Color SPLASH = Color::from_rgba8(0xe8, 0xa8, 0x38);
    enum class State { IDLE, HOP, WARN };
    static constexpr float WAX_FLIGHT = 0.72f;
    static constexpr float MAX_LOB_X = 144.0f;
    static constexpr float MAX_LOB_DY = 112.0f;
    static constexpr float MIN_RISE = -320.0f;
    static constexpr float MAX_RISE = -110.0f;
    static constexpr float PIT_DEPTH = 480.0f;

    Velon();

    // The floor it hops along toward the hero, and the arc of its wax.
    EnemyReach reach() const override;

    State state = State::IDLE;
    int facing = -1;
    Vec2 aim_vel;
    Vec2 hop_vel;
    float hop_cooldown = 1.1f;
    float lob_cooldown = 0.55f;

    // Where the wax leaves from: its position plus (facing × 6, −0.42 × its height).
    Vec2 wax_origin() const;
    // The launch velocity that lands the wax on `target` from `origin` after WAX_FLIGHT, its reach
    // and its rise clamped.
    static Vec2 launch_velocity(Vec2 origin, Vec2 target);
    Color splash_color() const override { return SPLASH; }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;
    // The foe's picture lifted toward pale glass while it is not flashing.
    void update_visual() override;

private:
    void try_hop();
    void hop_step(float dt);
    void fire();
    void show();

    float timer_ = 0.0f;
    float age_ = 0.0f;
    float start_y_ = 0.0f;
};

}  // namespace kelvo
