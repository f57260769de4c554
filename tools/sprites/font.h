#pragma once
// A 3x5 pixel font for the labels of the contact sheet (lower-case keys only).
#include <string>

#include "tools/sprites/canvas.h"

namespace kelvo::paint {

// Writes `text` with its top-left corner at (x, y), each font pixel `px` image pixels wide.
void draw_label(Canvas& c, int x, int y, const std::string& text, Col color, int px = 1);
// Width in image pixels of `text` drawn by draw_label.
int label_width(const std::string& text, int px = 1);

}  // namespace kelvo::paint
