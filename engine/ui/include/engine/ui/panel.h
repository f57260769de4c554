#pragma once
// Panel: a style box (the theme's "panel", or one given to it) behind its children, which fill the
// box's content area. It shrinks to its content unless given a size, and stops the pointer.

#include <optional>

#include "engine/ui/control.h"

namespace kelvo {

class Panel : public Control {
public:
    explicit Panel(std::string name = "Panel");
    // Uses this box instead of the theme's.
    void set_style(const StyleBox& s);
    StyleBox style() const;
    const char* theme_type() const override { return "Panel"; }

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;
    void paint(Canvas& canvas) override;
};

}  // namespace kelvo
