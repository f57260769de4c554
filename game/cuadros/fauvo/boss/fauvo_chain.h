#pragma once
// FauvoChain ("cadena_salvaje"): a charge at rage speed with no breath after it, a short gap, then a
// pounce at rage speed onto wherever the hero is by then. Each part warns as usual.

#include <memory>

#include "game/bosses/pattern.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_pounce.h"

namespace kelvo {

class FauvoChain : public Pattern {
public:
    static constexpr const char* ID = "cadena_salvaje";

    enum class State { DASH, GAP, POUNCE, DONE };

    FauvoChain() : Pattern(ID, 0.42f) {}

    State state = State::DASH;
    std::unique_ptr<FauvoDash> dash;
    std::unique_ptr<FauvoPounce> pounce;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == State::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    float gap_ = 0.0f;
};

}  // namespace kelvo
