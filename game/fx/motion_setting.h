#pragma once
// The reduced-motion choice as a long-lived drawer of a level keeps it: copied from the level's
// services when the node enters, and kept up to date as the choice changes, so drawing never asks
// the services per frame.

#include <functional>

#include "engine/core/signal.h"

namespace kelvo {

class LevelServices;
class Node;

class MotionSetting {
public:
    // Reads the choice from `services` and follows its changes while `owner` lives; `on_change` runs
    // after each change (a drawer asks for a redraw there). Attaching again, as a node that enters
    // the tree again does, reads the choice anew and follows it once.
    void attach(Node& owner, LevelServices& services, std::function<void()> on_change = {});
    bool reduced() const { return reduced_; }

private:
    bool reduced_ = false;
    Connection link_;
};

}  // namespace kelvo
