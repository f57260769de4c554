#pragma once
// ColorRect: a rectangle of one colour (dims, backdrops, swatches).

#include "engine/ui/control.h"

namespace kelvo {

class ColorRect : public Control {
public:
    explicit ColorRect(Color color = Color::white(), std::string name = "ColorRect");
    void set_color(Color c);
    Color color() const { return color_; }

protected:
    void paint(Canvas& canvas) override;

private:
    Color color_;
};

}  // namespace kelvo
