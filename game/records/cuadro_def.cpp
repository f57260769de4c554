/*
 * Turns the raw fields of a painting's record into the values its readers use: fallbacks for empty
 * texts, lookups by room or marker, and class ids resolved against the registry. Lookups walk the
 * record's lists in order, so the first match counts. A missing class is reported and does not
 * stop the caller; instantiate_boss_node and unregistered share one wording for it through
 * unregistered_line.
 */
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

// The fallbacks chain: with only id "fauvo" set, the boss id is "fauvo", the voice key
// "jefe_fauvo" and the subtitle key the same. Naming a voice key alone therefore moves the
// subtitle too.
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
    // Keeps the first appearance: boss marker "J", enemy keys "a" and "J", extras "a" and "b" give
    // J, a, b.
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
        // No return here: an unregistered scene is logged, then the boss class still gets its
        // turn.
        log_error("%s", unregistered_line({"escena del jefe", boss_scene}).c_str());
    }
    if (!boss_script_path.empty()) {
        if (classes.has_factory(boss_script_path)) return classes.create(boss_script_path);
        log_error("%s", unregistered_line({"clase del jefe", boss_script_path}).c_str());
    }
    return nullptr;
}

std::vector<CuadroDef::Unregistered> CuadroDef::unregistered(const ClassRegistry& classes) const {
    std::vector<Unregistered> out;
    if (!room_builder_script.empty()) {
        // The builder is run through its hook, never created, so the hook is what must exist, not
        // a factory.
        if (!classes.has_hook(room_builder_script, ROOM_BUILDER_HOOK))
            out.push_back({"constructor de salas", room_builder_script});
    }
    if (!boss_scene.empty() && !classes.has_factory(boss_scene)) out.push_back({"escena del jefe", boss_scene});
    // Checked even when the boss scene is registered, although the class would then not be used.
    if (!boss_script_path.empty() && !classes.has_factory(boss_script_path)) out.push_back({"clase del jefe", boss_script_path});
    for (const auto& [marker, spec] : enemy_set) {
        // Scene and script are checked separately, so one marker can add two entries.
        for (const std::string* id : {&spec.scene, &spec.script})
            if (!id->empty() && !classes.has_factory(*id)) out.push_back({"enemigo «" + marker + "»", *id});
    }
    return out;
}

std::string CuadroDef::unregistered_line(const Unregistered& name) const {
    return where() + ": " + name.what + " «" + name.id + "» no está registrado; se construye sin él.";
}

void CuadroDef::log_missing_room_builder() const {
    log_error("%s", unregistered_line({"constructor de salas", room_builder_script}).c_str());
}

}  // namespace kelvo
