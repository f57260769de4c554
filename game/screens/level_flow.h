#pragma once
// LevelFlow: the boss introduction and the music of a level, hooked to its runner. Both level
// scenes share it. Wire before the runner starts: rooms copy the introduction hook when built.

#include <string>

namespace kelvo {

class BossIntro;
class LevelRunner;
class Node;

struct LevelFlow {
    static constexpr const char* CLEAR_MUSIC = "stage_clear";
    static constexpr const char* DEFAULT_BOSS_MUSIC = "boss";

    // With `intros`, adds a BossIntro to `owner` and makes its request the runner's introduction
    // hook. Plays the stage music now, the boss music when a fight starts, the stage music again
    // when a fight is reset and "stage_clear" at completion (each only for a non-empty id). Returns
    // the introduction, or null without one.
    static BossIntro* wire(Node& owner, LevelRunner& runner, const std::string& stage_music, bool intros,
                           const std::string& boss_music = DEFAULT_BOSS_MUSIC);
};

}  // namespace kelvo
