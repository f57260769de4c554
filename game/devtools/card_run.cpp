#include "game/devtools/card_run.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_manager.h"
#include "game/cinematics/opening_cinematic.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/devtools/dev_shot.h"
#include "game/devtools/rooms_preview.h"
#include "game/levels/level_runner.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/screens/stage_select.h"
#include "game/screens/title_screen.h"

namespace kelvo {

namespace {

constexpr const char* ACCEPT = "ui_accept";
// The first room's shot: the hero has stood a moment and set off, the painting's name still shows.
constexpr int FIRST_ROOM_SHOT_FRAME = 45;
// The opening is watched this long before the accept key is held down to skip the rest.
constexpr int OPENING_WATCH_FRAMES = 90;
// A new screen is looked at this long before the first key: the title's picture paints itself in.
constexpr int LOOK_FRAMES = 60;

}  // namespace

CardRun::CardRun(Options options) : Node("DesdeTarjeta"), options_(std::move(options)) {}

CardRun::~CardRun() = default;

bool CardRun::workshop() const { return options_.cuadro_id == IntroLevel::INTRO_ID; }
bool CardRun::gallery() const { return options_.cuadro_id == StageSelect::GALERIA_ID; }

void CardRun::ready() {
    if (options_.routes_dir.empty()) {
        fail("titulo", "falta «--rutas=<carpeta>» con las rutas que se tocan");
        return;
    }
    const GameData* game = GameData::of(this);
    if (!game || !game->cuadros().get_def(options_.cuadro_id)) {
        fail("titulo", "no existe ese cuadro");
        return;
    }
    RoomsPreview::Options replay;
    replay.cuadro_id = options_.cuadro_id;
    replay.routes_dir = options_.routes_dir;
    replay.shots_dir = options_.shots_dir;
    replay.keyboard = true;
    replay.follow_only = true;
    replay.finished = [this](int code) {
        // The replay has told why on the error stream; the line says where.
        if (code != 0) {
            const LevelRunner* r = level_ ? level_->runner : nullptr;
            std::printf("%s etapa=fallo cuadro=%s en=sala sala=%d\n", LINE_PREFIX, options_.cuadro_id.c_str(),
                        r ? r->current + 1 : 0);
        }
        finish(code);
    };
    replay_ = WeakRef<RoomsPreview>(add_child(std::make_unique<RoomsPreview>(std::move(replay))));
    prepare_progress();
}

void CardRun::prepare_progress() {
    GameState* progress = GameState::of(this);
    if (!progress) {
        // Without the saved progress the title has no "Continuar" and the workshop cannot be skipped.
        if (!workshop()) fail("titulo", "no hay progreso guardado en esta partida");
        return;
    }
    progress->reset_in_memory();
    if (workshop()) {
        // A new player: no save, so "Nueva partida" asks nothing. The file is this run's own.
        progress->flush_writes();
        if (!progress->path.empty() && files::exists(progress->path)) files::remove(progress->path);
        return;
    }
    // The workshop behind the player, every painting open. The gallery opens with the eight
    // restored and their pigments won; capa pieces and varnishes stay out, as the routes were
    // proven with the hero's own moves.
    progress->intro_cleared = true;
    if (gallery())
        if (const GameData* game = GameData::of(this))
            for (const CuadroRegistry::DefPtr& def : game->cuadros().selector_defs()) {
                progress->defeated.push_back(def->id);
                progress->visit_order.push_back(def->id);
                if (!def->pigment_id.empty()) progress->pigments.push_back(def->pigment_id);
            }
    if (progress->save_state() != ConfigFile::Error::Ok) fail("titulo", "no se pudo escribir el progreso de la partida");
    // The title asks whether a save exists as it is built.
    progress->flush_writes();
}

void CardRun::line(const char* stage_name, int room) const {
    if (room > 0)
        std::printf("%s etapa=%s cuadro=%s sala=%d\n", LINE_PREFIX, stage_name, options_.cuadro_id.c_str(), room);
    else
        std::printf("%s etapa=%s cuadro=%s\n", LINE_PREFIX, stage_name, options_.cuadro_id.c_str());
    std::fflush(stdout);
}

void CardRun::shot(const char* name) {
    if (options_.shots_dir.empty() || !tree()) return;
    save_dev_shot(this, files::join(options_.shots_dir, name));
}

void CardRun::fail(const char* stage_name, const std::string& why) {
    if (exit_code_ >= 0) return;
    log_error("%s: la partida desde la tarjeta se detiene en «%s»: %s.", options_.cuadro_id.c_str(), stage_name, why.c_str());
    std::printf("%s etapa=fallo cuadro=%s en=%s\n", LINE_PREFIX, options_.cuadro_id.c_str(), stage_name);
    finish(1);
}

void CardRun::finish(int code) {
    if (exit_code_ >= 0) return;
    exit_code_ = code;
    stage_ = Stage::Done;
    std::printf("%s etapa=fin cuadro=%s codigo=%d\n", LINE_PREFIX, options_.cuadro_id.c_str(), code);
    std::fflush(stdout);
    Input* keyboard = Input::of(*this);
    if (keyboard && accept_held_) RoomsPreview::press_bound_key(*keyboard, ACCEPT, false);
    accept_held_ = false;
    // Whatever the level wrote (a capa piece, a sketch) is on the disk before the folder goes.
    if (GameState* progress = GameState::of(this)) progress->flush_writes();
    if (tree()) tree()->quit(code);
}

void CardRun::tap(const std::string& action) {
    Input* keyboard = Input::of(*this);
    if (!keyboard || !RoomsPreview::press_bound_key(*keyboard, action, true)) {
        fail(stage_ == Stage::Select ? "tarjeta" : "titulo", "la acción «" + action + "» no tiene tecla");
        return;
    }
    tapped_ = action;
    since_key_ = 0;
}

bool CardRun::walk_to(Control* target, const char* stage_name) {
    const UiManager* ui = UiManager::of(*this);
    Control* focus = ui ? ui->focus_owner() : nullptr;
    // The screen gives its first focus at the end of the frame it is built in.
    if (!focus || since_key_ < KEY_PACE_FRAMES || stage_frames_ < LOOK_FRAMES) return false;
    if (focus == target) {
        if (workshop() || stage_ == Stage::Select) shot(CARD_SHOT);
        line(stage_name);
        tap(ACCEPT);
        return exit_code_ < 0;
    }
    if (moves_ >= MAX_MOVES) {
        fail(stage_name, "las flechas no llevan el foco hasta su entrada");
        return false;
    }
    // One arrow toward the target, up or down first: the cards lie in rows and the door below them.
    const Rect2 from = focus->global_rect();
    const Vec2 d = target->global_rect().center() - from.center();
    const char* arrow = nullptr;
    if (std::fabs(d.y) > from.size.y * 0.5f)
        arrow = d.y > 0.0f ? "ui_down" : "ui_up";
    else
        arrow = d.x > 0.0f ? "ui_right" : "ui_left";
    ++moves_;
    tap(arrow);
    return false;
}

void CardRun::title_step() {
    auto* title = dynamic_cast<TitleScreen*>(tree()->current_scene());
    if (!title) return;
    Button* target = workshop() ? title->new_button : title->continue_button;
    if (!target || !target->is_visible_in_tree()) {
        fail("titulo", workshop() ? "no está «Nueva partida»" : "no está «Continuar»");
        return;
    }
    if (!walk_to(target, "titulo")) return;
    stage_ = workshop() ? Stage::Opening : Stage::Select;
    stage_frames_ = 0;
    moves_ = 0;
}

void CardRun::opening_step() {
    if (!dynamic_cast<OpeningCinematic*>(tree()->current_scene())) return;
    if (!opening_seen_) {
        opening_seen_ = true;
        stage_frames_ = 0;
        line("apertura");
    }
    // A player who knows the story holds the key through the skip's second; the level comes after.
    if (stage_frames_ < OPENING_WATCH_FRAMES || accept_held_) return;
    Input* keyboard = Input::of(*this);
    if (!keyboard || !RoomsPreview::press_bound_key(*keyboard, ACCEPT, true)) {
        fail("apertura", "la acción «ui_accept» no tiene tecla");
        return;
    }
    accept_held_ = true;
}

void CardRun::select_step() {
    auto* select = dynamic_cast<StageSelect*>(tree()->current_scene());
    if (!select) return;
    if (select->redirected) {
        fail("tarjeta", "el taller no consta como superado");
        return;
    }
    Control* target = nullptr;
    if (gallery()) {
        if (select->galeria_unlocked()) target = select->galeria_button;
    } else if (StageCard* card = select->card_for(options_.cuadro_id); card && card->state != StageCard::State::LOCKED) {
        target = card;
    }
    if (!target) {
        fail("tarjeta", gallery() ? "la puerta de la galería está cerrada" : "el cuadro no tiene tarjeta abierta");
        return;
    }
    if (!walk_to(target, "tarjeta")) return;
    stage_ = Stage::Level;
    stage_frames_ = 0;
}

void CardRun::follow_level() {
    auto* level = dynamic_cast<CuadroLevel*>(tree()->current_scene());
    RoomsPreview* run = replay();
    if (!level || !level->runner || !run) return;
    level_ = WeakRef<CuadroLevel>(level);
    followed_ = true;
    if (accept_held_) {
        // Seen from the level's next step on; nothing in the level answers the interface's accept.
        if (Input* keyboard = Input::of(*this)) RoomsPreview::press_bound_key(*keyboard, ACCEPT, false);
        accept_held_ = false;
    }
    stage_ = Stage::Level;
    level_frames_ = 0;
    line("nivel");
    LevelRunner* runner = level->runner;
    runner->transition_started.connect(this, [this](int from, int) { line("salida", from + 1); });
    runner->transition_finished.connect(this, [this](int to) { line("sala", to + 1); });
    runner->boss_started.connect(this, [this](Node*) {
        reached_arena_ = true;
        const LevelRunner* r = level_ ? level_->runner : nullptr;
        line("arena", r ? r->current + 1 : 0);
    });
    line("sala", runner->current + 1);
    run->follow(*level);
}

void CardRun::physics_process(double /*dt*/) {
    // Before the level's step, so the replay reads the level's very first one as "--teclado" does.
    if (exit_code_ >= 0 || followed_ || !tree()) return;
    if (stage_ == Stage::Level || stage_ == Stage::Opening) follow_level();
}

void CardRun::process(double /*dt*/) {
    if (exit_code_ >= 0 || !tree()) return;
    ++stage_frames_;
    ++since_key_;
    if (!tapped_.empty()) {
        if (Input* keyboard = Input::of(*this)) RoomsPreview::press_bound_key(*keyboard, tapped_, false);
        tapped_.clear();
    }
    if (followed_) {
        // A level that goes away before its routes have played (it could not build, or it left for
        // the stage select) ends the run.
        if (!level_)
            fail("nivel", "el nivel se cerró antes de la arena");
        else if (++level_frames_ == FIRST_ROOM_SHOT_FRAME)
            shot(FIRST_ROOM_SHOT);
        return;
    }
    if (stage_frames_ > STAGE_TIMEOUT_FRAMES) {
        static const char* const NAMES[] = {"titulo", "apertura", "tarjeta", "nivel", "fin"};
        fail(NAMES[static_cast<int>(stage_)], "la pantalla no avanza");
        return;
    }
    switch (stage_) {
        case Stage::Title:
            title_step();
            break;
        case Stage::Opening:
            opening_step();
            break;
        case Stage::Select:
            select_step();
            break;
        case Stage::Level:
        case Stage::Done:
            break;
    }
}

CardRunStart::CardRunStart(CardRun::Options options) : Node("InicioDesdeTarjeta"), options_(std::move(options)) {}

void CardRunStart::ready() {
    SceneTree* t = tree();
    if (!t) return;
    t->add_service_node(std::make_unique<CardRun>(options_));
    t->change_scene_to(TitleScreen::SCENE_ID);
}

}  // namespace kelvo
