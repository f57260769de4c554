#pragma once
// The eraser's three attacks, and StripeMark, the warning over a stripe about to be erased. They
// read their tuning from the eraser's record and move it directly; it shows a sprite for each state.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/pattern.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/taller/boss/goma.h"

namespace kelvo {

// "embestida": backs off from the hero trembling, charges to the wall on the hero's side and is
// dazed by the bump.
class GomaCharge : public Pattern {
public:
    static constexpr const char* ID = "embestida";
    enum class S { RETREAT, CHARGE, BUMP, DONE };

    GomaCharge() : Pattern(ID, 0.5f) {}

    S state = S::RETREAT;
    int dir = 1;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;

private:
    float timer_ = 0.0f;
    float retreat_speed_ = 0.0f;
};

// "borrado": crouches, jumps onto the last of the marked stripes and erases them all on landing.
class GomaErase : public Pattern {
public:
    static constexpr const char* ID = "borrado";
    enum class S { CROUCH, AIR, SETTLE, DONE };
    // The landing hurts only this long.
    static constexpr float LANDING_HURT = 0.12f;

    GomaErase() : Pattern(ID, 0.6f) {}

    S state = S::CROUCH;
    std::vector<Goma::Stripe> stripes;
    float landing_x = 0.0f;
    float start_x = 0.0f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;

private:
    void free_marks();
    void erase(Goma& goma);

    std::vector<WeakRef<Node>> marks_;
    float timer_ = 0.0f;
};

// "virutas": shavings hang below the ceiling over every column but a hole, then fall.
class GomaShavings : public Pattern {
public:
    static constexpr const char* ID = "virutas";

    GomaShavings() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    FallingVolley shavings;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return shavings.is_done(); }
    void exit(BossBase& boss) override;
};

// The hatched box over the floor cells a landing will erase, with a bar that empties by then. Its
// origin is its top-left corner; the erase frees it.
class StripeMark : public Node2D {
public:
    Vec2 size{48.0f, 16.0f};
    float life = 0.0f;
    float duration = 0.8f;
    bool reduce_motion = false;

    StripeMark();
    void enter_tree() override;
    void process(double dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
