#pragma once
// The Coloso Fresco painting's classes in the class registry.

namespace kelvo {

class ClassRegistry;

void register_coloso_fresco(ClassRegistry& registry);

}  // namespace kelvo
