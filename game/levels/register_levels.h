#pragma once
// Registration of the painting level scene's id (CuadroScene::CLASS_ID). Until the painting level
// scene lands, the id opens the painting's rooms with the player's hero, carrying the saved
// progress, and the pause menu (the rooms preview), so a painting chosen on the stage select can be
// walked through.

namespace kelvo {

class ClassRegistry;

void register_levels(ClassRegistry& registry);

}  // namespace kelvo
