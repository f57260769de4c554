#pragma once
// SpriteLib: every sprite of the game made by key ("goma/idle") from the packaged manifest
// "assets/sprites/sprites.json", so pivot, scale and filtering are decided in one place. The
// manifest is read once, on first use, and kept for the run.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace kelvo {

class Sprite2D;
class Texture;

struct SpriteLib {
    static constexpr const char* MANIFEST = "assets/sprites/sprites.json";

    // The parsed manifest (a map with "sprites"); an empty map when it is missing or malformed.
    static const Value& data();
    static bool has(const std::string& key);
    static std::vector<std::string> keys_with_prefix(const std::string& prefix);
    // The key's image, loaded once; null for a key that is not listed.
    static std::shared_ptr<Texture> texture(const std::string& key);
    // A sprite set up from the key's entry. `sprite` is reused (image, pivot and scale replaced) when given.
    static Sprite2D* make(const std::string& key, Sprite2D* sprite);
    static std::unique_ptr<Sprite2D> make(const std::string& key);
    // "size" times "scale", in pixels; zero for a key that is not listed.
    static Vec2 base_size(const std::string& key);

    // Reads the manifest again from `relative_path` under the packaged root (tests use fixtures).
    static void reload(const std::string& relative_path = MANIFEST);
};

}  // namespace kelvo
