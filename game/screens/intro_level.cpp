/*
 * Runs a painting level under the workshop's own id and, in debug builds, turns a fresh press of
 * F9 into a change to the test room; held repeats and other keys pass on unhandled.
 */
#include "game/screens/intro_level.h"

#include "engine/app/platform.h"
#include "engine/input/input_events.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

IntroLevel::IntroLevel() : CuadroLevel("Taller", INTRO_ID) {}

bool IntroLevel::can_open_test_room() { return platform::is_debug_build(); }

void IntroLevel::unhandled_input(InputEvent& event) {
    if (!can_open_test_room()) return;
    const auto* key = event_as<InputEventKey>(event);
    if (!key || !key->pressed || key->echo || key->key != Key::F9) return;
    event.handled = true;
    if (SceneTree* t = tree()) t->change_scene_to(TEST_ROOM_SCENE);
}

}  // namespace kelvo
