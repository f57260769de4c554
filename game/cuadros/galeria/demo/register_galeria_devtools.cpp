/*
 * Registers the demo node under its class id and ties it to a start-up switch. One hook builds the
 * node and reads its switches before handing it over, so they are set when ready runs; the other
 * supplies the names of the switches it accepts.
 */
#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "game/core/start_switch.h"
#include "game/cuadros/galeria/demo/galeria_demo.h"
#include "game/cuadros/painting_devtools.h"

namespace kelvo {

void register_galeria_devtools(ClassRegistry& registry) {
    registry.add<GaleriaDemo>(GaleriaDemo::CLASS_ID);
    // "--galeria-demo" starts the run on the capture and probe tool, its switches read once here.
    registry.add_hook<start_switch::Hook>("--galeria-demo", start_switch::HOOK,
                                          [](const CommandLine& switches) -> std::unique_ptr<Node> {
                                              auto demo = std::make_unique<GaleriaDemo>();
                                              demo->read_switches(switches);
                                              return demo;
                                          });
    // A switch added to read_switches needs its name in switch_names as well.
    registry.add_hook<start_switch::Switches>("--galeria-demo", start_switch::SWITCHES_HOOK,
                                              [] { return GaleriaDemo::switch_names(); });
}

}  // namespace kelvo
