#pragma once
// Toggle: a check box with its text beside it, wrapped at word boundaries when the row is narrow.
// A toggle button underneath: pressing flips it and emits toggled.

#include "engine/ui/button.h"

namespace kelvo {

class Toggle : public Button {
public:
    explicit Toggle(std::string text = "", std::string name = "Toggle");
    const char* theme_type() const override { return "Toggle"; }

protected:
    float leading_width() const override;
    void paint(Canvas& canvas) override;
    DrawState draw_state() const override;

private:
    float box_size() const;
};

}  // namespace kelvo
