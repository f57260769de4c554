#pragma once
// DrawControl: a control whose picture is a function drawing with the engine's primitives, in the
// control's space; it may draw past its rectangle (rings around a button, pointers, sparks). Call
// queue_redraw() when what it shows changes. Lets the pointer through unless told otherwise.

#include <functional>

#include "engine/ui/control.h"

namespace kelvo {

class DrawControl : public Control {
public:
    using Painter = std::function<void(Canvas&, const DrawControl&)>;
    explicit DrawControl(Painter painter = {}, std::string name = "DrawControl")
        : Control(std::move(name)), painter_(std::move(painter)) {
        set_mouse_filter(MouseFilter::Ignore);
    }
    void set_painter(Painter p) {
        painter_ = std::move(p);
        queue_redraw();
    }

protected:
    void paint(Canvas& canvas) override {
        if (painter_) painter_(canvas, *this);
    }

private:
    Painter painter_;
};

}  // namespace kelvo
