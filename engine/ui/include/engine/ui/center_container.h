#pragma once
// CenterContainer: each child at its minimum size in the middle of the container.

#include "engine/ui/control.h"

namespace kelvo {

class CenterContainer : public Control {
public:
    explicit CenterContainer(std::string name = "Center");

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;
};

}  // namespace kelvo
