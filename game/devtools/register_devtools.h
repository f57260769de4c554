#pragma once
// Registration of the test room's and the demo runner's scene ids.

namespace kelvo {

class ClassRegistry;

void register_devtools(ClassRegistry& registry);

}  // namespace kelvo
