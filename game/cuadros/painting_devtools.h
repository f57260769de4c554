#pragma once
// The registration function of every painting's development tools, defined in that painting's
// folder and called from the one development list (game/register_development.cpp), which is linked
// only into the programs that carry the development tools; declaring them here keeps that list from
// including a painting's headers.

namespace kelvo {

class ClassRegistry;

void register_galeria_devtools(ClassRegistry& registry);

}  // namespace kelvo
