/*
 * Makes the node an entry names by asking the class registry for its scene first and its class
 * second.
 */
#include "game/records/enemy_entry.h"

#include "engine/core/log.h"

namespace kelvo {

std::unique_ptr<Node> EnemyEntry::instantiate(const ClassRegistry& classes) const {
    if (!scene.empty()) {
        if (classes.has_factory(scene)) return classes.create(scene);
        // No return here: an unregistered scene is logged and the class still gets its turn.
        log_error("Enemigo: no existe la escena «%s».", scene.c_str());
    }
    if (!script.empty()) {
        if (classes.has_factory(script)) return classes.create(script);
        log_error("Enemigo: no existe la clase «%s».", script.c_str());
    }
    return nullptr;
}

}  // namespace kelvo
