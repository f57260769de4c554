#pragma once
// The overlays a painting level puts over its rooms, made and hooked to its runner in one place:
// the HUD bound to the hero, the boss bar shown when a fight starts and hidden at every room change
// and at completion, the boss introduction as the runner's introduction hook, the banner, the
// result screen shown a beat after completion (leading to the stage select when dismissed) and the
// frame-rate counter.

#include <functional>
#include <string>

namespace kelvo {

class Banner;
class BossBar;
class BossIntro;
class FpsCounter;
class Hud;
class LevelRunner;
class Node;
class PauseMenu;
class Player;
class RestoredScreen;

struct LevelOverlays {
    static constexpr const char* REWARD_FORMAT = "Pigmento obtenido: %s";
    static constexpr const char* AFTER_RESULT_SCENE = "game/screens/stage_select";
    // Seconds of game time between the level's completion and its result screen, so the boss's
    // death flash and burst of paint are seen; a pause or a hit stop holds it.
    static constexpr double DEFEAT_BEAT = 1.0;

    Hud* hud = nullptr;
    BossBar* boss_bar = nullptr;
    BossIntro* intro = nullptr;
    Banner* banner = nullptr;
    RestoredScreen* restored = nullptr;
    FpsCounter* fps = nullptr;
    PauseMenu* pause_menu = nullptr;

    // What a level asks of its overlays.
    struct Options {
        bool show_hud = true;
        // A BossIntro as the runner's hook. Off by default: a level's introduction is LevelFlow's, and
        // a level wiring both would have two.
        bool intro = false;
        bool pause_menu = false;
        bool banner = true;
        // Whether the result names the pigment the boss gave.
        bool reward_line = true;
        // Run when the result screen is left; empty: change to AFTER_RESULT_SCENE.
        std::function<void()> finish;
    };

    // Adds them to `scene` (in the tree or not) and hooks them to `runner`, before the runner is
    // configured, so every boss encounter gets the introduction: for a level that wires no flow of
    // its own, the introduction comes with them. `hero` may be null (no HUD binding).
    static LevelOverlays add_to(Node& scene, LevelRunner& runner, Player* hero, bool show_hud = true);
    // The same with each choice spelt out. The order is the HUD, the boss bar, the pause menu, the
    // introduction, the frame-rate counter, the result screen and the banner.
    static LevelOverlays add_to(Node& scene, LevelRunner& runner, Player* hero, const Options& options);
    // The reward line for a pigment id ("" for none), with the pigment's display name.
    static std::string reward_line(const Node& from, const std::string& pigment);
};

}  // namespace kelvo
