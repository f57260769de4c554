#include "game/devtools/rooms_preview.h"

#include <cstdio>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/render/canvas.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/input_script.h"
#include "game/core/scripted_input.h"
#include "game/devtools/placeholder_hero.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_classes.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/level_overlays.h"
#include "game/screens/pause_menu.h"

namespace kelvo {

namespace {

// Frames after arriving before a shot, so the camera has settled.
constexpr int SETTLE_FRAMES = 40;
// Frames into the 27-step pan for its shot: about halfway.
constexpr int MID_PAN_FRAMES = 12;
// A replayed room that is not left within this many steps past its script's end has failed.
constexpr int REPLAY_SLACK_FRAMES = 60 * 3;

Color marker_color(char32_t c) {
    switch (c) {
        case U'S':
        case U'E':
            return Color::from_rgba8(0x3f, 0x8f, 0x4f);
        case U'C':
            return Color::from_rgba8(0xe8, 0xc0, 0x40);
        case U'^':
        case U'f':
        case U'x':
            return Color::from_rgba8(0xc0, 0x40, 0x30);
        case U'~':
            return Color::from_rgba8(0x40, 0x70, 0xc0, 140);
        case U'h':
        case U'H':
            return Color::from_rgba8(0xe0, 0x60, 0x90);
        case U'B':
        case U'G':
            return Color::from_rgba8(0x70, 0x40, 0x90);
        default:
            return Color::from_rgba8(0x30, 0x30, 0x30);
    }
}

// Markers whose objects the room now makes itself need no stand-in dot.
bool has_own_look(char32_t c, const ClassRegistry* classes) {
    const char* id = nullptr;
    switch (c) {
        case U'C':
            id = room_classes::CHECKPOINT;
            break;
        case U'^':
            id = room_classes::HAZARD;
            break;
        case U'x':
            id = room_classes::ERASING_TILE;
            break;
        case U'f':
            id = room_classes::FIRE_JET;
            break;
        case U'l':
            id = room_classes::CONSTRUCTION_LINE;
            break;
        case U'~':
            id = room_classes::WATER_ZONE;
            break;
        case U'Y':
            id = room_classes::EASEL;
            break;
        case U'O':
            id = room_classes::BOCETO;
            break;
        case U'h':
        case U'H':
            id = room_classes::LIFE_DROP;
            break;
        case U'S':
        case U'E':
            return true;  // entry and exit read from the room's shape
        default:
            return false;
    }
    return classes && classes->exists(id);
}

}  // namespace

RoomsPreview::RoomsPreview(std::string shots_dir, int start_room, HeroFactory make_hero)
    : Node2D("Taller"),
      cuadro_id_(CuadroRegistry::INTRO_ID),
      shots_dir_(std::move(shots_dir)),
      start_room_(start_room),
      make_hero_(std::move(make_hero)) {}

void RoomsPreview::set_cuadro_id(const std::string& id) {
    cuadro_id_ = id;
    if (id != CuadroRegistry::INTRO_ID) set_name("CuadroLevel");
}

RoomsPreview::~RoomsPreview() = default;

void RoomsPreview::set_replay(std::string routes_dir, std::function<ScriptedInput*()> input) {
    routes_dir_ = std::move(routes_dir);
    replay_input_of_ = std::move(input);
}

std::string RoomsPreview::room_shot_name(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "sala_%02d.png", index + 1);
    return name;
}

void RoomsPreview::replay_room(int index, bool moves_now) {
    char name[48];
    std::snprintf(name, sizeof name, "taller_sala_%02d.txt", index + 1);
    std::optional<InputScript> script = InputScript::load(files::join(routes_dir_, name));
    if (!script) {
        log_error("Taller: no hay ruta para la sala %d; se deja de repetir.", index + 1);
        if (tree()) tree()->quit(1);
        return;
    }
    script_ = std::make_unique<InputScript>(std::move(*script));
    script_frame_ = 0;
    replay_moving_ = true;
    // At the end of a pan the hero moves in this very step, after the runner: it reads the first
    // frame now. In the first room it reads it in the first step.
    if (moves_now) replay_step();
}

void RoomsPreview::replay_step() {
    if (!replay_input_ || !script_) return;
    if (!replay_moving_) {
        // Frozen in a pan: nothing held, so the next room starts from rest as the search did.
        replay_input_->release_all();
        replay_input_->begin_frame();
        return;
    }
    script_->apply(script_frame_++, *replay_input_);
    replay_input_->begin_frame();
}

void RoomsPreview::watch_replay() {
    if (!script_ || !runner_ || !replay_moving_) return;
    const int room = runner_->current;
    const bool last = room == runner_->room_count() - 1;
    if (last && script_frame_ >= script_->frame_count() + SETTLE_FRAMES) {
        if (!shots_dir_.empty()) shot(room_shot_name(room).c_str());
        std::fflush(stdout);
        tree()->quit(0);
    } else if (!last && script_frame_ > script_->frame_count() + REPLAY_SLACK_FRAMES) {
        log_error("Taller: la ruta de la sala %d no llegó a la salida.", room + 1);
        tree()->quit(1);
    }
}

void RoomsPreview::physics_process(double /*dt*/) {
    // Runs before the runner and the hero in each step.
    if (routes_dir_.empty()) return;
    // The routes were found without enemies: rooms are played without them too, including a room
    // built again after a death.
    if (runner_)
        for (int i : runner_->loaded_indices()) {
            LevelRoom* room = runner_->room_at(i);
            if (!room) continue;
            for (const WeakRef<Node>& e : room->enemies)
                if (Node* n = e.get()) n->free_now();
            room->enemies.clear();
        }
    replay_step();
}

void RoomsPreview::ready() {
    // The painted backdrop comes first, so the rooms stand in front of it.
    auto backdrop = std::make_unique<PaintedBackground>();
    backdrop->level_id = cuadro_id_;
    add_child(std::move(backdrop));
    runner_ = add<LevelRunner>();
    // A player plays the real hero; a replay drives it from the routes' scripts.
    const bool played = make_hero_ && shots_dir_.empty() && routes_dir_.empty();
    if (played || (make_hero_ && !routes_dir_.empty())) {
        hero_ = add_child(make_hero_(*this));
        if (replay_input_of_) replay_input_ = replay_input_of_();
    } else {
        box_ = add<PlaceholderHero>();
        hero_ = box_;
    }
    camera_ = add<RoomCamera>();
    if (played) {
        const App* app = App::instance();
        const bool show_hud = !(app && app->command_line().has("--no-hud"));
        LevelOverlays::add_to(*this, *runner_, dynamic_cast<Player*>(hero_), show_hud);
        add<PauseMenu>();
    }
    if (const GameData* game = GameData::of(this)) runner_->cuadro_def = game->cuadros().get_def(cuadro_id_);
    std::vector<RoomSource> sources;
    if (runner_->cuadro_def) sources = LevelRunner::sources_of(*runner_->cuadro_def);
    if (!runner_->configure(std::move(sources), hero_, camera_) || runner_->room_count() == 0) {
        log_error("%s: las salas de «%s» no se pueden jugar; se muestra el lienzo vacío.", name().c_str(), cuadro_id_.c_str());
        return;
    }
    runner_->room_changed.connect(this, [this](int) { queue_redraw(); });
    runner_->transition_started.connect(this, [this](int from, int) {
        queue_redraw();
        if (!routes_dir_.empty()) {
            // The last frame drawn shows the hero at the exit.
            if (!shots_dir_.empty()) shot(room_shot_name(from).c_str());
            replay_moving_ = false;
        }
        if (pan_frame_ < 0) pan_frame_ = frame_;
    });
    runner_->transition_finished.connect(this, [this](int to) {
        if (!routes_dir_.empty()) replay_room(to, true);
        if (arrived_frame_ < 0) arrived_frame_ = frame_;
    });
    if (box_) box_->set_autopilot(!shots_dir_.empty());
    if (!shots_dir_.empty() && !files::make_dirs(shots_dir_))
        log_error("Taller: no se pudo crear la carpeta de capturas «%s».", shots_dir_.c_str());
    const int first = start_room_ >= 0 && start_room_ < runner_->room_count() ? start_room_ : 0;
    runner_->start(first);
    if (!routes_dir_.empty()) replay_room(first, false);
}

void RoomsPreview::drive_autopilot() {
    LevelRoom* room = runner_->current_room();
    if (!room || !box_) return;
    box_->auto_run = 1.0f;
    // Jump at walls and at the edge of a drop.
    const Vec2 p = box_->global_position();
    const bool floor_ahead = room->is_solid_px(p + Vec2{20.0f, LevelHero::SIZE.y * 0.5f + 4.0f});
    if (box_->is_on_floor() && (box_->is_on_wall() || !floor_ahead)) box_->auto_jump = true;
}

void RoomsPreview::shot(const char* name) {
    FrameCapture* capture = tree() ? tree()->frame_capture() : nullptr;
    const std::string path = files::join(shots_dir_, name);
    if (capture && capture->save_canvas_png(path)) std::printf("shot saved: %s\n", path.c_str());
    ++shots_taken_;
}

void RoomsPreview::process(double /*dt*/) {
    ++frame_;
    if (!routes_dir_.empty()) return watch_replay();
    if (shots_dir_.empty() || !runner_) return;
    drive_autopilot();
    if (shots_taken_ == 0 && frame_ == 45) shot("sala_a.png");
    if (shots_taken_ == 1 && pan_frame_ >= 0 && frame_ == pan_frame_ + MID_PAN_FRAMES) shot("paso.png");
    if (shots_taken_ == 2 && arrived_frame_ >= 0 && frame_ == arrived_frame_ + SETTLE_FRAMES) {
        shot("sala_b.png");
        std::fflush(stdout);
        tree()->quit(0);
    }
    if (frame_ > SHOT_TIMEOUT_FRAMES) {
        log_error("Taller: el recorrido automático no llegó a la segunda sala.");
        tree()->quit(1);
    }
}

void RoomsPreview::draw(Canvas& canvas) {
    if (!runner_) return;
    TextStyle label;
    label.size = 10.0f;
    label.color = Color::from_rgba8(0xf4, 0xec, 0xd8);
    label.align = TextAlign::Center;
    label.max_width = 16.0f;
    const ClassRegistry* classes = runner_->game ? &runner_->game->classes() : nullptr;
    for (int i : runner_->loaded_indices()) {
        LevelRoom* room = runner_->room_at(i);
        for (const auto& [c, cells] : room->markers) {
            if (has_own_look(c, classes)) continue;
            const Color col = marker_color(c);
            for (Vec2 cell : cells) {
                const Vec2 p = room->position() + cell;
                if (c == U'~') {
                    canvas.draw_rect(Rect2{p - Vec2{8, 8}, Vec2{16, 16}}, col);
                    continue;
                }
                canvas.draw_circle(p, 6.0f, col);
                label.color = c == U'C' ? Color::from_rgba8(0x2a, 0x1a, 0x10) : Color::from_rgba8(0xf4, 0xec, 0xd8);
                canvas.draw_text(p - Vec2{8, 6}, room_text::encode(c), label);
            }
        }
    }
}

}  // namespace kelvo
