/*
 * Makes the textures, shaders and materials on first request and hands the same shared objects out
 * afterwards. A material request first resolves the painting to a texture path and a cache key,
 * and only on a miss builds a material from the cached shader and texture. Nothing is dropped from
 * the caches here, so each entry lives at least as long as this object.
 */
#include "game/core/level_materials.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/hash.h"
#include "engine/io/files.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/core/canvas_texture.h"
#include "game/core/game_data.h"
#include "game/core/tile_set.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

// The registry is not owned and is read on later calls, so it must outlive this object.
LevelMaterials::LevelMaterials(std::string packaged_root, const CuadroRegistry* cuadros)
    : root_(std::move(packaged_root)), cuadros_(cuadros) {}

LevelMaterials* LevelMaterials::of(const Node* from) {
    GameData* game = GameData::of(from);
    return game ? &game->materials() : nullptr;
}

const std::shared_ptr<Texture>& LevelMaterials::atlas_texture() {
    if (!atlas_) {
        const TileSet& set = TileSet::shared();
        Image img(TileSet::ATLAS_W, TileSet::ATLAS_H);
        // std::copy checks no bounds: the tile set's bytes must fit an image of ATLAS_W by
        // ATLAS_H.
        std::copy(set.atlas_rgba.begin(), set.atlas_rgba.end(), img.data());
        TextureOptions opts;
        opts.filter = TextureFilter::Nearest;
        atlas_ = Texture::from_image(img, opts, "tile_atlas");
    }
    return atlas_;
}

std::string LevelMaterials::texture_for(const std::string& level_id, std::string* cache_key) const {
    std::string own = cuadros_ ? cuadros_->tile_texture_for(level_id) : std::string{};
    if (!own.empty()) {
        if (cache_key) *cache_key = level_id;
        return own;
    }
    // The key is "taller" even when the packaged fallback is used, so every painting without its
    // own texture lands on one cache entry.
    if (cache_key) *cache_key = "taller";
    // For "taller" itself the lookup above has already come back empty, so it is not repeated.
    std::string workshop = level_id == "taller" || !cuadros_ ? std::string{} : cuadros_->tile_texture_for("taller");
    if (!workshop.empty()) return workshop;
    return std::string(TEXTURE_DIR) + "/taller.png";
}

// The painting's texture, repeating across the level. A texture file that is not packaged yet is
// replaced by a canvas painted in code, so rooms never show the missing-texture checker.
std::shared_ptr<Texture> LevelMaterials::level_texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    TextureOptions opts;
    opts.filter = TextureFilter::Nearest;
    opts.repeat = true;
    const std::string full = files::join(root_, path);
    // The canvas gets its seed from the path. It is cached like a loaded texture, so a file that
    // appears later is not picked up by this object.
    std::shared_ptr<Texture> tex =
        files::exists(full) ? Texture::load(full, opts) : Texture::from_image(paint_canvas_texture(hash32(path)), opts, path);
    textures_.emplace(path, tex);
    return tex;
}

const std::shared_ptr<Shader>& LevelMaterials::shader(const std::string& packaged_path) {
    auto it = shaders_.find(packaged_path);
    if (it == shaders_.end()) it = shaders_.emplace(packaged_path, Shader::load(packaged_path)).first;
    // Inserting into a std::map does not move its other entries, so references returned earlier
    // stay valid.
    return it->second;
}

std::shared_ptr<ShaderMaterial> LevelMaterials::make_material(const std::string& shader_path, const std::string& texture_path) {
    // Each call makes a new material; sharing comes from the caches of the two getters below.
    auto m = std::make_shared<ShaderMaterial>(shader(shader_path));
    // The look's defaults; a painting's room builder may change any of them for all its rooms.
    m->set_param("body_brightness", 1.0f);
    m->set_param("lit_color", Color{0.0f, 0.0f, 0.0f, 0.0f});
    m->set_param("lit_strength", 1.0f);
    m->set_param("shade_strength", 1.0f);
    m->set_param("variation_strength", 0.06f);
    m->set_param("blotch_strength", 0.08f);
    m->set_param("grain_strength", 0.035f);
    std::shared_ptr<Texture> tex = level_texture(texture_path);
    // The size must be read before the next line moves `tex` away.
    m->set_param("level_texture_size", tex->size());
    m->set_param("level_texture", std::move(tex));
    return m;
}

// Callers with the same key receive the same object, so a parameter changed through one shows for
// all of them.
std::shared_ptr<ShaderMaterial> LevelMaterials::get_material(const std::string& level_id) {
    std::string key;
    std::string texture = texture_for(level_id, &key);
    auto it = tile_materials_.find(key);
    if (it != tile_materials_.end()) return it->second;
    return tile_materials_.emplace(key, make_material(std::string(TILES_SHADER), texture)).first->second;
}

std::shared_ptr<ShaderMaterial> LevelMaterials::get_fill_material(const std::string& level_id, float lift) {
    std::string key;
    std::string texture = texture_for(level_id, &key);
    char lift_key[32];
    // A lift of 0.25 for the workshop gives "taller|0.25". Lifts of 0.249 and 0.251 round to that
    // same key, and the material keeps the exact lift of whichever was asked for first.
    std::snprintf(lift_key, sizeof lift_key, "|%.2f", lift);
    key += lift_key;
    auto it = fill_materials_.find(key);
    if (it != fill_materials_.end()) return it->second;
    auto m = make_material(std::string(FILL_SHADER), texture);
    m->set_param("lift", lift);
    return fill_materials_.emplace(key, m).first->second;
}

}  // namespace kelvo
