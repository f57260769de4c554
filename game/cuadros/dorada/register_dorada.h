#pragma once
// The La Dorada painting's classes in the class registry.

namespace kelvo {

class ClassRegistry;

void register_dorada(ClassRegistry& registry);

}  // namespace kelvo
