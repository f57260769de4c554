// The part of SpriteLib that makes textures and sprite nodes.

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/sprite2d.h"
#include "engine/render/texture.h"
#include "game/core/sprite_lib.h"

namespace kelvo {

std::shared_ptr<Texture> SpriteLib::texture(const std::string& key) const {
    const Value& e = entry(key);
    if (!e.is_map()) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    // Painted images stay smooth when shown smaller than drawn.
    TextureOptions options;
    options.filter = TextureFilter::Linear;
    options.mipmaps = true;
    auto tex = Texture::load(files::join(root_, e["path"].as_text()), options);
    textures_[key] = tex;
    return tex;
}

Sprite2D* SpriteLib::make(const std::string& key, Sprite2D* sprite) const {
    const Value& e = entry(key);
    if (!e.is_map()) {
        log_error("SpriteLib: unknown sprite '%s'", key.c_str());
        return sprite;
    }
    if (!sprite) return nullptr;
    sprite->set_texture(texture(key));
    // Drawn from the top-left corner, shifted so the pivot lands on the node's position.
    sprite->set_centered(false);
    Vec2 pivot{static_cast<float>(e["pivot"].at(0).as_real()), static_cast<float>(e["pivot"].at(1).as_real())};
    sprite->set_offset(-pivot);
    float scale = static_cast<float>(e["scale"].as_real(1.0));
    sprite->set_scale({scale, scale});
    return sprite;
}

std::unique_ptr<Sprite2D> SpriteLib::make(const std::string& key) const {
    auto sprite = std::make_unique<Sprite2D>(key.substr(key.find('/') + 1));
    make(key, sprite.get());
    return sprite;
}

}  // namespace kelvo
