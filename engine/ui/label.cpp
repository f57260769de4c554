/*
 * Draws a string inside a control and reports how much room it needs. Each setter stores a
 * property, then asks for a new minimum size, a redraw or both, depending on what the property
 * affects. Wrapped measuring, line counting and painting share one set of layout options, so they
 * agree on where lines break. The height of wrapped text depends on its width, so the label
 * remembers the last width it was given and measures against that.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/render/canvas.h"
#include "engine/text/font.h"

namespace kelvo {

Label::Label(std::string text, std::string name) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
}

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Label::set_align(TextAlign a) {
    align_ = a;
    queue_redraw();
}

void Label::set_valign(VAlign v) {
    valign_ = v;
    queue_redraw();
}

void Label::set_wrap(bool w) {
    wrap_ = w;
    update_minimum_size();
    queue_redraw();
}

void Label::set_ellipsis(bool e) {
    ellipsis_ = e;
    update_minimum_size();
    queue_redraw();
}

void Label::set_max_lines(int n) {
    max_lines_ = n;
    update_minimum_size();
    queue_redraw();
}

void Label::set_outline_size(float px) {
    outline_ = px;
    queue_redraw();
}

void Label::set_shadow(bool on) {
    shadow_ = on;
    queue_redraw();
}

void Label::set_auto_size(bool on) {
    auto_size_ = on;
    update_minimum_size();
}

TextLayoutOptions Label::options(float width) const {
    TextLayoutOptions o;
    o.size = font_size();
    // Plain left-aligned text passes 0, as it needs no width; wrapping, cutting and the other
    // alignments have to know the edge they work against.
    o.max_width = (wrap_ || ellipsis_ || align_ != TextAlign::Left) ? width : 0.0f;
    o.wrap = wrap_;
    o.ellipsis = ellipsis_;
    o.max_lines = max_lines_;
    o.align = align_;
    return o;
}

Vec2 Label::content_minimum_size() const {
    if (!auto_size_) return {};
    auto font = theme_font();
    if (!font) return {};
    float size = font_size();
    float line_h = font->line_height(size);
    if (text_.empty()) return {0, line_h};
    if (wrap_) {
        // Wrapped text has no natural width; its height follows the width it was given.
        float w = last_wrap_width_ > 0 ? last_wrap_width_ : this->size().x;
        if (w <= 0) return {0, line_h};
        TextLayout layout;
        layout_text(*font, text_, options(w), layout);
        return {0, std::max(line_h, layout.size.y)};
    }
    Vec2 m = measure_text(*font, text_, size);
    // With 20 px lines and a limit of 2, text measured at 60 px high asks for only 40.
    if (max_lines_ > 0) m.y = std::min(m.y, line_h * static_cast<float>(max_lines_));
    // Text that can be cut short puts no lower limit on the width.
    if (ellipsis_) m.x = 0;
    return {std::ceil(m.x), std::ceil(std::max(m.y, line_h))};
}

int Label::line_count() const {
    auto font = theme_font();
    if (!font || text_.empty()) return 0;
    TextLayout layout;
    layout_text(*font, text_, options(size().x), layout);
    return static_cast<int>(layout.lines.size());
}

void Label::on_resized() {
    // A wrapped label grows or shrinks in height with its width.
    if (wrap_ && size().x != last_wrap_width_) {
        // Stored before the update because the minimum height is computed from it. A later resize
        // that changes only the height fails the test above, which stops the two from triggering
        // each other endlessly.
        last_wrap_width_ = size().x;
        update_minimum_size();
    }
}

void Label::paint(Canvas& canvas) {
    auto font = theme_font();
    if (!font || text_.empty()) return;
    TextLayoutOptions o = options(size().x);
    TextLayout layout;
    layout_text(*font, text_, o, layout);
    float y = 0;
    if (valign_ == VAlign::Center)
        y = std::floor((size().y - layout.size.y) * 0.5f);
    else if (valign_ == VAlign::Bottom)
        y = size().y - layout.size.y;
    TextStyle st;
    st.size = o.size;
    st.color = theme_color("font_color");
    // A negative outline_ leaves the width to the theme; 0 is a real choice of no outline.
    st.outline_width = outline_ >= 0 ? outline_ : theme_constant("outline_size", 0);
    st.outline_color = theme_color("font_outline_color", Color::black());
    st.shadow = shadow_;
    st.shadow_color = theme_color("font_shadow_color", Color{0, 0, 0, 0.6f});
    st.align = o.align;
    st.max_width = o.max_width;
    st.wrap = o.wrap;
    st.ellipsis = o.ellipsis;
    st.max_lines = o.max_lines;
    canvas.draw_text(font, {0, y}, text_, st);
}

}  // namespace kelvo
