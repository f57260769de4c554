/*
 * Builds the registry in its constructor and only reads it afterwards. The record paths are found
 * and sorted, each file is loaded and stored by id, and the id list is then made from what the map
 * holds. Accessors share the stored records instead of copying them, so a record handed out stays
 * alive even after the registry is gone.
 */
#include "game/records/pigments.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace kelvo {

namespace {

bool ends_with_lower(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    std::string tail(name.substr(name.size() - suffix.size()));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suffix;
}

}  // namespace

Pigments::Pigments(const std::string& packaged_root) {
    for (const std::string& path : discover_paths(files::join(packaged_root, PIGMENTS_DIR))) {
        std::shared_ptr<PigmentData> data = PigmentData::load(path);
        if (!data) continue;
        // A plain PigmentData has no order and takes 100, the default of a PigmentDef.
        int order = 100;
        if (const auto* def = dynamic_cast<const PigmentDef*>(data.get())) order = def->order;
        auto it = by_id_.find(data->id);
        if (it != by_id_.end()) {
            log_warning("Pigments: «%s» repite el id «%s» de «%s»; vale el último.", path.c_str(), data->id.c_str(),
                        it->second.path.c_str());
        }
        // The id is copied before data is moved from: the right side of the assignment below runs
        // first, so data->id could no longer be read for the key.
        std::string id = data->id;
        by_id_[id] = Entry{path, std::move(data), order};
    }
    // One entry per id: a repeated id keeps the place of the record that answers for it.
    std::vector<std::pair<int, std::string>> pairs;
    for (const auto& [id, entry] : by_id_) pairs.emplace_back(entry.order, id);
    // Pairs compare by order, then id: (100, a), (10, c), (10, b) become b, c, a.
    std::sort(pairs.begin(), pairs.end());
    for (auto& p : pairs) ordered_.push_back(std::move(p.second));
}

std::shared_ptr<const PigmentData> Pigments::get_data(std::string_view id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second.data;
}

std::shared_ptr<const PigmentDef> Pigments::get_def(std::string_view id) const {
    return std::dynamic_pointer_cast<const PigmentDef>(get_data(id));
}

std::string Pigments::display_name(std::string_view id) const {
    auto data = get_data(id);
    return data ? data->display_name : std::string(id);
}

std::vector<std::string> Pigments::discover_paths(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& entry : files::list_files(folder)) {
        if (!ends_with_lower(entry, RECORD_SUFFIX)) continue;
        if (std::find(names.begin(), names.end(), entry) != names.end()) continue;
        names.push_back(entry);
    }
    // This order decides which record wins a repeated id in the constructor, so it must not depend
    // on how the folder is listed.
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    for (const std::string& name : names) {
        std::string path = files::join(folder, name);
        if (files::exists(path)) out.push_back(std::move(path));
    }
    return out;
}

}  // namespace kelvo
