#pragma once
// A painting's rooms (the workshop's unless told another) with the placeholder hero, shown until the
// real level scenes land: the painting's backdrop, the runner, the hero box and the room camera,
// with each marker drawn as a labelled dot so the rooms' contents can be seen before their classes
// exist. With a hero the player controls it carries the level's overlays (the HUD, hidden by
// "--no-hud", the boss bar, the introduction, the banner, the result screen and the frame-rate
// counter) and the pause menu, so the player can leave it for the title screen.
//
// "--salas-shots=<folder>" runs it unattended: the box runs right on its own, and the canvas is
// saved as sala_a.png (first room), paso.png (during the pan) and sala_b.png (second room), then
// the game quits (exit code 1 when the second room was not reached in time). "--sala=<n>" starts in
// room n (from 1).
//
// "--rutas=<folder>" replays the route finder's scripts instead: the real hero, driven by a scripted
// input, plays <folder>/taller_sala_NN.txt in each room from the step it may move there. The rooms
// lose their enemies, as they did in the search. With
// "--salas-shots" each room is saved as the hero reaches its exit (sala_NN.png), the last one once
// its script has played; the game quits with 0 at the end of the last room's script, or with 1 when
// a script is missing or a room is not left in time.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node2d.h"
#include "game/screens/cuadro_scene.h"

namespace kelvo {

class LevelHero;
class LevelRunner;
class PlaceholderHero;
class RoomCamera;
class ScriptedInput;
class InputScript;

class RoomsPreview : public Node2D, public CuadroScene {
public:
    // Unattended runs give up after this many frames.
    static constexpr int SHOT_TIMEOUT_FRAMES = 60 * 40;

    // Makes the hero a player controls; without one (and on unattended runs) the placeholder box plays.
    using HeroFactory = std::function<std::unique_ptr<LevelHero>(const Node& scene)>;

    explicit RoomsPreview(std::string shots_dir = {}, int start_room = 0, HeroFactory make_hero = {});
    ~RoomsPreview() override;

    // Replays the scripts in `routes_dir` through the scripted input that `input` names once the hero
    // is made (the hero owns it). Set before the preview enters the tree.
    void set_replay(std::string routes_dir, std::function<ScriptedInput*()> input);

    // Plays another painting's rooms; before the preview enters the tree.
    void set_cuadro_id(const std::string& id) override;
    const std::string& cuadro_id() const { return cuadro_id_; }

    LevelRunner* runner() const { return runner_; }
    LevelHero* hero() const { return hero_; }

    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;
    void draw(Canvas& canvas) override;

private:
    void drive_autopilot();
    void shot(const char* name);
    void replay_room(int index, bool moves_now);
    void replay_step();
    void watch_replay();
    std::string room_shot_name(int index) const;

    std::string cuadro_id_;
    std::string shots_dir_;
    int start_room_ = 0;
    HeroFactory make_hero_;
    LevelRunner* runner_ = nullptr;
    LevelHero* hero_ = nullptr;
    PlaceholderHero* box_ = nullptr;
    RoomCamera* camera_ = nullptr;
    int frame_ = 0;
    int pan_frame_ = -1;
    int arrived_frame_ = -1;
    int shots_taken_ = 0;
    std::string routes_dir_;
    std::function<ScriptedInput*()> replay_input_of_;
    ScriptedInput* replay_input_ = nullptr;
    // The script of the room being replayed, its frame, and whether the hero may move.
    std::unique_ptr<InputScript> script_;
    int script_frame_ = 0;
    bool replay_moving_ = false;
};

}  // namespace kelvo
