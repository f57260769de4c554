/*
 * Lets the registry make an IntroLevel from the id INTRO_LEVEL_ID alone.
 */
#include "game/levels/intro/register_intro.h"

#include "engine/app/class_registry.h"
#include "game/levels/intro/intro_level.h"

namespace kelvo {

void register_intro(ClassRegistry& registry) { registry.add<IntroLevel>(INTRO_LEVEL_ID); }

}  // namespace kelvo
