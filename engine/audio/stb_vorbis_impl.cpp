// The one compiled copy of stb_vorbis in the game. No other module may define it: stb_vorbis has no
// private-linkage option, so a second copy would clash at link time.

#include <stb_vorbis.h>
