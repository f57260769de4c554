#pragma once
// The scale the sprite manifest gives a key, for the painting enemies that size their sprite
// themselves (squashing, swelling, mirroring).

#include <string>

namespace kelvo {

class SpriteLib;

namespace paint_kit {

// The art of the painting modules is drawn at three times the screen's size.
inline constexpr float DEFAULT_SPRITE_SCALE = 0.3333f;

// The "scale" of `key`'s manifest entry, or DEFAULT_SPRITE_SCALE when the key is absent or gives none.
float manifest_scale(const SpriteLib& sprites, const std::string& key);

}  // namespace paint_kit
}  // namespace kelvo
