#pragma once
// Registration of the screens others open by scene id: the title, the stage select, the workshop's
// level and a painting's level.

namespace kelvo {

class ClassRegistry;

void register_screens(ClassRegistry& registry);

}  // namespace kelvo
