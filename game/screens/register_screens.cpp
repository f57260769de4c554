/*
 * Ties each screen's scene id to the class the registry builds for it; the painting level goes
 * under CuadroScene::CLASS_ID, the id StageSelect::enter asks for.
 */
#include "game/screens/register_screens.h"

#include "engine/app/class_registry.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/screens/stage_select.h"
#include "game/screens/title_screen.h"

namespace kelvo {

void register_screens(ClassRegistry& registry) {
    registry.add<TitleScreen>(TitleScreen::SCENE_ID);
    registry.add<StageSelect>(StageSelect::SCENE_ID);
    registry.add<IntroLevel>(IntroLevel::SCENE_ID);
    registry.add<CuadroLevel>(CuadroScene::CLASS_ID);
}

}  // namespace kelvo
