#pragma once
// UiTextWatcher: the plain child node through which a widget follows the text-size setting. While
// in a tree with the Settings service it runs `on_change` on every "text_scale" change (and once on
// entering, so a widget built before it joined the tree gets its size); other keys are ignored.
// Without the service it never subscribes. Its connection ends when it leaves the tree or is freed.

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace kelvo {

class UiTextWatcher : public Node {
public:
    explicit UiTextWatcher(std::string name = "TextScaleWatcher") : Node(std::move(name)) {}

    // What to run when the text scale changes.
    std::function<void()> on_change;
    // The base size of the widget this watcher serves.
    int base = 12;

    void enter_tree() override;
    void exit_tree() override;

private:
    Connection subscription_;
};

}  // namespace kelvo
