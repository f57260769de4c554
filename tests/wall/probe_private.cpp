// A would-be game file reaching for the renderer's private backend interface. With the game's
// include settings it must not compile at all.
#include "engine/render/backend.h"

int probe_private_backend() { return static_cast<int>(sizeof(kelvo::RenderBackend)); }
