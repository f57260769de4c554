#pragma once
// Registration of the interface's screens that others open by scene id.

namespace kelvo {

class ClassRegistry;

void register_ui(ClassRegistry& registry);

}  // namespace kelvo
