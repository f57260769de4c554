/*
 * Goes from node to tree to frame capture, giving up at the first null, and prints the path only
 * after the PNG has been saved.
 */
#include "game/devtools/dev_shot.h"

#include <cstdio>

#include "engine/scene/frame_capture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

bool save_dev_shot(const Node* from, const std::string& path) {
    SceneTree* tree = from ? from->tree() : nullptr;
    FrameCapture* capture = tree ? tree->frame_capture() : nullptr;
    if (!capture || !capture->save_canvas_png(path)) return false;
    std::printf("shot saved: %s\n", path.c_str());
    return true;
}

}  // namespace kelvo
