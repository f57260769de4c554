#pragma once
// Pigments: the registry of every pigment record in game/weapons/pigments under a packaged root,
// read once when it is made (the game's packaged data holds the one the game uses). Ids come in a
// fixed order: by the records' `order`, then by id. Two records with one id count once: the record
// whose file name sorts last answers.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/pigment_data.h"

namespace kelvo {

class Pigments {
public:
    // The pigment folder, relative to the packaged root.
    static constexpr const char* PIGMENTS_DIR = "game/weapons/pigments";
    // The suffix of a record file, compared in lower case.
    static constexpr const char* RECORD_SUFFIX = ".json";

    // No pigments at all (a tool or test that needs none).
    Pigments() = default;
    // Reads every record of PIGMENTS_DIR under `packaged_root`; bad records are logged and skipped.
    explicit Pigments(const std::string& packaged_root);

    // The ordered id list.
    const std::vector<std::string>& ids() const { return ordered_; }
    bool has(std::string_view id) const { return by_id_.count(id) > 0; }
    // The record of the id (shared, read-only), or null.
    std::shared_ptr<const PigmentData> get_data(std::string_view id) const;
    // The record when it is a PigmentDef; null for a plain PigmentData or an unknown id.
    std::shared_ptr<const PigmentDef> get_def(std::string_view id) const;
    // The record's display name, or the id itself when no record is known.
    std::string display_name(std::string_view id) const;

    // The full paths of the record files in `folder`, sorted by name, each once.
    static std::vector<std::string> discover_paths(const std::string& folder);

private:
    struct Entry {
        std::string path;
        std::shared_ptr<const PigmentData> data;
        int order = 100;
    };
    std::map<std::string, Entry, std::less<>> by_id_;
    std::vector<std::string> ordered_;
};

}  // namespace kelvo
