#pragma once
// The logical screen every frame is laid out on, and where it lands in the window. Rendering,
// widgets and input work in logical pixels; only the window shell knows the real pixel size.

namespace kelvo {

inline constexpr int LOGICAL_WIDTH = 640;
inline constexpr int LOGICAL_HEIGHT = 360;

// Where the logical screen lands in the window, in window pixels.
struct Viewport {
    int x = 0, y = 0, width = LOGICAL_WIDTH, height = LOGICAL_HEIGHT;
    int window_width = LOGICAL_WIDTH, window_height = LOGICAL_HEIGHT;
    float scale = 1.0f;  // window pixels per logical pixel
};

}  // namespace kelvo
