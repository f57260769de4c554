/*
 * Runs the registered loaders on their root-joined ids, passing over ids already held, so records
 * find() cached earlier stay.
 */
#include "game/records/boss_records.h"

namespace kelvo {

void BossRecords::read_registered(const ClassRegistry& classes) {
    if (!has_root_) return;
    for (const std::string& id : classes.ids()) {
        const std::function<Loader>* load = classes.hook<Loader>(id, HOOK);
        if (load && !records_.count(id)) records_.emplace(id, (*load)(files::join(root_, id)));
    }
}

}  // namespace kelvo
