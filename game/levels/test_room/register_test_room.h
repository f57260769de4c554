#pragma once
// Registration of the test room's and the demo runner's scene ids.

namespace kelvo {

class ClassRegistry;

void register_test_room(ClassRegistry& registry);

}  // namespace kelvo
