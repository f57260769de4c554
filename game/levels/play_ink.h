#pragma once
// The painting's play ink: an outline in the ink its record names (`play_ink`) around what the
// player must see, so that enemies, hazards, pickups and the warnings they draw stand out from the
// painted backdrop whatever its tones. The room inks what it places; enemies ink their sprite and
// what they throw; the painted filter blurs every edge by about a pixel, hence a width of 1.5.

#include "engine/core/color.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

class CanvasItem;
class Node;

namespace play_ink {

inline constexpr float WIDTH = 1.5f;
// Enemies wear a heavier one: the filter's blur leaves a solid band of ink under it on a painting
// of their own tone.
inline constexpr float ENEMY_WIDTH = 2.5f;
// The ink of rooms without a painting: the hero's own outline colour.
inline constexpr Color DEFAULT{0.05f, 0.04f, 0.16f};

inline Color of(const CuadroDef* def) { return def ? def->play_ink : DEFAULT; }
// Outlines `item` in `ink`.
void apply(CanvasItem& item, Color ink);
// Gives `to` (a picture a thing of the play shows as a child of its own) the outline `from` wears,
// when it wears one: an outline is drawn around an item's own drawing, not its children's.
void pass_on(const CanvasItem& from, CanvasItem* to);
// Outlines `node` when it draws, in the ink of the nearest room above it (the default without one):
// for what is spawned into a room while it plays.
void apply_from_room(Node& node);

}  // namespace play_ink

}  // namespace kelvo
