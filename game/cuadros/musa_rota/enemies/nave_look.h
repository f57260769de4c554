#pragma once
// The cathedral's foes are lifted toward a pale glass at rest. The nave behind them is a deep
// indigo where their dark ink sinks, so their own picture must read against it; in the shafts of
// light between the windows the ink still rings them.

namespace kelvo::nave_look {

// How far toward the pale hurt-flash colour a foe's picture is lifted while it is not flashing:
// enough to stand off the indigo, little enough that each keeps its colours. The glass bat keeps its
// panes' hues; the candle is pale wax already; the gargoyle's grey stone is lifted least, since the
// window light the room gathers behind each foe (the room builder's) is what it stands out from,
// dark stone on light.
inline constexpr float GARGOYLE_LIFT = 0.2f;
inline constexpr float GLASS_LIFT = 0.45f;
inline constexpr float WAX_LIFT = 0.35f;

}  // namespace kelvo::nave_look
