/*
 * Drives the game through a fixed list of screens, or measures its frame rate, and then quits with
 * an exit code. ready switches the progress to a separate save and picks the mode; physics_process
 * then calls stage_step or probe_step on each tick. In capture mode, start_stage sets up a screen,
 * stage_step poses it by counting ticks, and capture saves it and starts the next. Every ending
 * goes through finish, which removes the save. The switches must be read before ready runs.
 */
#include "game/cuadros/galeria/demo/galeria_demo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/window_view.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/cine_panel.h"
#include "game/core/audio.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/ending/borron_cinematic.h"
#include "game/cuadros/galeria/ending/credits_screen.h"
#include "game/cuadros/galeria/ending/ending_cinematic.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/stage_select.h"
#include "game/screens/title_screen.h"
#include "game/ui/fps_counter.h"

namespace kelvo {

namespace {

// The order matches the stage numbers tested in start_stage, stage_step and stage_borron_form, so
// inserting a name means renumbering all three and changing STAGES.
constexpr const char* NAMES[GaleriaDemo::STAGES] = {
    "01_selector_galeria", "02_galeria_sala1", "03_galeria_sala2",     "04_galeria_sala3", "05_galeria_sala4",
    "06_revancha_hub",     "07_cine_borron",   "08_borron_fase1",      "09_borron_fase2",  "10_borron_fase3",
    "11_cine_final",       "12_creditos",      "13_titulo_completado",
};
// Beside each room's first checkpoint, on the floor, with the room's first pieces in view.
constexpr Vec2 ROOM_SPOT{88.0f, 268.0f};
constexpr Vec2 HUB_SPOT{456.0f, 268.0f};
constexpr const char* CLEARED_FOR_HUB[] = {"musa_rota", "coloso_fresco", "carboncillo"};

// Writes rest only when the prefix matches; "--out=" with nothing after it matches and leaves rest
// empty.
bool starts_with(const std::string& s, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (s.rfind(p, 0) != 0) return false;
    rest = s.substr(p.size());
    return true;
}

// Width and height from a PNG file's header; zeros when it cannot be read.
std::pair<int, int> png_size(const std::string& path) {
    const auto bytes = files::read_bytes(path);
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and the 4-byte IHDR tag, so
    // width is at byte 16, height at byte 20, and 24 bytes are enough.
    if (!bytes || bytes->size() < 24) return {0, 0};
    // Big-endian: the bytes 00 00 02 80 give 2 * 256 + 128 = 640. Reading them as unsigned keeps
    // values above 127 from turning negative.
    auto be32 = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes->data()) + at;
        return static_cast<int>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]});
    };
    return {be32(16), be32(20)};
}

}  // namespace

// Keeps ticking while the tree is paused, which the cinematic stages need because they pause it
// while they play.
GaleriaDemo::GaleriaDemo() : Node("GaleriaDemo") { set_process_mode(ProcessMode::Always); }
GaleriaDemo::~GaleriaDemo() = default;

const char* GaleriaDemo::capture_name(int index) { return index >= 0 && index < STAGES ? NAMES[index] : ""; }

bool GaleriaDemo::in_source_tree(const std::string& packaged_root) {
    return files::exists(files::join(packaged_root, "CMakeLists.txt"));
}

const std::vector<std::string>& GaleriaDemo::switch_names() {
    static const std::vector<std::string> names = {"--shots", "--out", "--probe", "--probe-mode", "--probe-etapas"};
    return names;
}

// Arguments it does not know are skipped, and a repeated switch keeps its last value. Text that is
// not a number reads as 0, which leaves the probe off.
void GaleriaDemo::read_switches(const CommandLine& cmd) {
    for (const std::string& arg : cmd.args()) {
        std::string v;
        if (arg == "--shots")
            do_shots = true;
        else if (starts_with(arg, "--out=", v))
            out_dir = v;
        else if (starts_with(arg, "--probe=", v))
            probe_seconds = std::atof(v.c_str());
        else if (starts_with(arg, "--probe-mode=", v))
            probe_mode = v;
        else if (starts_with(arg, "--probe-etapas=", v))
            probe_timed_every = std::atoi(v.c_str());
    }
}

// Without a GameState nothing is changed and save_path_ stays empty, so finish has no file to
// remove.
void GaleriaDemo::prepare_progress() {
    GameState* progress = GameState::of(this);
    const GameData* game = GameData::of(this);
    if (!progress) return;
    // From here on only the tool's own file, beside the player's, is written.
    save_path_ = progress->path.empty() ? std::string{} : files::join(files::parent_dir(progress->path), SAVE_FILE);
    // The path changes before the reset and the marks below, so that none of them can reach the
    // player's file.
    progress->path = save_path_;
    progress->reset_in_memory();
    progress->mark_intro_cleared(0.0, 0);
    if (game)
        for (const auto& def : game->cuadros().selector_defs()) {
            progress->mark_defeated(def->id);
            if (!def->pigment_id.empty()) progress->grant_pigment(def->pigment_id);
        }
    progress->debug_unlock_galeria = true;
}

void GaleriaDemo::ready() {
    // The capture and probe tool writes into the data folder: it runs only from the source tree.
    if (!in_source_tree(GameData::packaged_path(this, ""))) {
        log_error("galeria_demo: solo se ejecuta desde el árbol de fuentes del juego.");
        // Ends before prepare_progress, so the player's progress is untouched and save_path_ is
        // still empty when finish looks at it.
        finish(1);
        return;
    }
    prepare_progress();
    if (Audio* audio = Audio::of(this)) audio->mute_playback = true;
    if (do_shots) {
        // A relative folder is taken from the packaged data root, not from the working directory.
        if (!std::filesystem::path(out_dir).is_absolute()) out_dir = GameData::packaged_path(this, out_dir);
        if (!files::make_dirs(out_dir)) {
            log_error("galeria_demo: no se pudo crear la carpeta de capturas «%s».", out_dir.c_str());
            finish(1);
            return;
        }
        start_stage(0);
        return;
    }
    if (probe_seconds > 0.0) {
        // Any mode other than "sala1" opens the last room and goes on to the fight.
        add_level(probe_mode == "sala1" ? 0 : hub_room(), true);
        if (probe_mode != "sala1" && tree()) {
            // The call runs later, when the level could already be gone, so it holds a weak
            // reference and checks it.
            WeakRef<GaleriaLevel> l = level;
            tree()->call_deferred([l] {
                if (GaleriaLevel* g = l.get()) g->enter_borron();
            });
        }
        return;
    }
    // With neither captures nor a probe asked for, the tool quits at once with success.
    finish(0);
}

int GaleriaDemo::hub_room() const {
    const GameData* game = GameData::of(this);
    const CuadroRegistry::DefPtr def = game ? game->cuadros().get_def("galeria") : nullptr;
    // Five rooms give index 4. A missing definition or an empty room list falls back to room 0.
    return def && !def->rooms.empty() ? static_cast<int>(def->rooms.size()) - 1 : 0;
}

GaleriaLevel* GaleriaDemo::add_level(int room, bool unlock) {
    auto made = std::make_unique<GaleriaLevel>();
    // The settings go in before add_child, so they are in place when the level enters the tree.
    // This node then owns the level, and level and current only watch it.
    made->auto_reload = false;
    made->boss_intros = false;
    made->start_room = room;
    made->debug_unlock_borron = unlock;
    GaleriaLevel* raw = add_child(std::move(made));
    level = WeakRef<GaleriaLevel>(raw);
    current = WeakRef<Node>(raw);
    return raw;
}

void GaleriaDemo::start_stage(int index) {
    // The old screen is only queued for deletion and may still exist while the next is built, so
    // both references are cleared before anything new is stored in them.
    if (Node* old = current.get()) old->queue_free();
    current = WeakRef<Node>();
    level = WeakRef<GaleriaLevel>();
    stage = index;
    steps = 0;
    GameState* progress = GameState::of(this);
    if (stage >= 1 && stage <= 4) {
        // Stages 1 to 4 show rooms 0 to 3.
        add_level(stage - 1, false);
    } else if (stage == 0) {
        auto select = std::make_unique<StageSelect>();
        select->auto_enter = false;
        select->redirect_if_locked = false;
        current = WeakRef<Node>(add_child(std::move(select)));
    } else if (stage == 5) {
        // Progress is not reset between stages, so these rematches stay cleared for every later
        // capture too.
        if (progress)
            for (const char* id : CLEARED_FOR_HUB) progress->mark_rematch_cleared(id);
        add_level(hub_room(), false);
    } else if (stage == 6) {
        auto* cine = add<BorronCinematic>();
        current = WeakRef<Node>(cine);
        cine->play();
    } else if (stage >= 7 && stage <= 9) {
        add_level(hub_room(), true);
        WeakRef<GaleriaLevel> l = level;
        if (tree())
            tree()->call_deferred([l] {
                if (GaleriaLevel* g = l.get()) g->enter_borron();
            });
    } else if (stage == 10) {
        current = WeakRef<Node>(add<EndingCinematic>());
    } else if (stage == 11) {
        current = WeakRef<Node>(add<CreditsScreen>());
    } else if (stage == 12) {
        // Marked before the title screen is created, so the screen finds the game already
        // completed.
        if (progress) progress->mark_game_completed();
        auto title = std::make_unique<TitleScreen>();
        title->auto_navigate = false;
        current = WeakRef<Node>(add_child(std::move(title)));
    } else {
        // Reached when capture asks for the stage after the last one, which is how a full run ends
        // with code 0.
        finish(0);
    }
}

// Called on every tick of the room and fight stages, so damage cannot add up while the capture is
// awaited.
void GaleriaDemo::full_health() {
    GaleriaLevel* l = level.get();
    if (!l || !l->player) return;
    l->player->health = l->player->max_health();
    l->player->iframes = 0.0f;
}

// Puts the boss straight into the form for stages 7 to 9; another stage would index outside the
// table. Stage 8, for example, takes entry 1: health 30, phase 1 and "ola_tinta". Stage 7 keeps
// the boss's own health and phase and uses only the pattern name.
void GaleriaDemo::stage_borron_form() {
    GaleriaLevel* l = level.get();
    auto* boss = l ? dynamic_cast<BorronBoss*>(l->arena_boss.get()) : nullptr;
    if (!boss || !boss->alive()) return;
    struct Form {
        int health;
        int phase;
        const char* pattern;
    };
    const Form forms[] = {{0, 0, "columnas"}, {30, 1, "ola_tinta"}, {10, 2, "anillos_pulso"}};
    const Form& f = forms[stage - 7];
    if (stage > 7) {
        boss->health = f.health;
        boss->phase_index = f.phase;
        // The fields were written directly, so the signals are sent by hand to let listeners
        // follow.
        boss->phase_changed.emit(f.phase);
        boss->health_changed.emit(boss->health, boss->max_health);
    }
    boss->mode = BossBase::Mode::FIGHTING;
    boss->start_pattern(f.pattern);
}

void GaleriaDemo::stage_step() {
    // Poses are set at ticks 10 to 20 and the picture is taken at tick 45, which leaves the screen
    // time to settle. A fight pattern started at tick 12 has run for 33 ticks by then.
    ++steps;
    if (stage == 0 && steps == 15)
        if (auto* select = dynamic_cast<StageSelect*>(current.get()); select && select->galeria_button)
            select->galeria_button->grab_focus();
    if (stage >= 1 && stage <= 4) {
        full_health();
        if (steps == 20)
            if (GaleriaLevel* l = level.get(); l && l->runner && l->runner->current_room() && l->player) {
                l->player->place_at(l->runner->current_room()->position() + ROOM_SPOT);
                l->player->set_velocity(Vec2{});
            }
    }
    if (stage == 5 && steps == 20)
        if (GaleriaLevel* l = level.get(); l && l->runner && l->runner->current_room() && l->player) {
            l->player->place_at(l->runner->current_room()->position() + HUB_SPOT);
            l->player->set_velocity(Vec2{});
        }
    if ((stage == 6 || stage == 10) && steps == 10) {
        CinePanel* panel = nullptr;
        if (auto* c = dynamic_cast<BorronCinematic*>(current.get())) panel = c->panel;
        if (auto* c = dynamic_cast<EndingCinematic*>(current.get())) panel = c->panel;
        // Moves the still 2.5 seconds further on, beyond the time the ticks give it.
        if (panel) panel->advance(2.5);
    }
    if (stage >= 7 && stage <= 9) {
        full_health();
        if (steps == 12) stage_borron_form();
    }
    if (stage == 11 && steps == 10)
        if (auto* credits = dynamic_cast<CreditsScreen*>(current.get()); credits && credits->content) {
            credits->scroll_y = 32.0f;
            // Moves the list in the same step as scroll_y, so the two agree at once.
            credits->content->set_position(Vec2{CreditsScreen::LIST_X, 32.0f});
        }
    // Has to stay last: capture starts the next stage and sets steps back to 0.
    if (steps == CAPTURE_STEP) capture();
}

void GaleriaDemo::capture() {
    const std::string path = files::join(out_dir, std::string(capture_name(stage)) + ".png");
    FrameCapture* cap = tree() ? tree()->frame_capture() : nullptr;
    if (!cap || !cap->save_canvas_png(path)) {
        log_error("galeria_demo: no se pudo guardar la captura «%s».", path.c_str());
        finish(1);
        return;
    }
    const auto [w, h] = png_size(path);
    std::printf("[galeria_demo] captura %s (%d, %d)\n", path.c_str(), w, h);
    std::fflush(stdout);
    // The finished screen may still hold the pause while it waits for deletion, so it is released
    // before the next one starts.
    if (tree()) tree()->unpause(current.get());
    start_stage(stage + 1);
}

void GaleriaDemo::probe_step() {
    ++steps;
    GaleriaLevel* l = level.get();
    if (!l) return;
    // Renewed on every tick so that the player is not hurt during the measurement.
    if (l->player) l->player->iframes = 99.0f;
    if (auto* boss = dynamic_cast<BorronBoss*>(l->arena_boss.get()); boss && boss->alive() && l->arena_open()) {
        // After 120 ticks the fight is moved to its second form once; phase_index is then 1, so
        // this does not repeat.
        if (boss->phase_index == 0 && steps > FORM_TWO_AFTER && boss->mode == BossBase::Mode::FIGHTING) {
            boss->health = 32;
            boss->phase_index = 1;
            boss->phase_changed.emit(1);
            // Set again after the signal, so the fight goes on even if a listener changed the
            // mode.
            boss->mode = BossBase::Mode::FIGHTING;
        }
        // A floor on health keeps the boss from being worn down before the probe is over.
        if (boss->health < 16) boss->health = 16;
    }
    const WindowView* view = tree() ? tree()->window() : nullptr;
    const std::string window =
        FpsCounter::window_text(view ? view->viewport().window_width : 0, view ? view->viewport().window_height : 0);
    if (steps == PROBE_STEP && l->fps) {
        probe_started = true;
        l->fps->start_probe(probe_seconds, 2.0, probe_timed_every);
        std::printf("PROBE start: mode=%s window=%s oil=%s\n", probe_mode.c_str(), window.c_str(), l->oil_mode.c_str());
        std::fflush(stdout);
    }
    if (probe_started && l->fps && l->fps->probe_done()) {
        const FpsReport r = l->fps->probe_report();
        std::printf(
            "PROBE result: mode=%s window=%s seconds=%.1f frames=%d avg_fps=%.1f min_fps_1s_window=%.1f "
            "worst_frame_ms=%.1f min_fps_single_frame=%.1f\n",
            probe_mode.c_str(), window.c_str(), r.seconds, r.frames, r.avg_fps, r.min_fps_1s_window, r.worst_frame_ms,
            r.min_fps_single_frame);
        std::fflush(stdout);
        const FrameCostMeter& costs = l->fps->probe_costs();
        // The cost lines go to stderr, apart from the PROBE lines on stdout.
        std::fprintf(stderr, "%s\n%s\n%s\n", costs.quads_line().c_str(), costs.passes_line().c_str(), costs.worst_line().c_str());
        probe_started = false;
        finish(0);
    }
}

void GaleriaDemo::physics_process(double /*dt*/) {
    // Ticks can still arrive after quit has been asked for, and must not start more work.
    if (exit_code >= 0) return;
    if (do_shots)
        stage_step();
    else if (probe_seconds > 0.0)
        probe_step();
}

void GaleriaDemo::finish(int code) {
    // The first exit code stands; later calls do nothing.
    if (exit_code >= 0) return;
    exit_code = code;
    // A write still on its way would bring the file back after it is removed.
    if (GameState* progress = GameState::of(this)) progress->flush_writes();
    if (!save_path_.empty()) files::remove(save_path_);
    if (tree()) tree()->quit(code);
}

}  // namespace kelvo
