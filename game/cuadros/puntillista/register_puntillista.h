#pragma once
// The Madame Puntillista painting's classes in the class registry.

namespace kelvo {

class ClassRegistry;

void register_puntillista(ClassRegistry& registry);

}  // namespace kelvo
