#pragma once
// The one list of game folders: each registers its classes and hooks with the class registry.

namespace kelvo {
class ClassRegistry;

void register_all_game_classes(ClassRegistry& registry);
}  // namespace kelvo
