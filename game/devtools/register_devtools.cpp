#include "game/devtools/register_devtools.h"

#include "engine/app/class_registry.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"
#include "game/devtools/test_room/test_room.h"

namespace kelvo {

void register_devtools(ClassRegistry& registry) {
    registry.add<TestRoom>(TestRoom::SCENE_ID);
    registry.add<DemoAutoplay>(DemoAutoplay::SCENE_ID);
    registry.add<RoutesProbe>(RoutesProbe::SCENE_ID);
}

}  // namespace kelvo
