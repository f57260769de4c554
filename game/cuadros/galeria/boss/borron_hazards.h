#pragma once
// The ink hazards Difuso's patterns put into its arena: the erupting column, the wave along the
// floor, the drip from the ceiling, the aimed tear and the widening ring. Each is configured and
// placed by its pattern, then lives alone: once per fixed step it moves and tests the hero's box,
// it draws itself over the hero, and it frees itself at the end of its life. A hazard touching the
// hero calls take_damage every step; the hero's own invulnerability keeps that to one blow. All join
// FX_GROUP, which the boss frees at a change of form, at its death and on a reset.

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/enemies/slowable_shot.h"
#include "game/levels/level_hero.h"

namespace kelvo {

class InkHazard : public Node2D {
public:
    static constexpr const char* FX_GROUP = "borron_fx";

    explicit InkHazard(std::string name);

    int damage = 2;
    WeakRef<LevelHero> player;

    // One fixed step of the hazard's life.
    virtual void tick(float dt) = 0;

    void enter_tree() override;
    void physics_process(double dt) override { tick(static_cast<float>(dt)); }

protected:
    // Calls take_damage on the hero when its box meets `box`; whether it met.
    bool hit_hero(const Rect2& box) const;
};

// A column of ink from floor to ceiling, placed at its column's centre on the floor. It warns with a
// slot and guide lines, then erupts; the hit box keeps the full width while the drawing narrows.
class InkColumn : public InkHazard {
public:
    enum class Stage { WARN, ERUPT, DONE };
    static constexpr const char* TELEGRAPHED_GROUP = "telegraphed";

    InkColumn();

    Stage stage = Stage::WARN;
    float warning_time = 0.6f;
    float erupt_time = 0.55f;
    float col_width = 24.0f;
    float floor_y = 288.0f;
    float ceiling_y = 32.0f;

    float clock() const { return clock_; }
    // The eruption's box in level coordinates.
    Rect2 hit_box() const;
    // The width drawn at this moment of the eruption: full, narrowing in its last quarter.
    float drawn_width() const;

    void tick(float dt) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    float clock_ = 0.0f;
};

// A crest of ink that runs along the floor, placed on the floor line. The grey cloud slows it by
// scaling `speed`, read every step; it ends 24 px past the arena or after LIFETIME whatever its speed.
class InkWave : public InkHazard, public SlowableShot {
public:
    static constexpr const char* WAVES_GROUP = "enemy_waves";
    static constexpr float LIFETIME = 4.0f;
    static constexpr float MARGIN = 24.0f;

    InkWave();

    int dir = -1;
    float speed = 250.0f;
    float arena_left = 0.0f;
    float arena_right = 640.0f;

    float age() const { return age_; }
    Rect2 hit_box() const;

    Vec2 slowable_motion() const override { return Vec2{speed, 0.0f}; }
    void set_slowable_motion(Vec2 motion) override { speed = motion.x; }

    void tick(float dt) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
};

// A drop that swells 12 px under the ceiling, then falls to the floor.
class WallDrip : public InkHazard {
public:
    enum class Stage { WARN, FALL, DONE };
    static constexpr const char* TELEGRAPHED_GROUP = "telegraphed";

    WallDrip();

    Stage stage = Stage::WARN;
    float warning_time = 0.6f;
    float floor_y = 288.0f;
    float fall_speed = 290.0f;
    float width_px = 22.0f;

    float fall_distance() const { return fall_; }
    Rect2 hit_box() const;

    void tick(float dt) override;
    void enter_tree() override;
    void draw(Canvas& canvas) override;

private:
    float clock_ = 0.0f;
    float fall_ = 0.0f;
};

// An aimed tear from the boss's centre; it ends on its first touch of the hero, hurt or not.
class InkTear : public InkHazard {
public:
    static constexpr float LIFETIME = 4.0f;
    static constexpr float BOX = 14.0f;

    InkTear();

    Vec2 vel;
    float arena_left = 0.0f;
    float arena_right = 640.0f;
    float floor_y = 288.0f;
    float ceiling_y = 32.0f;

    float age() const { return age_; }

    void tick(float dt) override;
    void draw(Canvas& canvas) override;

private:
    float age_ = 0.0f;
};

// A ring widening from the boss's centre; it hurts a hero whose centre lies within its thickness
// plus 8 px of the radius.
class PulseRing : public InkHazard {
public:
    PulseRing();

    float radius = 16.0f;
    float max_radius = 340.0f;
    float speed = 175.0f;
    float thickness = 10.0f;

    // Whether a hero centred at `point` is on the ring now.
    bool touches(Vec2 point) const;

    void tick(float dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
