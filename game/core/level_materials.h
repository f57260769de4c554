#pragma once
// LevelMaterials: the painted look the rooms share, made once per run and kept as long as the game
// data that owns it: the tile atlas texture, each painting's tile material and its fill materials
// per lift. A painting without a tile texture of its own shares the workshop's material.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo {

class CuadroRegistry;
class Node;
class Shader;
class ShaderMaterial;
class Texture;

class LevelMaterials {
public:
    // Where the paintings' tile textures are packaged, and the tile and fill shaders.
    static constexpr std::string_view TEXTURE_DIR = "assets/texturas";
    static constexpr std::string_view TILES_SHADER = "game/fx/shaders/painted_tiles.frag";
    static constexpr std::string_view FILL_SHADER = "game/fx/shaders/painted_fill.frag";
    // What a room's baked tiles are shown with.
    static constexpr std::string_view BAKED_TILES_SHADER = "game/fx/shaders/baked_tiles.frag";

    // Textures and shaders are read under `packaged_root`; `cuadros` (kept by pointer, may be
    // null) names each painting's tile texture.
    LevelMaterials(std::string packaged_root, const CuadroRegistry* cuadros);

    // The materials of `from`'s tree (its packaged game data), or null outside a game.
    static LevelMaterials* of(const Node* from);

    // The shared tile set's atlas as a texture (nearest filtering), made once.
    const std::shared_ptr<Texture>& atlas_texture();
    // The painting's tile material ("level_texture" and "level_texture_size" set); paintings without
    // a tile texture of their own share the workshop's.
    std::shared_ptr<ShaderMaterial> get_material(const std::string& level_id = "taller");
    // The fill material for a painting and lift, cached per painting and lift to two decimals.
    std::shared_ptr<ShaderMaterial> get_fill_material(const std::string& level_id = "taller", float lift = 0.0f);
    // A shader program by packaged path, read once and shared by every material made from it (each
    // program is compiled once however many sprites use it).
    const std::shared_ptr<Shader>& shader(const std::string& packaged_path);
    // The texture path and cache key chosen for a painting: its own texture, else the workshop's,
    // else the packaged fallback in the texture folder.
    std::string texture_for(const std::string& level_id, std::string* cache_key = nullptr) const;

private:
    std::shared_ptr<Texture> level_texture(const std::string& path);
    std::shared_ptr<ShaderMaterial> make_material(const std::string& shader_path, const std::string& texture_path);

    std::string root_;
    const CuadroRegistry* cuadros_;
    std::shared_ptr<Texture> atlas_;
    std::map<std::string, std::shared_ptr<ShaderMaterial>> tile_materials_;
    std::map<std::string, std::shared_ptr<ShaderMaterial>> fill_materials_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<Shader>> shaders_;
};

}  // namespace kelvo
