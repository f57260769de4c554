/*
 * A button in toggle mode that draws a tick box ahead of its left-aligned text. Painting goes from
 * the row's background, picked by draw_state, to the box, the tick and then the text, which starts
 * leading_width further in.
 */
#include "engine/ui/toggle.h"

#include <cmath>

#include "engine/render/canvas.h"

namespace kelvo {

// Gap between the box and the text, in pixels.
constexpr float BOX_GAP = 6.0f;

Toggle::Toggle(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
    set_toggle_mode(true);
    set_align(TextAlign::Left);
    set_wrap(true);
    set_focus_outline(true);
}

// Follows the text size: at font size 11 this is 12.1, rounded to 12, so leading_width is 18.
float Toggle::box_size() const { return std::round(font_size() * 1.1f); }

float Toggle::leading_width() const { return box_size() + BOX_GAP; }

DrawState Toggle::draw_state() const {
    // Being ticked is shown by the box, not by the row's background.
    if (is_disabled()) return DrawState::Disabled;
    // A held pointer that slides off the row no longer counts as pressed, and the row falls back
    // to its focus look.
    if (pointer_is_down() && is_hovered()) return DrawState::Pressed;
    if (has_focus()) return DrawState::Focus;
    if (is_hovered()) return DrawState::Hover;
    return DrawState::Normal;
}

void Toggle::paint(Canvas& canvas) {
    theme_style(draw_state_name(draw_state())).draw(canvas, local_rect());
    Rect2 area = content_area();
    float b = box_size();
    // The box sits by the first line of text.
    float line_top = area.top();
    // Centres the box in a first line taken as 1.3 box heights. With b = 12 and an area 20 high,
    // (15.6 - 12) / 2 floors to 1 pixel down; an area lower than the box gives 0.
    Rect2 box{area.left(), line_top + std::max(0.0f, std::floor((std::min(area.size.y, b * 1.3f) - b) * 0.5f)), b, b};
    Color fill = theme_color("box_color", Color{0.1f, 0.1f, 0.2f, 1});
    Color border = is_disabled() ? theme_color("font_disabled_color") : theme_color("box_border", Color::white());
    canvas.draw_rect(box, fill);
    canvas.draw_rect_outline(box, border, 1.0f);
    if (is_pressed()) {
        Color tick = is_disabled() ? theme_color("font_disabled_color") : theme_color("check_color", Color::white());
        Vec2 pts[3] = {box.position + Vec2{b * 0.22f, b * 0.52f}, box.position + Vec2{b * 0.42f, b * 0.74f},
                       box.position + Vec2{b * 0.8f, b * 0.26f}};
        canvas.draw_polyline(pts, tick, std::max(1.5f, b * 0.16f));
    }
    float lead = leading_width();
    paint_text(canvas, Rect2{area.position + Vec2{lead, 0}, Vec2{std::max(0.0f, area.size.x - lead), area.size.y}});
}

}  // namespace kelvo
