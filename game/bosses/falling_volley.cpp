/*
 * Runs a volley's clock: a step with pieces still up can end the pattern only through the longest
 * wait, while a step with none left adds to the settling time instead.
 */
#include "game/bosses/falling_volley.h"

namespace kelvo {

void FallingVolley::restart() {
    timer_ = 0.0f;
    settle_ = 0.0f;
    done_ = false;
}

bool FallingVolley::tick(float dt) {
    timer_ += dt;
    int left = 0;
    for (const WeakRef<Viruta>& f : falling_)
        if (const Viruta* v = f.get(); v && !v->is_queued_for_deletion() && !v->is_done()) ++left;
    if (left == 0) {
        settle_ += dt;
        if (settle_ >= SETTLE) done_ = true;
        return true;
    }
    if (timer_ > LONGEST) done_ = true;
    return false;
}

void FallingVolley::free_all() {
    for (WeakRef<Viruta>& f : falling_)
        if (Viruta* v = f.get()) v->queue_free();
    falling_.clear();
}

}  // namespace kelvo
