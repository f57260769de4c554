/*
 * Reads one number from the sprite manifest, with a default to fall back on.
 */
#include "game/paint_kit/sprite_scale.h"

#include "game/core/sprite_lib.h"

namespace kelvo::paint_kit {

float manifest_scale(const SpriteLib& sprites, const std::string& key) {
    if (!sprites.has(key)) return DEFAULT_SPRITE_SCALE;
    const Value& scale = sprites.data()["sprites"][key]["scale"];
    // A scale of another type also gives the default.
    return scale.is_number() ? static_cast<float>(scale.as_real()) : DEFAULT_SPRITE_SCALE;
}

}  // namespace kelvo::paint_kit
