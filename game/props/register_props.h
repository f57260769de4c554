#pragma once
// Registration of the room props under the ids the rooms place them by.

namespace kelvo {

class ClassRegistry;

// The practice target is placed only by the test room, which names it by this id.
inline constexpr const char* TARGET_ID = "game/props/target";

void register_props(ClassRegistry& registry);

}  // namespace kelvo
