/*
 * Caches enemy records by packaged path, reading the common folder at construction and other paths
 * on demand.
 */
#include "game/records/enemy_records.h"

#include "engine/io/files.h"

namespace kelvo {

EnemyRecords::EnemyRecords(std::string packaged_root) : root_(std::move(packaged_root)), has_root_(true) {
    // Keys are rebuilt from FOLDER and the bare file name so that they equal what path_of gives
    // for later lookups.
    for (const std::string& file : files::list_files(files::join(root_, FOLDER), ".json"))
        find(files::join(FOLDER, files::file_name(file)));
}

std::string EnemyRecords::path_of(const std::string& name) { return files::join(FOLDER, name + ".json"); }

std::shared_ptr<const EnemyData> EnemyRecords::find(const std::string& packaged_path) {
    if (!has_root_ || packaged_path.empty()) return nullptr;
    auto it = records_.find(packaged_path);
    // A null result is stored as well, so a missing or broken record is tried, and logged, only
    // once.
    if (it == records_.end()) it = records_.emplace(packaged_path, EnemyData::load(files::join(root_, packaged_path))).first;
    return it->second;
}

}  // namespace kelvo
