#pragma once
// TestRoom: one generated room for trying the hero's moves and weapons without a painting: a long
// floor with two pits, steps, a chimney for wall jumps with a shelf on top, three floating
// platforms, spikes, checkpoints, a training dummy and practice targets. No runner: no exits, no
// room changes, no boss and no result screen.
//
// Built on entering the tree: "OilPost" (none with "--oil=off"; "--oil-param=" and "--oil-scale="
// apply in order, the grade stays the default), "Background", the tile layer and the objects,
// "Player" and "Camera" in the world; "Hud", "PauseMenu" and "FpsCounter" over it.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node2d.h"

namespace kelvo {

class FpsCounter;
struct LevelSwitches;
class Hud;
class OilPost;
class PaintedBackground;
class PauseMenu;
class Player;
class PlayerInput;
class RoomCamera;

class TestRoom : public Node2D {
public:
    static constexpr const char* SCENE_ID = "game/devtools/test_room/test_room";
    static constexpr int TILE = 16;
    static constexpr int COLS = 110;
    static constexpr int ROWS = 24;
    static constexpr int FLOOR_ROW = 20;

    TestRoom();
    ~TestRoom() override;

    std::unique_ptr<PlayerInput> scripted_input;
    // Where the hero starts; (0, 0): the "P" cell.
    Vec2 start_override{0.0f, 0.0f};
    bool show_hud = true;
    std::string oil_mode = "on";
    Vec2 spawn_point{100.0f, 300.0f};
    // The switches applied on building; the run's own (the RunSwitches service) when null.
    const LevelSwitches* switches = nullptr;

    Player* player = nullptr;
    RoomCamera* room_camera = nullptr;
    OilPost* oil = nullptr;
    Node2D* world = nullptr;
    PaintedBackground* background = nullptr;
    Hud* hud = nullptr;
    FpsCounter* fps = nullptr;
    PauseMenu* pause_menu = nullptr;

    // The room's grid: ROWS rows of COLS cells.
    static std::vector<std::string> make_rows();

    void ready() override;
};

}  // namespace kelvo
