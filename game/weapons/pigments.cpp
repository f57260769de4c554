/*
 * Keeps pigment records in one process-wide state, filled on demand. Lookups go through scanned(),
 * which runs scan() if the flag is down; scan lists the folder, loads each file, and builds both
 * the map by id and the ordered id list. clear_cache empties all three together, so they never
 * disagree.
 */
#include "game/weapons/pigments.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace kelvo {

namespace {

struct Entry {
    std::string path;
    std::shared_ptr<const PigmentData> data;
    // Used for records that are not a PigmentDef, which carry no order of their own.
    int order = 100;
};

struct State {
    bool scanned = false;
    // The transparent comparator lets find and count take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> by_id;
    std::vector<std::string> ordered;
};

State& state() {
    static State s;
    return s;
}

// Only the name's tail is lowered, so the suffix must already be in lower case: "Azul.JSON"
// matches ".json".
bool ends_with_lower(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    std::string tail(name.substr(name.size() - suffix.size()));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suffix;
}

void scan() {
    State& s = state();
    // The flag goes up first, so a lookup made while loading a record cannot start a second scan.
    s.scanned = true;
    s.by_id.clear();
    s.ordered.clear();
    for (const std::string& path : Pigments::discover_paths(paths::packaged(Pigments::PIGMENTS_DIR))) {
        std::shared_ptr<PigmentData> data = PigmentData::load(path);
        // A record that fails to load is skipped and the rest still count.
        if (!data) continue;
        int order = 100;
        if (const auto* def = dynamic_cast<const PigmentDef*>(data.get())) order = def->order;
        auto it = s.by_id.find(data->id);
        if (it != s.by_id.end()) {
            log_warning("Pigments: «%s» repite el id «%s» de «%s»; vale el último.", path.c_str(), data->id.c_str(),
                        it->second.path.c_str());
        }
        // Copied out first, because data is moved into the entry on the next line.
        std::string id = data->id;
        s.by_id[id] = Entry{path, std::move(data), order};
    }
    // One entry per id: a repeated id keeps the place of the record that answers for it.
    std::vector<std::pair<int, std::string>> pairs;
    for (const auto& [id, entry] : s.by_id) pairs.emplace_back(entry.order, id);
    // Pairs sort by order, then id: (100, b), (50, z), (100, a) gives z, a, b.
    std::sort(pairs.begin(), pairs.end());
    for (auto& p : pairs) s.ordered.push_back(std::move(p.second));
}

State& scanned() {
    State& s = state();
    if (!s.scanned) scan();
    return s;
}

}  // namespace

std::vector<std::string> Pigments::ids() { return scanned().ordered; }

bool Pigments::has(std::string_view id) { return scanned().by_id.count(id) > 0; }

// The caller shares ownership, so a record it holds outlives clear_cache.
std::shared_ptr<const PigmentData> Pigments::get_data(std::string_view id) {
    State& s = scanned();
    auto it = s.by_id.find(id);
    return it == s.by_id.end() ? nullptr : it->second.data;
}

std::shared_ptr<const PigmentDef> Pigments::get_def(std::string_view id) {
    return std::dynamic_pointer_cast<const PigmentDef>(get_data(id));
}

// A known record's name is returned as it is, even when empty; only an unknown id falls back to
// itself.
std::string Pigments::display_name(std::string_view id) {
    auto data = get_data(id);
    return data ? data->display_name : std::string(id);
}

void Pigments::clear_cache() {
    State& s = state();
    s.scanned = false;
    s.by_id.clear();
    s.ordered.clear();
}

std::vector<std::string> Pigments::discover_paths(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& entry : files::list_files(folder)) {
        std::string name = normalize_entry_name(entry);
        if (!ends_with_lower(name, RECORD_SUFFIX)) continue;
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
    }
    // Sorting makes the result independent of the listing order, and scan relies on it to decide
    // which repeated id wins. It compares bytes, so "Z.json" comes before "a.json".
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    for (const std::string& name : names) {
        std::string path = files::join(folder, name);
        if (files::exists(path)) out.push_back(std::move(path));
    }
    return out;
}

}  // namespace kelvo
