#pragma once
// The game's music: one piece per painting, the boss fights, the title, the stage select, the
// level-clear jingle and the ending.

#include <vector>

#include "tools/audio/sequencer.h"

namespace kelvo::audio {

// Every piece, in a fixed order.
std::vector<Song> all_songs();

}  // namespace kelvo::audio
