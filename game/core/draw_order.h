#pragma once
// Every draw order of the game in one place: canvas layer indices (drawn lower first, each a
// screen of its own) and z orders inside the world layer. The numbers are the ones the levels were
// designed with; the gaps between them are left for what comes later, so nothing is renumbered.

namespace kelvo::draw_order {

// Canvas layer indices.
namespace canvas {
inline constexpr int WORLD = 0;         // the world, seen through the camera
inline constexpr int OIL_POST = 1;      // the painted post-process that shows the world
inline constexpr int WORLD_LABELS = 2;  // words at places of the world, over the post-process
inline constexpr int HUD = 100;         // health, pigment, control hints
inline constexpr int BOSS_BAR = 101;
inline constexpr int RESTORED = 105;  // the result screen
inline constexpr int TOUCH_CONTROLS = 105;
inline constexpr int BOSS_INTRO = 107;
inline constexpr int BANNER = 108;
inline constexpr int PAUSE_MENU = 110;
inline constexpr int FPS_COUNTER = 120;
}  // namespace canvas

// Z orders inside the world layer.
namespace world {
inline constexpr int BACKDROP = -100;  // the painted background and its parallax layers
inline constexpr int GLOW = -1;        // auras and ground shadows, under what they light
inline constexpr int TERRAIN = 0;      // the tile layer
inline constexpr int DECOR = 1;        // room decoration and terrain overlays
inline constexpr int PROPS = 2;        // floor props, stains, sketches, easels, puddles
inline constexpr int ENEMIES = 3;      // enemies and bosses
// Spikes: over the decoration, whose drawers sit one above their layer (at PROPS), so the terrain's
// band and lip and the overhangs' shade never paint over the teeth; level with the enemies.
inline constexpr int HAZARDS = 3;
inline constexpr int PAINTED_PROPS = 3;  // hand-placed painted props, level with the enemies
inline constexpr int SHOTS = 4;          // the hero's shots and the enemies' projectiles
inline constexpr int PICKUPS = 4;        // life and paint drops, level with the shots
inline constexpr int HERO = 5;           // the hero
inline constexpr int SPLASHES = 5;       // the burst of paint where an enemy dies, level with the hero
inline constexpr int FX = 6;             // sparks and splatter: over the hero and enemies
inline constexpr int WATER = 6;          // over the hero and enemies, so a submerged hero looks wet
inline constexpr int FRONT = 7;          // what stands in front of everything of the world
}  // namespace world

// Absolute orders of the painted backdrop: its middle layer and the ambient effects around it. Each
// effect is a parallax layer of its own, so these are layer indices in the pass the backdrop draws
// in, on one scale with the middle layer. An effect below the middle layer shows only through its
// transparent areas: the "_BEHIND" orders are the ones an effect takes when the middle layer has some.
namespace ambient {
inline constexpr int MIDDLE = world::BACKDROP;  // the middle layer, and every layer record's default
inline constexpr int PAPER_SHIMMER_BEHIND = -125;
inline constexpr int DISTANT_BIRDS_BEHIND = -122;
inline constexpr int PIGMENT_BLOOMS_BEHIND = -120;
inline constexpr int SKETCH_LINES_BEHIND = -118;
inline constexpr int DISTANT_RAIN_BEHIND = -116;
inline constexpr int LIGHTHOUSE_BEAM_BEHIND = -112;
inline constexpr int HANGING_CANVASES_BEHIND = -108;
inline constexpr int PAPER_SHIMMER = -96;
inline constexpr int PIGMENT_BLOOMS = -95;
inline constexpr int DISTANT_RAIN = -94;
inline constexpr int SKETCH_LINES = -94;
inline constexpr int DISTANT_BIRDS = -93;
inline constexpr int MOLTEN_RIVER = -92;
inline constexpr int LIGHTHOUSE_BEAM = -91;
inline constexpr int DISTANT_SHIPS = -90;
inline constexpr int CHIMNEY_SMOKE = -88;
inline constexpr int LANTERN_FLICKER = -88;
inline constexpr int SEA_SHIMMER = -88;
inline constexpr int HANGING_CANVASES = -55;
inline constexpr int CHARCOAL_DUST = -45;
inline constexpr int PAINT_EMBERS = -45;
inline constexpr int LIGHT_SHAFTS = -42;
// La Dorada's own effects.
inline constexpr int DORADA_CANDLES = -46;
inline constexpr int DORADA_INCENSE = -45;
inline constexpr int DORADA_GLINTS = -43;
// Madame Puntillista's own effects.
inline constexpr int PUNTILLISTA_SKY_DOTS = -112;
inline constexpr int PUNTILLISTA_FIREFLIES = -78;
inline constexpr int PUNTILLISTA_POND = -72;
}  // namespace ambient

}  // namespace kelvo::draw_order
