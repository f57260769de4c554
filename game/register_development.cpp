#include "game/register_development.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/painting_devtools.h"
#include "game/devtools/register_devtools.h"

namespace kelvo {

void register_development_classes(ClassRegistry& registry) {
    register_devtools(registry);
    // The paintings' own development tools, one function each.
    register_galeria_devtools(registry);
}

}  // namespace kelvo
