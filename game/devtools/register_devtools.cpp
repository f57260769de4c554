/*
 * Makes the development scenes creatable from the class registry by their scene ids, and ties the
 * fight preview to the start switches through two hooks that share one key.
 */
#include "game/devtools/register_devtools.h"

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "game/core/start_switch.h"
#include "game/devtools/fight/fight_preview.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"
#include "game/devtools/test_room/test_room.h"

namespace kelvo {

void register_devtools(ClassRegistry& registry) {
    registry.add<TestRoom>(TestRoom::SCENE_ID);
    registry.add<DemoAutoplay>(DemoAutoplay::SCENE_ID);
    registry.add<RoutesProbe>(RoutesProbe::SCENE_ID);
    registry.add<FightPreview>(FightPreview::SCENE_ID);
    // "--pelea=<id>" starts the run on a kept boss fight, its switches read once here.
    registry.add_hook<start_switch::Hook>(FightPreview::SWITCH, start_switch::HOOK,
                                          [](const CommandLine& switches) -> std::unique_ptr<Node> {
                                              // The switches are read before the node is handed
                                              // over, so the caller, who then owns it, gets a
                                              // preview that has already taken its settings from
                                              // the command line.
                                              auto preview = std::make_unique<FightPreview>();
                                              preview->read_switches(switches);
                                              return preview;
                                          });
    // Filed under the same key as the hook above but a different hook name; it answers with the
    // switch names without building a preview.
    registry.add_hook<start_switch::Switches>(FightPreview::SWITCH, start_switch::SWITCHES_HOOK,
                                              [] { return FightPreview::switch_names(); });
}

}  // namespace kelvo
