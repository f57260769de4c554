#pragma once
// BossRecords: the bosses' tuning records of the packaged data, each read once and kept for the run,
// so a boss room rebuilt after a death takes the same record and a broken one is reported once. The
// records that the paintings register (add) are read when the game data is built, at start-up; one
// that no registration names is read the first time its boss asks. A path with no usable record is
// remembered with the kind's defaults.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/records/boss_data.h"

namespace kelvo {

class BossRecords {
public:
    // The registry hook under which a painting names a boss record it packages: the id is the
    // record's packaged path, the hook reads a file of that kind.
    static constexpr const char* HOOK = "boss_record";
    using Loader = std::shared_ptr<const BossData>(const std::string& file);

    // No records: every boss runs on its kind's defaults.
    BossRecords() = default;
    explicit BossRecords(std::string packaged_root) : root_(std::move(packaged_root)), has_root_(true) {}

    // Names kind D's record at `packaged_path` (relative to the packaged root) for the start-up reading.
    template <class D>
    static void add(ClassRegistry& classes, const std::string& packaged_path) {
        classes.add_hook<Loader>(packaged_path, HOOK, [](const std::string& file) -> std::shared_ptr<const BossData> {
            return load_boss_record<D>(file);
        });
    }

    // Reads every record `classes` names.
    void read_registered(const ClassRegistry& classes);

    // The record at `packaged_path` as a D; D's defaults when there is none to read, or when the path
    // holds a record of another kind.
    template <class D>
    std::shared_ptr<const D> find(const std::string& packaged_path) {
        auto it = records_.find(packaged_path);
        if (it == records_.end()) {
            std::shared_ptr<const BossData> read =
                has_root_ ? load_boss_record<D>(files::join(root_, packaged_path)) : std::make_shared<const D>();
            it = records_.emplace(packaged_path, std::move(read)).first;
        }
        if (auto typed = std::dynamic_pointer_cast<const D>(it->second)) return typed;
        return std::make_shared<const D>();
    }

    // How many records are held (tests).
    size_t size() const { return records_.size(); }

private:
    std::string root_;
    bool has_root_ = false;
    std::map<std::string, std::shared_ptr<const BossData>, std::less<>> records_;
};

}  // namespace kelvo
