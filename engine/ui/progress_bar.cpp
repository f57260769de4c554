/*
 * Draws a value as the filled part of a bar, with an optional percentage on top. Value changes
 * pass through set_value, which clamps to the range, and painting sees the value only as a ratio
 * from 0 to 1.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/canvas.h"
#include "engine/text/font.h"

namespace kelvo {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Ignore); }

void ProgressBar::set_range(double min, double max) {
    min_ = min;
    // A maximum below the minimum is raised to it: 10 and 5 give the range 10 to 10, for which
    // ratio returns 0.
    max_ = std::max(min, max);
    set_value(value_);
}

void ProgressBar::set_value(double v) {
    v = std::clamp(v, min_, max_);
    // Compared after clamping, so pushing 120 into a full 0 to 100 bar costs no redraw.
    if (v == value_) return;
    value_ = v;
    queue_redraw();
}

double ProgressBar::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void ProgressBar::set_show_percentage(bool on) {
    show_percentage_ = on;
    update_minimum_size();
    queue_redraw();
}

Vec2 ProgressBar::content_minimum_size() const {
    Vec2 m = theme_style("background").minimum_size();
    float h = 6;
    if (show_percentage_)
        if (auto font = theme_font()) h = font->line_height(font_size());
    return {m.x + 8, m.y + h};
}

void ProgressBar::paint(Canvas& canvas) {
    StyleBox bg = theme_style("background");
    bg.draw(canvas, local_rect());
    Rect2 inner = bg.content_rect(local_rect());
    Rect2 fill{inner.position, {inner.size.x * static_cast<float>(ratio()), inner.size.y}};
    // A fill under one pixel is skipped: 1 % of a 50 px interior is 0.5 px.
    if (fill.size.x >= 1) theme_style("fill").draw(canvas, fill);
    if (!show_percentage_) return;
    auto font = theme_font();
    if (!font) return;
    TextStyle st;
    st.size = font_size();
    st.color = theme_color("font_color");
    st.outline_width = 1.0f;
    st.outline_color = theme_color("font_outline_color", Color::black());
    st.align = TextAlign::Center;
    st.max_width = size().x;
    std::string text = std::to_string(static_cast<int>(std::round(ratio() * 100))) + " %";
    canvas.draw_text(font, {0, std::floor((size().y - font->line_height(st.size)) * 0.5f)}, text, st);
}

}  // namespace kelvo
