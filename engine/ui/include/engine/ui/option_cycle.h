#pragma once
// OptionCycle: a chooser among a few texts without a drop-down: "ui_left" / "ui_right" (or a
// click on either half) step through them, wrapping round.

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace kelvo {

class OptionCycle : public Control {
public:
    explicit OptionCycle(std::string name = "OptionCycle");

    void set_options(std::vector<std::string> options);
    const std::vector<std::string>& options() const { return options_; }
    // -1 when there are no options. Setting from code emits nothing.
    int selected() const { return selected_; }
    void select(int index);
    const std::string& selected_text() const;
    // Moves by `delta` entries, wrapping; emits item_selected.
    void step(int delta);
    void set_disabled(bool d);
    bool is_disabled() const override { return disabled_; }
    const char* theme_type() const override { return "OptionCycle"; }

    // The player chose another entry.
    Signal<int> item_selected;

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;
    bool on_action(std::string_view action, bool down, bool echo) override;
    void on_pointer_up(Vec2 local, bool touch, bool inside) override;

private:
    std::vector<std::string> options_;
    int selected_ = -1;
    bool disabled_ = false;
};

}  // namespace kelvo
