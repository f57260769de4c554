#include "game/cuadros/fauvo/boss/fauvo_chain.h"

#include <algorithm>

#include "game/cuadros/fauvo/boss/fauvo_boss.h"

namespace kelvo {

void FauvoChain::enter(BossBase& boss) {
    auto& f = static_cast<FauvoBoss&>(boss);
    warning_time = std::max(FauvoDash::MIN_WARNING, f.fd->chain_warning);
    dash = std::make_unique<FauvoDash>();
    dash->warn_override = warning_time;
    dash->mult_override = f.fd->rage_speed;
    dash->no_recover = true;
    pounce = std::make_unique<FauvoPounce>();
    pounce->warn_override = warning_time;
    pounce->mult_override = f.fd->rage_speed;
    state = State::DASH;
    hurts = false;
    gap_ = 0.0f;
    dash->enter(boss);
}

void FauvoChain::tick(BossBase& boss, float dt) {
    auto& f = static_cast<FauvoBoss&>(boss);
    switch (state) {
        case State::DASH:
            dash->tick(boss, dt);
            hurts = dash->hurts;
            if (dash->is_done()) {
                dash->exit(boss);
                hurts = false;
                state = State::GAP;
                gap_ = 0.0f;
            }
            break;
        case State::GAP:
            gap_ += dt;
            if (gap_ >= f.fd->chain_gap) {
                state = State::POUNCE;
                pounce->enter(boss);
            }
            break;
        case State::POUNCE:
            pounce->tick(boss, dt);
            hurts = pounce->hurts;
            if (pounce->is_done()) {
                pounce->exit(boss);
                hurts = false;
                state = State::DONE;
            }
            break;
        case State::DONE:
            break;
    }
}

void FauvoChain::exit(BossBase& boss) {
    hurts = false;
    if (state == State::DASH && dash)
        dash->exit(boss);
    else if (state == State::POUNCE && pounce)
        pounce->exit(boss);
    else
        static_cast<FauvoBoss&>(boss).set_pose(FauvoBoss::POSE_IDLE);
}

void FauvoChain::draw_overlay(BossBase& boss, Canvas& canvas) {
    if (state == State::DASH && dash) dash->draw_overlay(boss, canvas);
    if (state == State::POUNCE && pounce) pounce->draw_overlay(boss, canvas);
}

}  // namespace kelvo
