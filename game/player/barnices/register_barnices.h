#pragma once
// The varnishes whose effects every level has, registered under the ids the varnish catalogue
// names for them.

namespace kelvo {

class ClassRegistry;

void register_barnices(ClassRegistry& registry);

}  // namespace kelvo
