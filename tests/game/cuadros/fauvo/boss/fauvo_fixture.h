#pragma once
// The jungle's beast in the bosses' arena (a floor on row 20, the door at column 3, the beast at
// column 30), built from a painting record the tests keep, with helpers to start one pattern at a
// chosen phase and to time its stages step by step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

class FauvoTest : public BossTest {
protected:
    FauvoTest();

    // A record of the tests' data folder.
    static std::string fauvo_fixture(const std::string& name);
    static CuadroRegistry::DefPtr fauvo_def();
    // The arena room; `before_entry` sees the room and its beast before they enter the level.
    LevelRoom* add_arena(const std::function<void(LevelRoom&, FauvoBoss&)>& before_entry = {});
    // The beast of a fresh arena, fighting, with no pattern running, in phase `phase` at x `boss_x`
    // and the hero standing at x `hero_x`.
    FauvoBoss* ready(int phase, float boss_x, float hero_x, const std::function<void(LevelRoom&, FauvoBoss&)>& before_entry = {});
    // Steps while `running` holds (at most `limit` steps); the seconds that took.
    float time_while(const std::function<bool()>& running, int limit = 600);

    // Strengths of the camera shakes the beast asked for since `ready`.
    std::vector<float> shakes;
    LevelRoom* room = nullptr;
    // The arena from the door's right edge (x 64) to the wall (x 624), floor at y 320.
    static constexpr float ARENA_LEFT = 64.0f;
    static constexpr float ARENA_RIGHT = 624.0f;
    static constexpr float FLOOR = 320.0f;
};

}  // namespace kelvo::test
