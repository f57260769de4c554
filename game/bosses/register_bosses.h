#pragma once

namespace kelvo {

class ClassRegistry;

// The boss framework's room classes: the arena door and the encounter.
void register_bosses(ClassRegistry& registry);

}  // namespace kelvo
