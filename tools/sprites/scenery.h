#pragma once
// Full pictures by the same hand as the sprites: tile textures, backdrops, portraits,
// cinematic stills and room decor.
#include <string>

#include "tools/sprites/canvas.h"

namespace kelvo::paint {

// Paints the picture stored at `path` (a packaged path such as "assets/texturas/fauvo.png").
// False when no painting is known for that path.
bool paint_picture(const std::string& path, int w, int h, Canvas& out);

}  // namespace kelvo::paint
