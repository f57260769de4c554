#pragma once
// FightPreview: a kept boss fight played in the game's window. "--pelea=<id>" opens the painting's
// boss arena (its last room; for a gallery fight, "revancha_<painting id>" or "difuso", the arena the
// gallery opens for it) with the real hero, the boss bar and the HUD, and the hero
// plays <folder>/<id>.txt from "--guiones=<folder>" (tests/game/levels/fight/scripts by default)
// through a scripted input, one frame of the script per fixed step, as the fight finder played it:
// the arena freshly built, the pigments owned at that point of the game, no introduction. With
// "--pelea-shots=<folder>" it saves the view as pelea_1.png (the boss's first attack), pelea_2.png
// (mid-fight) and pelea_3.png (the boss down), then quits: 0 when the boss fell, 1 when not.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/node2d.h"
#include "game/core/input_script.h"

namespace kelvo {

class LevelRunner;
class Player;
class RoomCamera;
class ScriptedInput;
class BossBase;
class CommandLine;
class LevelRoom;
struct FightPlan;
struct LevelOverlays;

class FightPreview : public Node2D {
public:
    static constexpr const char* SCENE_ID = "game/devtools/fight/fight_preview";
    static constexpr const char* SWITCH = "--pelea";
    static constexpr const char* DEFAULT_SCRIPTS = "tests/game/levels/fight/scripts";
    // The view is left on the fallen boss this long before the last shot and the end.
    static constexpr int AFTER_FRAMES = 45;

    FightPreview();
    ~FightPreview() override;

    // Reads "--pelea", "--guiones" and "--pelea-shots"; before the preview enters the tree.
    void read_switches(const CommandLine& switches);
    // The switches it reads besides its own.
    static std::vector<std::string> switch_names() { return {"--guiones", "--pelea-shots"}; }

    void ready() override;
    void physics_process(double dt) override;

private:
    BossBase* boss() const;
    // A fight the painting's level opens by itself (the gallery's): its arena, opened as the level does.
    void open_own_arena(const FightPlan& plan, const LevelOverlays& overlays);
    void shot(int n);

    std::string id_;
    std::string shots_dir_;
    std::string scripts_dir_;
    std::optional<InputScript> script_;
    LevelRunner* runner_ = nullptr;
    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    RoomCamera* camera_ = nullptr;
    WeakRef<LevelRoom> arena_;
    int frame_ = 0;
    int shots_ = 0;
    int fight_frame_ = -1;
    int won_frame_ = -1;
};

}  // namespace kelvo
