/*
 * Fills the control's local rectangle with one stored colour; a colour change queues a redraw
 * without touching layout.
 */
#include "engine/ui/color_rect.h"

#include "engine/render/canvas.h"

namespace kelvo {

ColorRect::ColorRect(Color color, std::string name) : Control(std::move(name)), color_(color) {}

void ColorRect::set_color(Color c) {
    color_ = c;
    queue_redraw();
}

void ColorRect::paint(Canvas& canvas) { canvas.draw_rect(local_rect(), color_); }

}  // namespace kelvo
