#pragma once
// SpriteLib: every sprite of the game made by key ("goma/idle") from the packaged manifest
// "assets/sprites/sprites.json", so pivot, scale and filtering are decided in one place. The
// manifest is read when the library is made (the game's packaged data holds the one the game
// uses); each key's image is loaded on first use and kept as long as the library.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace kelvo {

class Node;
class Sprite2D;
class Texture;

class SpriteLib {
public:
    static constexpr const char* MANIFEST = "assets/sprites/sprites.json";

    // A library with no sprites.
    SpriteLib() = default;
    // Reads the manifest at `manifest` under `packaged_root`; a missing or malformed one logs one
    // line and leaves the library empty.
    explicit SpriteLib(std::string packaged_root, const std::string& manifest = MANIFEST);

    // The sprite library of `from`'s tree (its packaged game data), or an empty one.
    static const SpriteLib& of(const Node* from);

    // The parsed manifest (a map with "sprites"); an empty map when it is missing or malformed.
    const Value& data() const { return data_; }
    bool has(const std::string& key) const;
    // has(), for a prop that is about to show the key: a key the manifest lacks logs the
    // unknown-sprite line. An empty library stays quiet (its missing manifest was logged already).
    bool require(const std::string& key) const;
    std::vector<std::string> keys_with_prefix(const std::string& prefix) const;
    // The key's image, loaded once; null for a key that is not listed.
    std::shared_ptr<Texture> texture(const std::string& key) const;
    // A sprite set up from the key's entry. `sprite` is reused (image, pivot and scale replaced) when given.
    Sprite2D* make(const std::string& key, Sprite2D* sprite) const;
    std::unique_ptr<Sprite2D> make(const std::string& key) const;
    // "size" times "scale", in pixels; zero for a key that is not listed.
    Vec2 base_size(const std::string& key) const;

private:
    const Value& entry(const std::string& key) const { return data_["sprites"][key]; }

    std::string root_;
    Value data_ = Value::make_map();
    // Images are loaded lazily by const lookups.
    mutable std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace kelvo
