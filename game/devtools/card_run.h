#pragma once
// A painting played as a player starts it, by keys: "--desde-tarjeta" with "--cuadro=<id>" and
// "--rutas=<folder>". The game opens on its title screen over a saved progress of the run's own (the
// workshop cleared, every painting open; for the gallery, the eight restored with their pigments),
// and key events of the keys the controls bind take it from there as a hand would: "Continuar",
// the arrows to the painting's card on the stage select (the gallery's door below the cards), the
// card accepted; for the workshop, "Nueva partida" and the opening held through to its end. In the
// level the stage select builds, the hero then plays the kept routes by keys exactly as "--teclado"
// does (rooms_preview.h), room after room to the boss's arena (the gallery to its hall of doors).
//
// Each stage prints one line on the standard output, "TARJETA etapa=<stage> cuadro=<id>" with
// "sala=<n>" where a room is meant: titulo (the title's entry chosen), apertura (the opening, the
// workshop only), tarjeta (the card in focus, about to be accepted), nivel (the level stands),
// sala (a room entered: the first, and each after a pan), salida (a room's exit reached), arena
// (the boss's door shut behind the hero), then fin with "codigo=<exit code>"; a stage that fails
// prints "TARJETA etapa=fallo" with the stage it failed in ("en=sala sala=<n>" for a route that does
// not reach its exit), after one Spanish line on the error stream. With "--salas-shots=<folder>" the
// canvas is saved as tarjeta.png (the title's menu for the workshop), primera_sala.png (the first
// room as the hero sets off), and sala_NN.png at each exit as "--teclado" saves them, the last once
// its route has played.
//
// Start-up gives this run a user folder of its own (dev_start.h), so no player's files are read or
// written; the run writes its progress there before the title is built.

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Control;
class CuadroLevel;
class RoomsPreview;

class CardRun : public Node {
public:
    static constexpr const char* SWITCH = "--desde-tarjeta";
    static constexpr const char* LINE_PREFIX = "TARJETA";
    static constexpr const char* CARD_SHOT = "tarjeta.png";
    static constexpr const char* FIRST_ROOM_SHOT = "primera_sala.png";
    // A menu stage (the title, the opening, the stage select, the level's coming) that has not
    // moved on after this many frames has failed.
    static constexpr int STAGE_TIMEOUT_FRAMES = 60 * 90;
    // Frames between two key events in the menus: a hand's pace, and time for each screen to answer.
    static constexpr int KEY_PACE_FRAMES = 8;
    // Presses of the arrows before the run gives up looking for its card.
    static constexpr int MAX_MOVES = 24;

    enum class Stage { Title, Opening, Select, Level, Done };

    struct Options {
        std::string cuadro_id = "taller";
        std::string routes_dir;
        std::string shots_dir;
    };

    explicit CardRun(Options options);
    ~CardRun() override;

    const Options& options() const { return options_; }
    Stage stage() const { return stage_; }
    // The keyboard replay of the routes; it plays once the level stands.
    RoomsPreview* replay() const { return replay_.get(); }
    // The level the stage select (or the opening) built, once the run follows it.
    CuadroLevel* level() const { return level_.get(); }
    // Whether the boss's door shut behind the hero.
    bool reached_arena() const { return reached_arena_; }
    // The run's end: -1 while it plays.
    int exit_code() const { return exit_code_; }

    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    bool workshop() const;
    bool gallery() const;
    // The progress this run starts from, written to the run's own save.
    void prepare_progress();
    void title_step();
    void opening_step();
    void select_step();
    // Moves the focus one step toward `target` by its arrow key, or accepts it once it holds the
    // focus and has shown a moment; true on the frame it was accepted.
    bool walk_to(Control* target, const char* stage_name);
    void follow_level();
    void tap(const std::string& action);
    void line(const char* stage_name, int room = 0) const;
    void shot(const char* name);
    void fail(const char* stage_name, const std::string& why);
    void finish(int code);

    Options options_;
    Stage stage_ = Stage::Title;
    int stage_frames_ = 0;
    // Frames since the last key event, and the arrow presses so far in this stage.
    int since_key_ = 0;
    int moves_ = 0;
    // An action pressed on one frame and let go on the next.
    std::string tapped_;
    bool accept_held_ = false;
    bool opening_seen_ = false;
    bool followed_ = false;
    int level_frames_ = -1;
    bool reached_arena_ = false;
    int exit_code_ = -1;
    WeakRef<RoomsPreview> replay_;
    WeakRef<CuadroLevel> level_;
};

// The run's first scene: it puts the run beside the screens, as a service of the tree (the screens
// replace one another as the current scene; the run must outlive them), and opens the title.
class CardRunStart : public Node {
public:
    explicit CardRunStart(CardRun::Options options);
    const CardRun::Options& options() const { return options_; }
    void ready() override;

private:
    CardRun::Options options_;
};

}  // namespace kelvo
