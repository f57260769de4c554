// Making the node one shot of a pigment creates, through the class registry.

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "game/records/pigment_data.h"

namespace kelvo {

std::unique_ptr<Node> instantiate_pigment_shot(const PigmentData& data, const ClassRegistry& classes) {
    if (!data.projectile_scene.empty()) {
        // Asking has_factory first lets an unregistered name be logged with the pigment's id and
        // the search go on to the weapon class.
        if (classes.has_factory(data.projectile_scene)) return classes.create(data.projectile_scene);
        log_error("Pigmento «%s»: no existe la escena de disparo «%s».", data.id.c_str(), data.projectile_scene.c_str());
    }
    // The cast gives null for a plain PigmentData, which has no weapon_script; such a record ends
    // at the null return below.
    const auto* def = dynamic_cast<const PigmentDef*>(&data);
    if (def && !def->weapon_script.empty()) {
        if (classes.has_factory(def->weapon_script)) return classes.create(def->weapon_script);
        log_error("Pigmento «%s»: no existe la clase de arma «%s».", data.id.c_str(), def->weapon_script.c_str());
    }
    return nullptr;
}

}  // namespace kelvo
