#pragma once
// The reduced-motion choice as a long-lived drawer keeps it: copied when the node enters the tree
// and kept up to date from Settings' `changed`, so drawing never asks the services per frame.

#include <functional>

namespace kelvo {

class Node;

class MotionSetting {
public:
    // Reads the setting for `owner`'s tree and follows its changes while `owner` lives; `on_change`
    // runs after each change (a drawer asks for a redraw there).
    void attach(Node& owner, std::function<void()> on_change = {});
    bool reduced() const { return reduced_; }

private:
    bool reduced_ = false;
};

}  // namespace kelvo
