#pragma once
// The enemies folder's classes in the class registry: the ten common enemies under the ids the
// paintings' enemy tables and the rooms name, and the life drop rooms place.

namespace kelvo {

class ClassRegistry;

void register_enemies(ClassRegistry& registry);

}  // namespace kelvo
