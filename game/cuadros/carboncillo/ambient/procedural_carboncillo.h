#pragma once
// The backdrop layers of this painting that have no texture, painted in code: a sky, a near layer and
// a foreground ("sky_carboncillo", "near_carboncillo", "fore_carboncillo" in its background look).

namespace kelvo {

class ClassRegistry;

// Registers the three painters with the procedural layer art.
void add_procedural_carboncillo(ClassRegistry& registry);

}  // namespace kelvo
