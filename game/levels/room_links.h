#pragma once
// The level code's links to the saved progress, the sound facade and the reduced-motion query.
// Each goes to the real service of the tree `from` is in; a hook registered in
// ClassRegistry::global() under the ids below takes its place (tests and tools listen there).
// Without either, a link answers "nothing": no saved progress, silence, motion allowed.

#include <string>

namespace kelvo {
class Node;
}

namespace kelvo::room_links {

// Hooks that stand in for the saved progress: "present": bool(); "has_barniz",
// "is_boceto_lost": bool(const std::string&); "mark_defeated", "grant_pigment":
// void(const std::string&); "mark_intro_cleared": void(double seconds, int deaths).
inline constexpr const char* GAME_STATE = "game/core/game_state";
// Stands in for the sound facade: "sfx": void(const std::string&).
inline constexpr const char* SND = "game/core/snd";
// Stands in for the accessibility query: "reduce_motion": bool().
inline constexpr const char* A11Y = "game/core/a11y";

bool game_state_present(const Node* from);
bool game_state_has_barniz(const Node* from, const std::string& barniz_id);
bool game_state_is_boceto_lost(const Node* from, const std::string& boceto_id);
void game_state_mark_defeated(const Node* from, const std::string& boss_id);
void game_state_grant_pigment(const Node* from, const std::string& pigment);
void game_state_mark_intro_cleared(const Node* from, double seconds, int deaths);

void sfx(const std::string& id);
bool reduce_motion(const Node* from);

}  // namespace kelvo::room_links
