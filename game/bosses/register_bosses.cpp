/*
 * Adds the arena door and the encounter to the class registry, each under its key from
 * room_classes.
 */
#include "game/bosses/register_bosses.h"

#include "engine/app/class_registry.h"
#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/levels/room_classes.h"

namespace kelvo {

void register_bosses(ClassRegistry& registry) {
    registry.add<BossDoor>(room_classes::BOSS_DOOR);
    registry.add<BossEncounter>(room_classes::BOSS_ENCOUNTER);
}

}  // namespace kelvo
