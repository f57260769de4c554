#pragma once
// Every draw order of the game in one place. Canvas layers are drawn by index, lower first; z
// orders apply inside a layer. Gaps leave room for new entries without renumbering.

namespace kelvo {

// Canvas layer indices.
enum CanvasLayerIndex : int {
    LAYER_BACKGROUND_FAR = -30,  // painted sky and far parallax
    LAYER_BACKGROUND = -20,      // near parallax
    LAYER_BACKDROP = -10,        // room backdrops that follow the camera
    LAYER_WORLD = 0,             // the world, seen through the camera
    LAYER_POST = 5,              // the full-screen post-process of the world
    LAYER_HUD = 10,
    LAYER_BANNER = 20,
    LAYER_MENU = 30,
    LAYER_CINEMATIC = 40,
    LAYER_TOUCH = 50,  // on-screen touch controls, above menus
    LAYER_DEBUG = 100,
};

// Z orders within the world layer.
enum WorldZ : int {
    Z_BACKDROP = -100,
    Z_DECOR_BACK = -50,
    Z_TERRAIN = -20,
    Z_PROPS = -10,
    Z_DEFAULT = 0,
    Z_PICKUPS = 10,
    Z_ENEMIES = 20,
    Z_BOSS = 25,
    Z_PLAYER = 30,
    Z_PROJECTILES = 40,
    Z_FX = 50,
    Z_DECOR_FRONT = 60,
    Z_OVERLAY = 80,
};

}  // namespace kelvo
