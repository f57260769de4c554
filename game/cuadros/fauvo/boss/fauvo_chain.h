#pragma once
// FauvoChain ("cadena_salvaje"): a charge at rage speed with no breath after it, a short gap, then a
// pounce at rage speed onto wherever the hero is by then. Each part warns as usual.

#include <memory>

#include "game/bosses/staged_pattern.h"
#include "game/cuadros/fauvo/boss/fauvo_dash.h"
#include "game/cuadros/fauvo/boss/fauvo_pounce.h"

namespace kelvo {

enum class FauvoChainStage { DASH, GAP, POUNCE, DONE };

class FauvoChain : public StagedPattern<FauvoBoss, FauvoChainStage> {
public:
    static constexpr const char* ID = "cadena_salvaje";
    using State = FauvoChainStage;

    FauvoChain() : StagedPattern(ID, 0.42f) {}

    std::unique_ptr<FauvoDash> dash;
    std::unique_ptr<FauvoPounce> pounce;

protected:
    void start(FauvoBoss& f) override;
    void step(FauvoBoss& f, float dt) override;
    State finished(FauvoBoss& f, State stage) override;
    void stop(FauvoBoss& f) override;
    void draw(FauvoBoss& f, Canvas& canvas) override;
};

}  // namespace kelvo
