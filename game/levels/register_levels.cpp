/*
 * Makes CuadroLevel creatable through the class registry under the painting scene's id.
 */
#include "game/levels/register_levels.h"

#include "engine/app/class_registry.h"
#include "game/levels/cuadro_level.h"

namespace kelvo {

void register_levels(ClassRegistry& registry) { registry.add<CuadroLevel>(CuadroScene::CLASS_ID); }

}  // namespace kelvo
