#pragma once
// What scene code may ask of whatever draws the tree: the last frame's logical canvas saved as a
// PNG. The renderer implements it and the window shell hands it to the tree; without a renderer
// (tests, tools) the tree has none and a capture simply fails.

#include <string>

namespace kelvo {

class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    // The logical canvas of the last frame as a PNG at `path`. False when it could not be written.
    virtual bool save_canvas_png(const std::string& path) = 0;
};

}  // namespace kelvo
