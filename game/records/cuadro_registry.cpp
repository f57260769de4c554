/*
 * Scans the painting folders once, in the constructor, into a map keyed by id, and answers later
 * queries from that map. Listings start from every_def(), which copies the shared pointers in id
 * order, then filter them and re-sort where a menu needs another order. Lookups through get_def()
 * resolve the intro alias first. None of the query methods changes the map, so what a listing
 * returns depends only on the scan and its arguments, while tile_texture_for also asks the disk on
 * each call. The shared stain rules are held by plain pointer, so they must outlive the registry.
 */
#include "game/records/cuadro_registry.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "game/records/mancha_rules.h"

namespace kelvo {

namespace {

// The view returned refers either to a static constant or to the caller's own characters, so it
// must not be kept longer than the text behind `id`.
std::string_view resolve_alias(std::string_view id) {
    return id == CuadroRegistry::INTRO_ALIAS ? std::string_view(CuadroRegistry::INTRO_ID) : id;
}

// Explicit debug orders and ranks derived from the selector order share one scale: a debug_order
// of 5 comes before a selector_order of 1, which ranks 101. Equal ranks fall back to the id.
void sort_by_debug_rank(std::vector<CuadroRegistry::DefPtr>& defs) {
    std::stable_sort(defs.begin(), defs.end(), [](const auto& a, const auto& b) {
        int ra = CuadroRegistry::debug_rank(*a), rb = CuadroRegistry::debug_rank(*b);
        return ra != rb ? ra < rb : a->id < b->id;
    });
}

}  // namespace

CuadroRegistry::CuadroRegistry(const std::string& packaged_root, const ManchaRules* shared_rules)
    : root_(packaged_root), shared_rules_(shared_rules) {
    const std::string folder_root = files::join(packaged_root, CUADROS_DIR);
    for (const std::string& folder : files::list_dirs(folder_root)) {
        // A folder whose name begins with "_" is a template to copy (_ejemplo), never a painting.
        if (folder.starts_with(TEMPLATE_PREFIX)) continue;
        std::string path = files::join(files::join(folder_root, folder), RECORD_FILE);
        // A folder without a record holds code only (a painting whose record comes later, say).
        if (!files::exists(path)) continue;
        std::optional<CuadroDef> def = CuadroDef::load(path);
        if (!def) continue;  // the loader logged why
        // Must happen before the table lookup, so that the duplicate check, the map key and the
        // record's own id all agree.
        if (def->id.empty()) def->id = folder;
        auto it = table_.find(def->id);
        if (it != table_.end()) {
            log_warning("CuadroRegistry: «%s» repite el id «%s» de «%s»; vale el último.", path.c_str(), def->id.c_str(),
                        it->second.path.c_str());
        }
        // The id is copied out first because the next line moves the record away, which may leave
        // def->id empty. The assignment there replaces both path and record of an earlier entry
        // with the same id.
        std::string id = def->id;
        table_[id] = Entry{path, std::make_shared<const CuadroDef>(std::move(*def))};
    }
}

std::vector<CuadroRegistry::DefPtr> CuadroRegistry::every_def() const {
    std::vector<DefPtr> out;
    for (const auto& [id, entry] : table_) out.push_back(entry.def);
    return out;
}

// The map's transparent comparator lets the view be searched for directly, without building a
// string. An unknown id gives null.
CuadroRegistry::DefPtr CuadroRegistry::get_def(std::string_view id) const {
    auto it = table_.find(resolve_alias(id));
    return it == table_.end() ? nullptr : it->second.def;
}

bool CuadroRegistry::has(std::string_view id) const { return get_def(id) != nullptr; }

std::vector<CuadroRegistry::DefPtr> CuadroRegistry::all_defs(bool include_hidden) const {
    std::vector<DefPtr> out;
    for (const DefPtr& def : every_def()) {
        if (include_hidden || !def->hidden) out.push_back(def);
    }
    return out;
}

std::vector<CuadroRegistry::DefPtr> CuadroRegistry::selector_defs() const {
    std::vector<DefPtr> out;
    for (const DefPtr& def : every_def()) {
        if (!def->hidden && !def->is_intro && def->selector_order > 0) out.push_back(def);
    }
    // Two paintings may share a selector_order: ids a, b, c with orders 2, 1, 2 come out as b, a,
    // c.
    std::stable_sort(out.begin(), out.end(), [](const DefPtr& a, const DefPtr& b) {
        return a->selector_order != b->selector_order ? a->selector_order < b->selector_order : a->id < b->id;
    });
    return out;
}

std::vector<CuadroRegistry::DefPtr> CuadroRegistry::debug_menu_defs() const {
    std::vector<DefPtr> out;
    for (const DefPtr& def : every_def()) {
        if (!def->hidden && def->is_playable() && !def->scene_path.empty()) out.push_back(def);
    }
    sort_by_debug_rank(out);
    return out;
}

std::vector<std::string> CuadroRegistry::textured_level_ids() const {
    std::vector<DefPtr> defs;
    for (const DefPtr& def : every_def()) {
        if (!def->hidden && !def->tile_texture_path.empty()) defs.push_back(def);
    }
    // Sorting is done on the records, since the rank needs their fields; the ids are taken out
    // afterwards in that order.
    sort_by_debug_rank(defs);
    std::vector<std::string> out;
    out.reserve(defs.size());
    for (const DefPtr& def : defs) out.push_back(def->id);
    return out;
}

// The existence check uses the path joined to root_, but the path returned is the record's own,
// still relative to the packaged root.
std::string CuadroRegistry::tile_texture_for(std::string_view id) const {
    DefPtr def = get_def(id);
    if (!def || def->tile_texture_path.empty()) return {};
    return files::exists(files::join(root_, def->tile_texture_path)) ? def->tile_texture_path : std::string();
}

// A match on the boss id has no priority over a match on the painting's id: whichever record comes
// first in id order wins. The intro alias is not resolved here.
CuadroRegistry::DefPtr CuadroRegistry::find_by_boss_id(std::string_view boss_id) const {
    for (const DefPtr& def : every_def()) {
        if (def->effective_boss_id() == boss_id || def->id == boss_id) return def;
    }
    return nullptr;
}

CuadroRegistry::DefPtr CuadroRegistry::find_boss_def_by_marker(std::string_view marker, const CuadroDef* active) const {
    if (active && active->boss_marker == marker && active->has_boss()) {
        // Hand back the registry's shared copy when the active record is one; else a copy of it.
        DefPtr registered = get_def(active->id);
        // Compares addresses, not ids: an active record that merely shares its id with a
        // registered one is copied, so the caller gets the active values. The copy also gives the
        // result its own ownership, independent of the raw pointer passed in.
        return registered.get() == active ? registered : std::make_shared<const CuadroDef>(*active);
    }
    for (const DefPtr& def : every_def()) {
        if (def->boss_marker == marker && def->has_boss()) return def;
    }
    return nullptr;
}

EnemyEntry CuadroRegistry::find_enemy_spec(std::string_view marker, const CuadroDef* active, const CuadroDef** owner) const {
    // Cleared first so that the path where nothing is found leaves null rather than the caller's
    // old value.
    if (owner) *owner = nullptr;
    auto found = [owner](const CuadroDef& def, const EnemyEntry& spec) {
        if (owner) *owner = &def;
        return spec;
    };
    if (active) {
        if (const EnemyEntry* spec = active->enemy_spec(marker)) return found(*active, *spec);
    }
    // The vector is temporary, but table_ also holds these records, so a pointer stored in `owner`
    // stays valid while the registry lives. When the active record matched above, its lifetime is
    // the caller's concern.
    for (const DefPtr& def : every_def()) {
        if (const EnemyEntry* spec = def->enemy_spec(marker)) return found(*def, *spec);
    }
    return EnemyEntry{};
}

std::vector<std::string> CuadroRegistry::registered_markers() const {
    std::vector<std::string> out;
    for (const DefPtr& def : every_def()) {
        for (const std::string& m : def->declared_markers()) {
            // Keeps the order of first appearance instead of sorting: paintings declaring G, M and
            // then M, R give G, M, R.
            if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
        }
    }
    return out;
}

std::vector<std::string> CuadroRegistry::boss_markers() const {
    std::vector<std::string> out;
    for (const DefPtr& def : every_def()) {
        // Only the marker text is tested here, whereas find_boss_def_by_marker also requires
        // has_boss().
        const std::string& m = def->boss_marker;
        if (!m.empty() && std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
}

ManchaInfo CuadroRegistry::resolve_mancha(std::string_view id, const std::vector<std::string>& visit_order) const {
    // Resolved once up front, because the stain rules are given this name too and must see the
    // real id, not the alias.
    std::string_view painting = resolve_alias(id);
    DefPtr def = get_def(painting);
    if (def && !def->mancha_profile.empty()) {
        std::vector<std::string> cleared = ManchaRules::cleared_before(painting, visit_order);
        // With a profile present and nothing cleared before, the default state is returned at once
        // and the shared rules are not consulted.
        if (cleared.empty()) return ManchaInfo{};
        // The first matching rule wins, so the order of the profile matters. When none matches,
        // control falls through to the shared rules.
        for (const ManchaRule& rule : def->mancha_profile) {
            if (rule.matches(painting, cleared)) return rule.info();
        }
    }
    return shared_rules_ ? shared_rules_->resolve(painting, visit_order) : ManchaInfo{};
}

// The intro flag outranks both order fields. Otherwise a debug_order of 7 gives 7, and a record
// without one and with selector_order 3 gives 103.
int CuadroRegistry::debug_rank(const CuadroDef& def) {
    if (def.is_intro) return INTRO_DEBUG_RANK;
    if (def.debug_order > 0) return def.debug_order;
    return 100 + def.selector_order;
}

std::vector<std::string> CuadroRegistry::collect_resource_names(const std::vector<std::string>& entries,
                                                                std::string_view extension) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The unsigned char parameter is needed because std::tolower is undefined for negative
        // values, which bytes outside ASCII can be where char is signed.
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    std::string ext = lower(extension);
    std::vector<std::string> out;
    for (const std::string& entry : entries) {
        const std::string& name = entry;
        // The length test must come first: for a name shorter than the extension the subtraction
        // would wrap round and substr would throw. With ".png", the three-letter name "a.b" is
        // dropped here.
        if (name.size() < ext.size() || lower(std::string_view(name).substr(name.size() - ext.size())) != ext) continue;
        // Only the extension ignores case. "A.PNG" and "a.png" are different names and both stay,
        // with the capital first after the byte-wise sort.
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kelvo
