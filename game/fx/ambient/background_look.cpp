/*
 * Finds the look record that belongs to a level, and the level that a background texture belongs
 * to. Both directions build the same two candidate paths, a painting's record and a standalone
 * look record, from a lower-case id. for_level reads the candidates in turn until one yields a
 * look, whereas infer_level_id only checks that one exists. An id must pass is_record_name before
 * it becomes part of a path.
 */
#include "game/fx/ambient/background_look.h"

#include <cctype>

#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "game/records/cuadro_def.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Ids become folder and file names below the packaged root; anything that could climb out of it
// (a slash, a dot) names no record.
bool is_record_name(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            return false;
    return true;
}

std::string cuadro_record(const std::string& root, const std::string& id) {
    return files::join(files::join(files::join(root, CuadroRegistry::CUADROS_DIR), id), CuadroRegistry::RECORD_FILE);
}

std::string look_record(const std::string& root, const std::string& id) {
    return files::join(files::join(root, BackgroundLook::LOOKS_DIR), id + ".json");
}

bool has_record(const std::string& root, const std::string& id) {
    // The name check comes first and short-circuits, so no file is probed for a rejected id.
    return is_record_name(id) && (files::exists(cuadro_record(root, id)) || files::exists(look_record(root, id)));
}

}  // namespace

const BackgroundLayerSpec* BackgroundLook::get_layer(std::string_view id) const {
    for (const auto& layer : layers)
        if (layer && layer->id == id) return &*layer;
    return nullptr;
}

BackgroundLook BackgroundLook::for_level(const std::string& packaged_root, std::string_view level_id) {
    std::string id = lower(level_id);
    if (id.empty() || id == CuadroRegistry::INTRO_ALIAS) id = DEFAULT_LEVEL_ID;
    if (is_record_name(id)) {
        std::string cuadro = cuadro_record(packaged_root, id);
        if (files::exists(cuadro)) {
            if (std::optional<CuadroDef> def = CuadroDef::load(cuadro)) {
                // A painting without a usable look of its own does not end the search: control
                // falls through to the look record with the same id.
                if (auto look = from_value(def->background_look, cuadro + " background_look")) return std::move(*look);
            }
        }
        if (auto look = load(look_record(packaged_root, id))) return std::move(*look);
    }
    if (auto look = load(look_record(packaged_root, DEFAULT_LEVEL_ID))) return std::move(*look);
    return BackgroundLook{};
}

std::string BackgroundLook::infer_level_id(const std::string& packaged_root, std::string_view texture_path) {
    if (texture_path.empty()) return DEFAULT_LEVEL_ID;
    // For "art/Puerto/Fondo.png" the id "fondo" is tried first, then the folder's "puerto".
    // Lowering the case matters because is_record_name refuses capitals.
    std::string base = lower(files::stem(files::file_name(texture_path)));
    if (has_record(packaged_root, base)) return base;
    std::string parent = files::parent_dir(texture_path);
    if (!parent.empty()) {
        std::string folder = lower(files::file_name(parent));
        if (has_record(packaged_root, folder)) return folder;
    }
    return DEFAULT_LEVEL_ID;
}

std::string BackgroundLook::infer_level_id(const std::string& packaged_root, const Texture* texture) {
    if (!texture) return DEFAULT_LEVEL_ID;
    // Textures loaded from a file carry its path as their name; those made from pixels carry a
    // plain word without an extension, which is no path.
    const std::string& name = texture->name();
    // Stem and file name are equal exactly when there is no extension to strip.
    if (files::stem(name) == files::file_name(name)) return DEFAULT_LEVEL_ID;
    return infer_level_id(packaged_root, std::string_view(name));
}

}  // namespace kelvo
