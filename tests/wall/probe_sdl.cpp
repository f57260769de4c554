// A would-be game file that talks to SDL itself. It compiles (SDL's headers sit in the system
// folders), so only the wall check can catch it; the wall tests prove that it does.
#include <SDL2/SDL.h>

int probe_sdl_ticks() { return static_cast<int>(SDL_GetTicks()); }
