#pragma once
// Layer bits the physics tests give their bodies. The engine gives bits no meaning; these names
// only make the tests read like the game that uses them.

#include <cstdint>

namespace kelvo::layers {

inline constexpr uint32_t SOLID_WORLD = 1;
inline constexpr uint32_t HERO = 2;
inline constexpr uint32_t SHOOTABLE = 4;
inline constexpr uint32_t SPIKES = 8;
inline constexpr uint32_t CHECKPOINTS = 16;
inline constexpr uint32_t ALL = 0xFFFFFFFFu;

}  // namespace kelvo::layers
