#include "game/fx/juice/hit_stop.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "game/core/settings.h"

namespace kelvo {

namespace {

int64_t steady_usec() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// A tree shown in a window on a real display; headless runs (tests, tools) have none.
bool has_display(const Node& node) {
    const WindowView* window = node.tree() ? node.tree()->window() : nullptr;
    return window && window->has_display();
}

}  // namespace

// The tree's clock where there is one: on a fixed-step run it follows the frames, so a freeze lasts
// the same frames however slowly they are drawn.
HitStop::HitStop() : Node(NAME), now_usec([this] { return tree() ? tree()->uptime_usec() : steady_usec(); }) {}

void HitStop::enter_tree() {
    set_process_mode(ProcessMode::Always);
    set_process(active_);
}

void HitStop::exit_tree() {
    if (active_) finish();
}

double HitStop::base_speed() const {
    const Settings* settings = Settings::of(this);
    return settings ? settings->game_speed() : 1.0;
}

bool HitStop::trigger(double duration) {
    // Written so a NaN is refused too: it would pass "<= 0" and freeze the game with no end.
    if (!(duration > 0.0) || Settings::motion_reduced(this)) return false;
    const double c = std::clamp(duration, 0.0, MAX_DURATION);
    last_duration_ = c;
    if (!has_display(*this) && !allow_in_headless) return false;
    active_ = true;
    end_usec_ = std::max(end_usec_, now_usec() + static_cast<int64_t>(c * 1'000'000.0));
    if (tree()) tree()->set_time_scale(std::min(base_speed(), FREEZE_SCALE));
    set_process(true);
    return true;
}

void HitStop::process(double /*dt*/) {
    if (!active_) {
        set_process(false);
        return;
    }
    if (Settings::motion_reduced(this) || now_usec() >= end_usec_) finish();
}

void HitStop::finish() {
    active_ = false;
    end_usec_ = 0;
    if (tree()) tree()->set_time_scale(base_speed());
    set_process(false);
}

}  // namespace kelvo
