#pragma once
// The hero of the window tours: a real player whose input is a script the tour drives.

#include <memory>

#include "game/core/scripted_input.h"
#include "game/player/player.h"

namespace kelvo::test {

// A hero for the tour to place and add; `input` is set to the script it takes its input from.
inline std::unique_ptr<Player> make_scripted_hero(ScriptedInput*& input) {
    auto hero = std::make_unique<Player>();
    auto script = std::make_unique<ScriptedInput>();
    input = script.get();
    hero->input = std::move(script);
    return hero;
}

}  // namespace kelvo::test
