/*
 * Shows one string out of a list between two arrows and lets keys or clicks move through it. User
 * input ends in step, which wraps round and emits item_selected, while select and set_options
 * change the index silently. set_options leaves the index at -1 for an empty list and within range
 * otherwise, which selected_text relies on.
 */
#include "engine/ui/option_cycle.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/text/font.h"

namespace kelvo {

// Room for the arrow at each end, in font sizes.
constexpr float ARROW_EM = 1.2f;

OptionCycle::OptionCycle(std::string name) : Control(std::move(name)) { set_focus_mode(FocusMode::All); }

void OptionCycle::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    // The old index survives where it can: 4 becomes 2 when three options remain, and -1 becomes 0
    // once there are options.
    selected_ = options_.empty() ? -1 : std::clamp(selected_, 0, static_cast<int>(options_.size()) - 1);
    update_minimum_size();
    queue_redraw();
}

void OptionCycle::select(int index) {
    if (options_.empty()) return;
    selected_ = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    queue_redraw();
}

// The reference may point into the list, so it must not be kept across set_options.
const std::string& OptionCycle::selected_text() const {
    static const std::string none;
    return selected_ < 0 ? none : options_[static_cast<size_t>(selected_)];
}

void OptionCycle::step(int delta) {
    if (options_.empty() || disabled_) return;
    int n = static_cast<int>(options_.size());
    // The added n handles C++'s negative remainders: with 3 options, stepping back from 0 gives
    // -1, then 2.
    selected_ = ((selected_ + delta) % n + n) % n;
    queue_redraw();
    item_selected.emit(selected_);
}

void OptionCycle::set_disabled(bool d) {
    disabled_ = d;
    if (d) release_focus();
    queue_redraw();
}

bool OptionCycle::on_action(std::string_view action, bool down, bool) {
    if (action != "ui_left" && action != "ui_right" && action != "ui_accept") return false;
    // Releases are claimed as well but do nothing; accept steps forward like right.
    if (down) step(action == "ui_left" ? -1 : 1);
    return true;
}

void OptionCycle::on_pointer_up(Vec2 local, bool, bool inside) {
    if (inside) step(local.x < size().x * 0.5f ? -1 : 1);
}

Vec2 OptionCycle::content_minimum_size() const {
    StyleBox st = theme_style("normal");
    auto font = theme_font();
    float size = font_size();
    // Sized for the longest option, so stepping never changes the width the control asks for.
    float widest = 0;
    if (font)
        for (const auto& o : options_) widest = std::max(widest, measure_text(*font, o, size).x);
    float h = font ? font->line_height(size) : size;
    return {std::ceil(st.minimum_size().x + widest + 2 * ARROW_EM * size), std::ceil(st.minimum_size().y + h)};
}

void OptionCycle::paint(Canvas& canvas) {
    DrawState s = draw_state();
    theme_style(draw_state_name(s)).draw(canvas, local_rect());
    auto font = theme_font();
    if (!font) return;
    // The text area comes from the normal style in each state, matching the minimum size and
    // keeping the text still when another state's style has different margins.
    Rect2 area = theme_style("normal").content_rect(local_rect());
    float size = font_size();
    TextStyle st;
    st.size = size;
    st.color = s == DrawState::Disabled ? theme_color("font_disabled_color") : theme_color("font_color");
    st.align = TextAlign::Center;
    float y = area.top() + std::floor((area.size.y - font->line_height(size)) * 0.5f);
    float arrow_w = ARROW_EM * size;
    TextStyle arrow = st;
    if (s == DrawState::Focus) arrow.color = theme_color("focus_outline", st.color);
    arrow.max_width = arrow_w;
    canvas.draw_text(font, {area.left(), y}, "◂", arrow);
    canvas.draw_text(font, {area.right() - arrow_w, y}, "▸", arrow);
    st.max_width = std::max(0.0f, area.size.x - 2 * arrow_w);
    st.ellipsis = true;
    canvas.draw_text(font, {area.left() + arrow_w, y}, selected_text(), st);
}

}  // namespace kelvo
