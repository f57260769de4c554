/*
 * Reads the setting at each call; without Settings, motion stays full.
 */
#include "game/core/a11y.h"

#include "game/core/settings.h"

namespace kelvo {

bool A11y::reduce_motion(const Node* from) {
    const Settings* s = Settings::of(from);
    return s && s->reduce_motion;
}

}  // namespace kelvo
