#pragma once
// IntroLevel: the workshop ("taller"), the introductory level, built as a painting's level is but
// without a stain, without loading the saved progress, without a banner and with no reward line.
// A workshop that cannot build leaves for the title screen. In debug builds F9 opens the test room.

#include "game/screens/cuadro_level.h"

namespace kelvo {

class IntroLevel : public CuadroLevel {
public:
    static constexpr const char* INTRO_ID = "taller";
    static constexpr const char* SCENE_ID = "game/screens/intro_level";
    static constexpr const char* TEST_ROOM_SCENE = "game/devtools/test_room/test_room";
    static constexpr const char* TITLE_SCENE = "game/screens/title_screen";

    IntroLevel();

    // F9 opens the test room in debug builds of the game only.
    static bool can_open_test_room();

    void unhandled_input(InputEvent& event) override;

protected:
    const char* fallback_scene() const override { return TITLE_SCENE; }
};

}  // namespace kelvo
