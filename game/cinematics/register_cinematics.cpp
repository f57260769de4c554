/*
 * Puts the opening cinematic into the class registry under its own scene id.
 */
#include "game/cinematics/register_cinematics.h"

#include "engine/app/class_registry.h"
#include "game/cinematics/opening_cinematic.h"

namespace kelvo {

void register_cinematics(ClassRegistry& registry) { registry.add<OpeningCinematic>(OpeningCinematic::SCENE_ID); }

}  // namespace kelvo
