#pragma once
// The backdrop layers of this painting that have no texture, painted in code: a sky, a near layer and
// a foreground ("sky_acuarela", "near_acuarela", "fore_acuarela" in its background look).

namespace kelvo {

class ClassRegistry;

// Registers the three painters with the procedural layer art.
void add_procedural_acuarela(ClassRegistry& registry);

}  // namespace kelvo
