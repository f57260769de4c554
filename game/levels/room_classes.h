#pragma once
// Registry ids of the classes a room places. The folder that owns each class registers a factory
// under its id; a room whose class is not registered yet simply places nothing for it.

namespace kelvo::room_classes {

inline constexpr const char* CHECKPOINT = "game/props/checkpoint";
inline constexpr const char* HAZARD = "game/props/hazard";
inline constexpr const char* ERASING_TILE = "game/props/erasing_tile";
inline constexpr const char* FIRE_JET = "game/props/fire_jet";
inline constexpr const char* LIFE_DROP = "game/enemies/life_drop";
inline constexpr const char* CONSTRUCTION_LINE = "game/props/construction_line";
inline constexpr const char* WATER_ZONE = "game/props/water_zone";
inline constexpr const char* EASEL = "game/props/easel";
inline constexpr const char* BOCETO = "game/props/boceto";
inline constexpr const char* MANCHON_MAYOR = "game/enemies/manchon_mayor";
inline constexpr const char* STAIN_GOTERO = "game/enemies/gotero";
inline constexpr const char* STAIN_MANCHON = "game/enemies/manchon";
inline constexpr const char* BOSS_DOOR = "game/bosses/boss_door";
inline constexpr const char* BOSS_ENCOUNTER = "game/bosses/boss_encounter";
inline constexpr const char* DECOR_LAYER = "game/fx/decor/decor_layer";

}  // namespace kelvo::room_classes
