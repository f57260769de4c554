#pragma once
// What the window shell calls to draw a frame. Lives below engine/app so the render module can
// implement it without depending on the shell.

#include <functional>

#include "engine/core/screen.h"

namespace kelvo {

class SceneTree;

// Draws the tree each frame; engine/render installs one. Without it the window shows a cleared colour.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void render_frame(SceneTree& tree, const Viewport& viewport) = 0;
    // As above, calling `before_window` once before anything is drawn to the window, once every
    // pass drawn off screen is handed to GL (the shell shows the last frame there).
    virtual void render_frame(SceneTree& tree, const Viewport& viewport, const std::function<void()>& before_window) {
        before_window();
        render_frame(tree, viewport);
    }
};

}  // namespace kelvo
