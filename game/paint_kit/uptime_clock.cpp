/*
 * Tells the time from `source_` when set, else from the node's tree, else 0.
 */
#include "game/paint_kit/uptime_clock.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

double UptimeClock::seconds(const Node* from) const {
    if (source_) return source_();
    return from && from->tree() ? from->tree()->uptime_seconds() : 0.0;
}

int64_t UptimeClock::msec(const Node* from) const {
    // Floor rounds negative times down too: -0.0005 s gives -1, not 0.
    if (source_) return static_cast<int64_t>(std::floor(source_() * 1000.0));
    return from && from->tree() ? from->tree()->uptime_msec() : 0;
}

}  // namespace kelvo
