#pragma once
// The development tools' classes and start switches (the test room and its demo runner, the
// paintings' own tools such as the gallery's capture tool), registered only by the programs that
// link the development tools: the game's executable and the tests of those tools.

namespace kelvo {

class ClassRegistry;

void register_development_classes(ClassRegistry& registry);

}  // namespace kelvo
