#pragma once
// The game's collision layers, one bit each. A body collides with what its mask names; a query
// names the layers it looks at. Enemies and targets sit on SHOOTABLE with an empty mask, so they
// never block the hero; the hero's sword and shots search SHOOTABLE.

#include <cstdint>

namespace kelvo::layers {

inline constexpr uint32_t NONE = 0;
// Terrain, solid props, one-way platforms: what the hero stands on and shots stop at.
inline constexpr uint32_t SOLID_WORLD = 1;
inline constexpr uint32_t HERO = 2;
// Everything the hero's weapons can strike: enemies, bosses, targets, switches.
inline constexpr uint32_t SHOOTABLE = 4;
// Spikes and other contact hazards the hero polls.
inline constexpr uint32_t SPIKES = 8;
inline constexpr uint32_t CHECKPOINTS = 16;
inline constexpr uint32_t ALL = 0xFFFFFFFFu;

}  // namespace kelvo::layers
