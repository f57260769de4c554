#pragma once
// Pigments: the static registry of every pigment record in game/weapons/pigments, found by listing
// that folder once on the first lookup. Ids come in a fixed order: by the records' `order`, then by
// id. Two records with one id count once: the record whose file name sorts last answers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/weapons/pigment_data.h"

namespace kelvo {

class Pigments {
public:
    // The pigment folder, relative to the packaged root.
    static constexpr const char* PIGMENTS_DIR = "game/weapons/pigments";
    // The suffix of a record file, compared in lower case.
    static constexpr const char* RECORD_SUFFIX = ".json";

    // A copy of the ordered id list.
    static std::vector<std::string> ids();
    static bool has(std::string_view id);
    // The record of the id (shared, read-only), or null.
    static std::shared_ptr<const PigmentData> get_data(std::string_view id);
    // The record when it is a PigmentDef; null for a plain PigmentData or an unknown id.
    static std::shared_ptr<const PigmentDef> get_def(std::string_view id);
    // The record's display name, or the id itself when no record is known.
    static std::string display_name(std::string_view id);
    // Forgets the scan; the next lookup lists the folder again.
    static void clear_cache();

    // The full paths of the record files in `folder`, sorted by name, each once.
    static std::vector<std::string> discover_paths(const std::string& folder);
    // The entry name as it was written. Our packaging copies records under their own names, so there
    // is no suffix to strip today; this is the one place to teach if a packaging ever adds one.
    static std::string normalize_entry_name(std::string_view entry) { return std::string(entry); }
};

}  // namespace kelvo
