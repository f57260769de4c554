#pragma once
// A painting's kept routes (tests/game/levels/route/scripts/<painting>/) played on the real hero in
// the painting's level, a room's script from the step its pan ends, the rooms without their enemies
// as in the search. The paintings' level replays share it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/records/cuadro_registry.h"

namespace kelvo {

class CuadroLevel;
class LevelRunner;
class Player;
class RouteWorld;

namespace test {

// Drives the hero from the scripts, one frame before the runner and the hero in each step, and
// notes where the hero stands before each frame of its room's script.
class KeptRouteReplay : public Node {
public:
    KeptRouteReplay(std::vector<InputScript> scripts, ScriptedInput* input);
    void attach(LevelRunner& runner, Player& hero);
    void physics_process(double) override;
    bool done() const;
    int room() const { return room_; }
    int rooms_entered() const { return rooms_entered_; }
    // Per room, the hero's place before each frame of its script.
    std::vector<std::vector<Vec2>> seen;

private:
    void start(int index);
    void apply();
    std::vector<InputScript> scripts_;
    ScriptedInput* input_;
    LevelRunner* runner_ = nullptr;
    Player* hero_ = nullptr;
    int room_ = -1;
    int frame_ = 0;
    int rooms_entered_ = 0;
    bool moving_ = false;
};

// Each room's kept main route, in the painting's room order; a room without one fails the test that
// asked (with the file's path) and leaves the list short.
std::vector<InputScript> load_kept_routes(const CuadroRegistry::DefPtr& def, const std::string& root);

// The painting's level with scripted input and no boss intro, and the replay added to the tree's
// root; `level` is set to the level once the scene has changed.
struct KeptRouteRun {
    CuadroLevel* level = nullptr;
    KeptRouteReplay* replay = nullptr;
};
KeptRouteRun start_kept_route_run(SceneTree& tree, const std::string& cuadro, std::vector<InputScript> scripts);

// Whether the hero stands past the arena's door (its "B" marker) on the arena's floor.
void expect_past_the_arena_door(CuadroLevel& level);

}  // namespace test
}  // namespace kelvo
