#pragma once
// CuadroLevel: one painting played as a whole level. Built on entering the tree, in this order:
// the oil post-process "OilPost" (its world node holds the level's world; none with "--oil=off"),
// the painted backdrop "Background", the runner "Runner", the hero "Player" and the camera
// "Camera" in the world; then the music and boss introduction, the runner's start in `start_room`,
// the camera shakes of the hero's hits and level-2 shots, and, outside the post-process, the
// overlays "Hud", "BossBar", "PauseMenu", "FpsCounter", "Restored" and "Banner".
//
// The run's switches apply on building (LevelSwitches, as start-up parsed them): "--oil=" on, fast
// or off, each "--oil-scale=<number>" and "--no-hud" (the HUD is built but hidden).
//
// A painting's first entry in a run of the game shows its name and its guardian on the banner for
// ARRIVAL_TIME (a retry goes straight to play).
//
// A level that cannot build logs why and, at the end of the frame, leaves for the stage select, so
// the player is never left on a half-built screen without a pause menu.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/node2d.h"
#include "game/core/level_switches.h"
#include "game/records/cuadro_registry.h"
#include "game/records/mancha_info.h"
#include "game/screens/cuadro_scene.h"

namespace kelvo {

class Banner;
class BossBar;
class FpsCounter;
class Hud;
class LevelRunner;
class OilPost;
class PaintedBackground;
class PauseMenu;
class Player;
class PlayerInput;
class RestoredScreen;
class RoomCamera;

class CuadroLevel : public Node2D, public CuadroScene {
public:
    static constexpr const char* SELECT_SCENE = "game/screens/stage_select";
    static constexpr const char* NO_DEF_FORMAT = "CuadroLevel: no existe CuadroDef para «%s».";
    static constexpr const char* NO_ROOMS_TEXT = "El cuadro no pudo cargar sus salas.";
    static constexpr const char* WORKSHOP_NO_ROOMS_TEXT = "El intro no pudo cargar sus salas.";
    // The camera shakes of the hero's hits and level-2 shots: strength, seconds.
    static constexpr float HURT_SHAKE = 3.0f;
    static constexpr float HURT_SHAKE_TIME = 0.2f;
    static constexpr float SHOT_SHAKE = 2.0f;
    static constexpr float SHOT_SHAKE_TIME = 0.12f;
    // The banner of a painting's first entry: its title, then its guardian.
    static constexpr const char* ARRIVAL_FORMAT = "%s\nLo guarda %s";
    static constexpr float ARRIVAL_TIME = 2.0f;

    CuadroLevel();
    ~CuadroLevel() override;

    std::string cuadro_id = "carboncillo";
    // The hero's input; a live one when none.
    std::unique_ptr<PlayerInput> scripted_input;
    bool show_hud = true;
    std::string oil_mode = "on";
    int start_room = 0;
    bool auto_reload = true;
    bool boss_intros = true;
    std::optional<ManchaInfo> mancha;
    // The switches applied on building; the run's own (the RunSwitches service) when null.
    const LevelSwitches* switches = nullptr;

    Signal<> restart_requested;

    // What was built.
    CuadroRegistry::DefPtr cuadro_def;
    Player* player = nullptr;
    RoomCamera* camera = nullptr;
    LevelRunner* runner = nullptr;
    OilPost* oil = nullptr;
    Node2D* world = nullptr;
    PaintedBackground* background = nullptr;
    Hud* hud = nullptr;
    BossBar* boss_bar = nullptr;
    FpsCounter* fps = nullptr;
    PauseMenu* pause_menu = nullptr;
    RestoredScreen* restored = nullptr;
    Banner* banner = nullptr;

    void set_cuadro_id(const std::string& id) override { cuadro_id = id; }

    void ready() override;
    // Leaves the result screen: restart_requested, then the stage select with auto_reload.
    void finish();

protected:
    // The workshop's build (IntroLevel): no stain, no saved progress for the hero, no banner, no
    // reward line, its own failure line, and it still builds when its record is missing.
    CuadroLevel(const char* name, std::string id);
    // The whole build; an extending level sets cuadro_id, runs this and finds the parts set
    // (runner null when the painting had no definition).
    virtual void build();
    // Where a level that could not build sends the player.
    virtual const char* fallback_scene() const { return SELECT_SCENE; }
    void leave_unbuilt();

private:
    // The arrival banner, on the painting's first entry of this run of the game.
    void announce_arrival();

    bool workshop_ = false;
};

}  // namespace kelvo
