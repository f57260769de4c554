#include "game/cuadros/fauvo/boss/fauvo_chain.h"

#include <algorithm>

#include "game/cuadros/fauvo/boss/fauvo_boss.h"

namespace kelvo {

void FauvoChain::start(FauvoBoss& f) {
    warning_time = std::max(FauvoDash::MIN_WARNING, f.fd->chain_warning);
    dash = std::make_unique<FauvoDash>();
    dash->warn_override = warning_time;
    dash->mult_override = f.fd->rage_speed;
    dash->no_recover = true;
    pounce = std::make_unique<FauvoPounce>();
    pounce->warn_override = warning_time;
    pounce->mult_override = f.fd->rage_speed;
    dash->enter(f);
    timed(State::GAP, f.fd->chain_gap);
}

void FauvoChain::step(FauvoBoss& f, float dt) {
    // The charge and the pounce run their own stages; the chain follows them.
    if (state == State::DASH) {
        dash->tick(f, dt);
        hurts = dash->hurts;
        if (!dash->is_done()) return;
        dash->exit(f);
        hurts = false;
        go(State::GAP);
    } else if (state == State::POUNCE) {
        pounce->tick(f, dt);
        hurts = pounce->hurts;
        if (!pounce->is_done()) return;
        pounce->exit(f);
        hurts = false;
        go(State::DONE);
    }
}

FauvoChain::State FauvoChain::finished(FauvoBoss& f, State stage) {
    pounce->enter(f);
    return StagedPattern::finished(f, stage);
}

void FauvoChain::stop(FauvoBoss& f) {
    if (state == State::DASH && dash)
        dash->exit(f);
    else if (state == State::POUNCE && pounce)
        pounce->exit(f);
    else
        f.set_pose(FauvoBoss::POSE_IDLE);
}

void FauvoChain::draw(FauvoBoss& f, Canvas& canvas) {
    if (state == State::DASH && dash) dash->draw_overlay(f, canvas);
    if (state == State::POUNCE && pounce) pounce->draw_overlay(f, canvas);
}

}  // namespace kelvo
