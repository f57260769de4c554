/*
 * Polls the parent's can_process() on each step, in Always mode so a pause cannot stop it, and
 * reports only changes.
 */
#include "game/fx/juice/pause_watch.h"

namespace kelvo {

PauseWatch::PauseWatch(std::function<void(bool held)> changed) : Node(NAME), changed_(std::move(changed)) {
    set_process_mode(ProcessMode::Always);
}

void PauseWatch::process(double) {
    const bool now = parent() && !parent()->can_process();
    if (now == held_) return;
    held_ = now;
    if (changed_) changed_(now);
}

}  // namespace kelvo
