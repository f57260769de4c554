#include "game/records/cuadro_def.h"

#include <algorithm>

#include "game/records/id_words.h"

namespace kelvo {

std::string CuadroDef::effective_short_label() const { return short_label.empty() ? words_from_id(id) : short_label; }

std::string CuadroDef::effective_portrait_path() const {
    return portrait_path.empty() ? "assets/retratos/" + id + ".png" : portrait_path;
}

std::string CuadroDef::effective_voice_key() const {
    return intro_voice_key.empty() ? "jefe_" + effective_boss_id() : intro_voice_key;
}

std::string CuadroDef::effective_subtitle_key() const {
    return intro_subtitle_key.empty() ? effective_voice_key() : intro_subtitle_key;
}

std::string CuadroDef::effective_decor_dir() const {
    return decor_png_dir.empty() ? "assets/sprites/decor/" + id : decor_png_dir;
}

BocetoSpec CuadroDef::boceto_spec_for_room(std::string_view room_base_name) const {
    for (const auto& [room, spec] : boceto_slots) {
        if (room == room_base_name) return spec;
    }
    return BocetoSpec{};
}

std::vector<std::string> CuadroDef::declared_markers() const {
    std::vector<std::string> out;
    auto add = [&out](const std::string& m) {
        if (!m.empty() && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    };
    add(boss_marker);
    for (const auto& entry : enemy_set) add(entry.first);
    for (const std::string& m : extra_markers) add(m);
    return out;
}

const EnemyEntry* CuadroDef::enemy_spec(std::string_view marker) const {
    for (const auto& [key, spec] : enemy_set) {
        if (key == marker) return &spec;
    }
    return nullptr;
}

std::unique_ptr<Node> CuadroDef::instantiate_boss_node(const ClassRegistry& classes) const {
    if (!boss_scene.empty()) {
        if (classes.has_factory(boss_scene)) return classes.create(boss_scene);
        log_error("CuadroDef «%s»: no existe la escena del jefe «%s».", id.c_str(), boss_scene.c_str());
    }
    if (!boss_script_path.empty()) {
        if (classes.has_factory(boss_script_path)) return classes.create(boss_script_path);
        log_error("CuadroDef «%s»: no existe la clase del jefe «%s».", id.c_str(), boss_script_path.c_str());
    }
    return nullptr;
}

void CuadroDef::log_missing_room_builder() const {
    log_error("CuadroDef «%s»: no existe el constructor de salas «%s» (con %s); la sala se construye sin él.", id.c_str(),
              room_builder_script.c_str(), ROOM_BUILDER_HOOK);
}

}  // namespace kelvo
