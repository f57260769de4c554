/*
 * Adds TestRoom, DemoAutoplay and RoutesProbe to the registry it is given, each under the SCENE_ID
 * that its own class declares.
 */
#include "game/levels/test_room/register_test_room.h"

#include "engine/app/class_registry.h"
#include "game/levels/test_room/demo_autoplay.h"
#include "game/levels/test_room/routes_probe.h"
#include "game/levels/test_room/test_room.h"

namespace kelvo {

void register_test_room(ClassRegistry& registry) {
    registry.add<TestRoom>(TestRoom::SCENE_ID);
    registry.add<DemoAutoplay>(DemoAutoplay::SCENE_ID);
    registry.add<RoutesProbe>(RoutesProbe::SCENE_ID);
}

}  // namespace kelvo
