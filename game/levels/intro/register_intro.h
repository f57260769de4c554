#pragma once
// Registration of the workshop level's scene id. Until the workshop's own level scene lands, the id
// opens the workshop's rooms with the player's hero (the rooms preview), so a new game leads from
// the opening into something playable.

namespace kelvo {

class ClassRegistry;

inline constexpr const char* INTRO_LEVEL_ID = "game/levels/intro/intro_level";

void register_intro(ClassRegistry& registry);

}  // namespace kelvo
