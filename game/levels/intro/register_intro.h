#pragma once
// Registration of the workshop level's scene id.

namespace kelvo {

class ClassRegistry;

inline constexpr const char* INTRO_LEVEL_ID = "game/levels/intro/intro_level";

void register_intro(ClassRegistry& registry);

}  // namespace kelvo
