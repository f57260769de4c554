#pragma once
// EnemyRecords: the enemies' tuning records of the packaged data, each read once and kept for the
// run. The common enemies' folder is read when the game data is built, so a broken record is
// reported at start-up; a painting module's record is read the first time one of its enemies asks.
// A path with no record (or an unreadable one) is remembered as none.

#include <map>
#include <memory>
#include <string>

#include "game/records/enemy_data.h"

namespace kelvo {

class EnemyRecords {
public:
    // The common enemies' records, one file per kind named after it ("gotero.json").
    static constexpr const char* FOLDER = "game/enemies/data";

    // No records: every enemy runs on the defaults.
    EnemyRecords() = default;
    // Reads every record in FOLDER under `packaged_root`.
    explicit EnemyRecords(std::string packaged_root);

    // The packaged path of a common enemy's record: "game/enemies/data/<name>.json".
    static std::string path_of(const std::string& name);

    // The record at `packaged_path`, read on first use; null when none is there or it is unreadable.
    std::shared_ptr<const EnemyData> find(const std::string& packaged_path);
    // A common enemy's record by name ("gotero"); null when it is missing.
    std::shared_ptr<const EnemyData> common(const std::string& name) { return find(path_of(name)); }

private:
    std::string root_;
    bool has_root_ = false;
    std::map<std::string, std::shared_ptr<const EnemyData>, std::less<>> records_;
};

}  // namespace kelvo
