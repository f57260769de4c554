#include "game/devtools/rooms_preview.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/devtools/dev_shot.h"
#include "game/devtools/route/route_finder.h"
#include "game/devtools/route/route_world.h"
#include "game/levels/kept_routes.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/intro_level.h"

namespace kelvo {

namespace {

// Frames after arriving before a shot, so the camera has settled.
constexpr int SETTLE_FRAMES = 40;
// Frames into the 27-step pan for its shot: about halfway.
constexpr int MID_PAN_FRAMES = 12;
// The first room's shot: the hero has stood and set off.
constexpr int FIRST_SHOT_FRAME = 45;
// A replayed room that is not left within this many steps past its script's end has failed.
constexpr int REPLAY_SLACK_FRAMES = 60 * 3;

}  // namespace

RoomsPreview::RoomsPreview(Options options) : Node("SalasDelCuadro"), options_(std::move(options)) {}

RoomsPreview::~RoomsPreview() = default;

LevelRunner* RoomsPreview::runner() const { return level_ ? level_->runner : nullptr; }

std::string RoomsPreview::room_shot_name(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "sala_%02d.png", index + 1);
    return name;
}

bool RoomsPreview::find_first_route() {
    const GameData* game = GameData::of(this);
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(options_.cuadro_id) : nullptr;
    if (!def) return false;
    // The route the room keeps in the tree, where there is one (a search takes minutes for some rooms).
    if (options_.start_room < static_cast<int>(def->rooms.size())) {
        const std::string kept = files::join(game->root(), "tests/game/levels/route/scripts/" + def->id + "/" + def->id + "_" +
                                                               files::stem(def->rooms[options_.start_room]) + ".txt");
        if (files::exists(kept))
            if (std::optional<InputScript> script = InputScript::load(kept)) {
                first_route_ = std::make_unique<InputScript>(std::move(*script));
                return true;
            }
    }
    RouteWorld world(game->classes(), game->root());
    const std::optional<RouteRoom> room = RouteRoom::of_painting(def, options_.start_room, game->root());
    if (room) {
        const RouteReport report = RouteFinder(world).find(*room, Techniques::allowed_by(*def));
        for (const RouteResult& r : report.results)
            if (r.reached && r.target.kind == RouteTarget::Kind::EXIT) {
                first_route_ = std::make_unique<InputScript>(r.script);
                return true;
            }
    }
    log_error("%s: la sala %d no tiene ruta hasta su salida; no se hacen las capturas.", options_.cuadro_id.c_str(),
              options_.start_room + 1);
    return false;
}

void RoomsPreview::ready() {
    if (!options_.shots_dir.empty() && !files::make_dirs(options_.shots_dir))
        log_error("%s: no se pudo crear la carpeta de capturas «%s».", options_.cuadro_id.c_str(), options_.shots_dir.c_str());
    if (options_.follow_only) return;
    const GameData* game = GameData::of(this);
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def(options_.cuadro_id) : nullptr;
    const int rooms = def ? static_cast<int>(def->rooms.size()) : 0;
    if (options_.start_room < 0 || options_.start_room >= rooms) options_.start_room = 0;
    if (!options_.shots_dir.empty() && options_.routes_dir.empty() && !find_first_route()) {
        end(1);
        return;
    }

    std::unique_ptr<CuadroLevel> made;
    if (options_.cuadro_id == IntroLevel::INTRO_ID) {
        made = std::make_unique<IntroLevel>();
    } else {
        made = std::make_unique<CuadroLevel>();
        made->cuadro_id = options_.cuadro_id;
    }
    made->start_room = options_.start_room;
    if (unattended() && !keyboard_replay()) {
        auto input = std::make_unique<ScriptedInput>();
        input_ = input.get();
        made->scripted_input = std::move(input);
        // An unattended run ends by itself: it never leaves for the stage select.
        made->auto_reload = false;
    }
    level_ = WeakRef<CuadroLevel>(add_child(std::move(made)));
    wire_level();
}

void RoomsPreview::follow(CuadroLevel& level) {
    if (level_) return;
    level_ = WeakRef<CuadroLevel>(&level);
    // The level began where the player begins, in its first room.
    options_.start_room = level.runner ? level.runner->current : 0;
    wire_level();
}

void RoomsPreview::wire_level() {
    LevelRunner* run = runner();
    if (!run || run->room_count() == 0) {
        if (unattended()) end(1);
        return;
    }
    if (!unattended()) return;
    if (keyboard_replay() && tree()) tree()->physics_stepped.connect(this, [this](double) { key_step(); });
    run->transition_started.connect(this, [this](int from, int) {
        // The last frame drawn shows the hero at the exit.
        if (!options_.routes_dir.empty() && !options_.shots_dir.empty()) shot(room_shot_name(from));
        moving_ = false;
        if (pan_frame_ < 0) pan_frame_ = frame_;
    });
    run->transition_finished.connect(this, [this](int to) {
        if (Player* hero = level_ ? level_->player : nullptr; hero && !options_.routes_dir.empty()) stand_for_next_route(*hero);
        play_room(to, true);
        if (arrived_frame_ < 0) arrived_frame_ = frame_;
    });
    play_room(run->current, false);
}

void RoomsPreview::end(int code) {
    std::fflush(stdout);
    if (options_.finished)
        options_.finished(code);
    else if (tree())
        tree()->quit(code);
}

void RoomsPreview::play_room(int index, bool moves_now) {
    script_.reset();
    script_frame_ = 0;
    moving_ = true;
    if (!options_.routes_dir.empty()) {
        const CuadroRegistry::DefPtr def = level_ ? level_->cuadro_def : nullptr;
        const std::string name =
            def && index < static_cast<int>(def->rooms.size()) ? def->id + "_" + files::stem(def->rooms[index]) + ".txt" : "";
        const std::string path = name.empty() ? std::string() : files::join(options_.routes_dir, name);
        // A last room with nothing to leave by (the gallery's hall of doors) has no route: the replay
        // ends there once the hero has stood a moment at its entry.
        const bool last = def && index == static_cast<int>(def->rooms.size()) - 1;
        std::optional<InputScript> script;
        if (last && !path.empty() && !files::exists(path))
            script = InputScript();
        else if (!path.empty())
            script = InputScript::load(path);
        if (!script) {
            log_error("%s: no hay ruta para la sala %d; se deja de repetir.", options_.cuadro_id.c_str(), index + 1);
            end(1);
            return;
        }
        script_ = std::make_unique<InputScript>(std::move(*script));
    } else if (index == options_.start_room && first_route_) {
        script_ = std::make_unique<InputScript>(*first_route_);
    }
    // At the end of a pan the hero moves in this very step, after the runner: it reads the first
    // frame now. In the first room it reads it in the first step.
    if (moves_now) replay_step();
    // Keys fed between steps reach the next step, so a keyboard replay cannot give the hero this
    // step's frame: the routes begin standing (their settling frames), and the hero stands through
    // this step as the first of them, the next step reading the second.
    if (keyboard_replay() && script_ && script_->frame_count() > 0 && script_->held_at(0).empty()) script_frame_ = 1;
}

void RoomsPreview::replay_step() {
    if (!input_) return;  // nothing scripted (a keyboard replay feeds keys in key_step)
    if (!moving_ || !script_) {
        // Frozen in a pan, or with no route to play: nothing held, so the hero stands.
        input_->release_all();
        input_->begin_frame();
        return;
    }
    script_->apply(script_frame_++, *input_);
    input_->begin_frame();
}

bool RoomsPreview::press_bound_key(Input& keyboard, const std::string& action, bool down) {
    for (const InputBinding& b : keyboard.map().bindings(action)) {
        if (b.kind != BindingKind::Key && b.kind != BindingKind::PhysicalKey) continue;
        InputEventKey e;
        if (b.kind == BindingKind::Key)
            e.key = static_cast<Key>(b.code);
        else
            e.physical = static_cast<Scan>(b.code);
        e.pressed = down;
        keyboard.parse_event(e);
        return true;
    }
    return false;
}

void RoomsPreview::key_step() {
    Input* keyboard = Input::of(*this);
    // A step the game held (a find's banner) moves nothing, and the route waits with it: the keys
    // stay as they are, as the hand would hold them.
    if (!keyboard || !stepped_) return;
    stepped_ = false;
    std::vector<std::string> wanted;
    if (moving_ && script_) wanted = script_->held_at(script_frame_++);
    const auto press = [&](const std::string& action, bool down) {
        if (!press_bound_key(*keyboard, action, down))
            log_error("%s: la acción «%s» no tiene tecla; la ruta no se puede tocar con el teclado.", options_.cuadro_id.c_str(),
                      action.c_str());
    };
    for (const std::string& a : keys_held_)
        if (std::find(wanted.begin(), wanted.end(), a) == wanted.end()) press(a, false);
    for (const std::string& a : wanted)
        if (std::find(keys_held_.begin(), keys_held_.end(), a) == keys_held_.end()) press(a, true);
    keys_held_ = std::move(wanted);
}

void RoomsPreview::physics_process(double /*dt*/) {
    // Runs before the level in each step.
    if (!unattended()) return;
    stepped_ = true;
    if (LevelRunner* run = runner()) free_loaded_enemies(*run);
    replay_step();
}

void RoomsPreview::watch_replay() {
    LevelRunner* run = runner();
    if (!script_ || !run || !moving_) return;
    const int room = run->current;
    const bool last = room == run->room_count() - 1;
    if (last && script_frame_ >= script_->frame_count() + SETTLE_FRAMES) {
        if (!options_.shots_dir.empty()) shot(room_shot_name(room));
        moving_ = false;
        end(0);
    } else if (!last && script_frame_ > script_->frame_count() + REPLAY_SLACK_FRAMES) {
        log_error("%s: la ruta de la sala %d no llegó a la salida.", options_.cuadro_id.c_str(), room + 1);
        moving_ = false;
        end(1);
    }
}

void RoomsPreview::watch_shots() {
    if (shots_taken_ == 0 && frame_ == FIRST_SHOT_FRAME) shot("sala_a.png");
    if (shots_taken_ == 1 && pan_frame_ >= 0 && frame_ == pan_frame_ + MID_PAN_FRAMES) shot("paso.png");
    if (shots_taken_ == 2 && arrived_frame_ >= 0 && frame_ == arrived_frame_ + SETTLE_FRAMES) {
        shot("sala_b.png");
        std::fflush(stdout);
        tree()->quit(0);
    }
    if (frame_ > SHOT_TIMEOUT_FRAMES) {
        log_error("%s: el recorrido automático no llegó a la segunda sala.", options_.cuadro_id.c_str());
        tree()->quit(1);
    }
}

void RoomsPreview::shot(const std::string& name) {
    save_dev_shot(this, files::join(options_.shots_dir, name));
    ++shots_taken_;
}

void RoomsPreview::process(double /*dt*/) {
    ++frame_;
    if (!runner()) return;
    if (!options_.routes_dir.empty())
        watch_replay();
    else if (!options_.shots_dir.empty())
        watch_shots();
}

}  // namespace kelvo
