#pragma once
// Registration of the cinematics that screens open by scene id.

namespace kelvo {

class ClassRegistry;

void register_cinematics(ClassRegistry& registry);

}  // namespace kelvo
