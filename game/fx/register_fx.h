#pragma once
// Registration of the painted-look classes that data and scenes name by id.

namespace kelvo {

class ClassRegistry;

inline constexpr const char* PAINTED_PROP_ID = "game/fx/painted_prop";
inline constexpr const char* PAINTED_FILL_ID = "game/fx/painted_fill";
inline constexpr const char* OIL_POST_ID = "game/fx/oil/oil_post";

void register_fx(ClassRegistry& registry);

}  // namespace kelvo
