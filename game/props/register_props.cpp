/*
 * Pairs each prop class with its id in the registry the caller passes in, and keeps no state of
 * its own.
 */
#include "game/props/register_props.h"

#include "engine/app/class_registry.h"
#include "game/levels/room_classes.h"
#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/construction_line.h"
#include "game/props/easel.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/hazard.h"
#include "game/props/target.h"
#include "game/props/water_zone.h"

namespace kelvo {

void register_props(ClassRegistry& registry) {
    registry.add<Checkpoint>(room_classes::CHECKPOINT);
    registry.add<Hazard>(room_classes::HAZARD);
    registry.add<ErasingTile>(room_classes::ERASING_TILE);
    registry.add<FireJet>(room_classes::FIRE_JET);
    registry.add<ConstructionLine>(room_classes::CONSTRUCTION_LINE);
    registry.add<WaterZone>(room_classes::WATER_ZONE);
    registry.add<Easel>(room_classes::EASEL);
    registry.add<Boceto>(room_classes::BOCETO);
    // This id lives in register_props.h instead of room_classes, and the test room names the
    // target by it, so the two have to change together.
    registry.add<Target>(TARGET_ID);
}

}  // namespace kelvo
