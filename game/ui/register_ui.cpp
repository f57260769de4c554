/*
 * Adds the title screen and the stage select to the class registry under their scene ids.
 */
#include "game/ui/register_ui.h"

#include "engine/app/class_registry.h"
#include "game/ui/stage_select.h"
#include "game/ui/title_screen.h"

namespace kelvo {

void register_ui(ClassRegistry& registry) {
    registry.add<TitleScreen>(TitleScreen::SCENE_ID);
    registry.add<StageSelect>(StageSelect::SCENE_ID);
}

}  // namespace kelvo
