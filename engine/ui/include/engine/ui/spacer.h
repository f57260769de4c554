#pragma once
// Spacer: an empty control for boxes. Fixed, it keeps a gap of its minimum size; expanding, it
// pushes its neighbours apart by taking the box's free space.

#include "engine/ui/control.h"

namespace kelvo {

class Spacer : public Control {
public:
    // `expand`: claim the free space along both axes; `min`: the gap it always keeps.
    explicit Spacer(bool expand = true, Vec2 min = {}, std::string name = "Spacer") : Control(std::move(name)) {
        set_mouse_filter(MouseFilter::Ignore);
        set_custom_minimum_size(min);
        if (expand) {
            set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
            set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        }
    }
};

}  // namespace kelvo
