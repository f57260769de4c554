#pragma once

namespace kelvo {

class ClassRegistry;

// The weapon node classes, under the ids the pigment records name.
void register_weapons(ClassRegistry& registry);

}  // namespace kelvo
