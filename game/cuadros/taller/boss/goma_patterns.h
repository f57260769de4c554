#pragma once
// The eraser's three attacks, and StripeMark, the warning over a stripe about to be erased. They
// read their tuning from the eraser's record and move it directly; it shows a sprite for each state.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/bosses/falling_volley.h"
#include "game/bosses/pattern.h"
#include "game/bosses/staged_pattern.h"
#include "game/bosses/viruta.h"
#include "game/cuadros/taller/boss/goma.h"

namespace kelvo {

enum class GomaChargeStage { RETREAT, CHARGE, BUMP, DONE };

// "embestida": backs off from the hero trembling, charges to the wall on the hero's side and is
// dazed by the bump. The retreat is its warning.
class GomaCharge : public StagedPattern<Goma, GomaChargeStage> {
public:
    static constexpr const char* ID = "embestida";
    using S = GomaChargeStage;

    GomaCharge() : StagedPattern(ID, 0.5f) {}

    int dir = 1;

protected:
    void start(Goma& g) override;
    void step(Goma& g, float dt) override;
    S finished(Goma& g, S stage) override;
    void stop(Goma& g) override;

private:
    float retreat_speed_ = 0.0f;
};

enum class GomaEraseStage { CROUCH, AIR, SETTLE, DONE };

// "borrado": crouches, jumps onto the last of the marked stripes and erases them all on landing.
class GomaErase : public StagedPattern<Goma, GomaEraseStage> {
public:
    static constexpr const char* ID = "borrado";
    using S = GomaEraseStage;
    // The landing hurts only this long.
    static constexpr float LANDING_HURT = 0.12f;

    GomaErase() : StagedPattern(ID, 0.6f) {}

    std::vector<Goma::Stripe> stripes;
    float landing_x = 0.0f;
    float start_x = 0.0f;

protected:
    void start(Goma& g) override;
    void step(Goma& g, float dt) override;
    S finished(Goma& g, S stage) override;
    void stop(Goma& g) override;

private:
    void free_marks();
    void erase(Goma& goma);

    std::vector<WeakRef<Node>> marks_;
};

// "virutas": shavings hang below the ceiling over every column but a hole, then fall.
class GomaShavings : public Pattern {
public:
    static constexpr const char* ID = "virutas";

    GomaShavings() : Pattern(ID, 0.6f) {}

    std::vector<int> cols;
    FallingVolley<> shavings;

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
