#pragma once
// PauseWatch: a child that tells its owner when the owner's steps stop for a pause and when they
// start again. A paused node is not stepped, so it cannot see the pause itself; what it shows for
// a moment (a flash) would otherwise stay on screen for the whole pause.

#include <functional>

#include "engine/scene/node.h"

namespace kelvo {

class PauseWatch : public Node {
public:
    static constexpr const char* NAME = "PauseWatch";

    // `changed(true)` when the parent stops being stepped, `changed(false)` when it runs again.
    explicit PauseWatch(std::function<void(bool held)> changed);

    bool held() const { return held_; }

    void process(double dt) override;

private:
    std::function<void(bool)> changed_;
    bool held_ = false;
};

}  // namespace kelvo
