#pragma once
// Label: text in the theme's font, aligned in its rectangle, optionally wrapped at word boundaries
// or cut with an ellipsis, with an outline and a drop shadow. Its minimum size follows the text
// (auto size): the whole line, or with wrapping the height of the lines at the current width.

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/control.h"

namespace kelvo {

enum class VAlign { Top, Center, Bottom };

class Label : public Control {
public:
    explicit Label(std::string text = "", std::string name = "Label");

    void set_text(std::string text);
    const std::string& text() const { return text_; }
    void set_align(TextAlign a);
    TextAlign align() const { return align_; }
    void set_valign(VAlign v);
    // Breaks lines at spaces to fit the width; the minimum width then no longer follows the text.
    void set_wrap(bool w);
    bool wraps() const { return wrap_; }
    // Cuts text that does not fit with "…"; the minimum width then no longer follows the text.
    void set_ellipsis(bool e);
    void set_max_lines(int n);
    // Outline width in pixels (0: none) and the drop shadow; colours come from the theme.
    void set_outline_size(float px);
    void set_shadow(bool on);
    // Off: the minimum size ignores the text (the label keeps the size it is given).
    void set_auto_size(bool on);
    // Lines of text as laid out at the current width and font size.
    int line_count() const;
    const char* theme_type() const override { return "Label"; }

protected:
    Vec2 content_minimum_size() const override;
    void paint(Canvas& canvas) override;
    void on_resized() override;
    void on_theme_changed() override { last_wrap_width_ = -1; }

private:
    TextLayoutOptions options(float width) const;

    std::string text_;
    TextAlign align_ = TextAlign::Left;
    VAlign valign_ = VAlign::Top;
    bool wrap_ = false;
    bool ellipsis_ = false;
    int max_lines_ = 0;
    float outline_ = -1.0f;  // negative: the theme's "outline_size"
    bool shadow_ = false;
    bool auto_size_ = true;
    float last_wrap_width_ = -1;
};

}  // namespace kelvo
