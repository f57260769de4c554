/*
 * Plays a kept boss script through a real hero and measures the fight as it runs. ready() matches
 * the id to one of the finder's plans, loads its script, builds the scene and opens either the
 * painting's last room or the arena its level provides. From then on physics_process() feeds the
 * script in and notes the frames where the fight starts and the boss falls; those two marks time
 * the pictures and the quit. read_switches() has to come first, since ready() uses the id and
 * folders it stores.
 */
#include "game/devtools/fight/fight_preview.h"

#include <cstdio>

#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/devtools/dev_shot.h"
#include "game/devtools/fight/fight_finder.h"
#include "game/devtools/fight/fight_world.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_encounter.h"
#include "game/player/player.h"
#include "game/screens/extra_arenas.h"
#include "game/screens/level_overlays.h"
#include "game/ui/boss_bar.h"
#include "game/ui/hud.h"

namespace kelvo {

namespace {

// The view is saved this long after the fight starts (the boss's first attack on its way) and at
// the middle of the script.
constexpr int FIRST_SHOT_AFTER = 150;

}  // namespace

FightPreview::FightPreview() : Node2D("FightPreview") {}

FightPreview::~FightPreview() = default;

// Looked up afresh on each call, so no boss pointer is held between steps. An opened arena takes
// precedence over the runner's room; null means no room, or a room whose boss is absent or of
// another type.
BossBase* FightPreview::boss() const {
    LevelRoom* room = arena_.get() ? arena_.get() : runner_ ? runner_->current_room() : nullptr;
    return room ? dynamic_cast<BossBase*>(room->boss.get()) : nullptr;
}

void FightPreview::read_switches(const CommandLine& switches) {
    id_ = switches.value_or(SWITCH, "taller");
    shots_dir_ = switches.value_or("--pelea-shots", "");
    scripts_dir_ = switches.value_or("--guiones", "");
}

void FightPreview::ready() {
    const GameData* game = GameData::of(this);
    if (!game) return;
    // An empty id, as when read_switches() was never called, falls back to the same default.
    if (id_.empty()) id_ = "taller";
    const std::string dir = scripts_dir_.empty() ? files::join(game->root(), DEFAULT_SCRIPTS) : scripts_dir_;

    // What the hero owns there, as the finder planned the fight.
    FightWorld planner(game->classes(), game->root());
    std::optional<FightPlan> plan;
    // plans() returns a fresh vector, so the match can be moved out of it. The loop does not stop
    // there: with a repeated id the last plan would be kept.
    for (FightPlan& p : FightFinder(planner, game->cuadros()).plans())
        if (p.id == id_) plan = std::move(p);
    // The script is loaded only for a known id; an unknown id and an unreadable script end in the
    // same error and exit code 1.
    script_ = plan ? InputScript::load(files::join(dir, id_ + ".txt")) : std::nullopt;
    if (!plan || !script_) {
        log_error("Peleas: no hay pelea guardada para «%s» en «%s».", id_.c_str(), dir.c_str());
        if (tree()) tree()->quit(1);
        return;
    }

    auto backdrop = std::make_unique<PaintedBackground>();
    backdrop->level_id = plan->main.def ? plan->main.def->id : id_;
    add_child(std::move(backdrop));
    runner_ = add<LevelRunner>();
    // The fight was found with no saved progress behind it: nothing is recorded here either.
    runner_->services = LevelServices::none();
    auto hero = std::make_unique<Player>();
    auto input = std::make_unique<ScriptedInput>();
    // Only a borrowed pointer: the hero owns the input from the next line on.
    input_ = input.get();
    hero->input = std::move(input);
    // Granted in the plan's order, because the script's weapon presses step through the pigments
    // in the order the hero holds them.
    for (const std::string& p : plan->main.pigments) hero->grant_pigment(p);
    hero_ = add_child(std::move(hero));
    camera_ = add<RoomCamera>();
    LevelOverlays::Options options;
    options.intro = false;
    options.banner = false;
    options.finish = [] {};
    const LevelOverlays overlays = LevelOverlays::add_to(*this, *runner_, hero_, options);
    // A folder that cannot be made is only logged; the fight is still played.
    if (!shots_dir_.empty() && !files::make_dirs(shots_dir_))
        log_error("Peleas: no se pudo crear la carpeta de capturas «%s».", shots_dir_.c_str());
    if (plan->main.own_arena) {
        open_own_arena(*plan, overlays);
        return;
    }
    runner_->cuadro_def = plan->main.def;
    // The room count is checked here because the start below uses count - 1: with 4 rooms it
    // starts room 3, and with none it would ask for -1.
    if (!runner_->configure(LevelRunner::sources_of(*plan->main.def), hero_, camera_) || runner_->room_count() == 0) {
        log_error("Peleas: las salas de «%s» no se pueden jugar.", id_.c_str());
        if (tree()) tree()->quit(1);
        return;
    }
    runner_->start(runner_->room_count() - 1);
}

void FightPreview::open_own_arena(const FightPlan& plan, const LevelOverlays& overlays) {
    // The arena the gallery opens for this fight, by the same code the level opens it with, after the
    // hero as in the level; the runner stays empty, as the level's is suspended while an arena is open.
    const GameData* game = GameData::of(this);
    // A null at any link, from the game data to the opened room's boss, falls through to the
    // single error below.
    const auto* open = game && plan.main.def ? game->classes().hook<extra_arenas::OpenFight>(plan.main.def->scene_path,
                                                                                             extra_arenas::OPEN_FIGHT_HOOK)
                                             : nullptr;
    LevelRoom* room = open ? (*open)(*this, *hero_, plan.id) : nullptr;
    BossBase* b = room ? dynamic_cast<BossBase*>(room->boss.get()) : nullptr;
    if (!b) {
        log_error("Peleas: la arena de «%s» no se pudo abrir.", id_.c_str());
        if (tree()) tree()->quit(1);
        return;
    }
    // From here boss() finds this arena before it asks the runner.
    arena_ = WeakRef<LevelRoom>(room);
    if (const RoomEncounter* enc = room->encounter_contract; enc && camera_) {
        camera_->set_limits(enc->camera_region);
        camera_->set_target(hero_);
        camera_->snap_to(enc->camera_region.center());
    }
    if (overlays.boss_bar) {
        overlays.boss_bar->bind(b);
        overlays.boss_bar->set_shown(true);
    }
    if (overlays.hud) overlays.hud->set_boss_active(true);
}

// Counts calls, whatever number the picture bears; physics_process() uses the count to keep the
// pictures in order.
void FightPreview::shot(int n) {
    ++shots_;
    if (shots_dir_.empty()) return;
    save_dev_shot(this, files::join(shots_dir_, "pelea_" + std::to_string(n) + ".png"));
}

void FightPreview::physics_process(double /*dt*/) {
    // Runs before the runner and the hero in each step: the hero reads this step's frame.
    if (!input_ || !script_) return;
    // The increment comes with the read, so below frame_ is the number of frames already fed: 1
    // after script frame 0. Both marks are kept on that count.
    script_->apply(frame_++, *input_);
    input_->begin_frame();
    const BossBase* b = boss();
    // A boss that is gone counts as beaten, but only once fight_frame_ is set; otherwise the steps
    // before the fight would pass for a win.
    const bool down = !b || b->mode == BossBase::Mode::DEFEATED;
    if (fight_frame_ < 0 && b && b->mode == BossBase::Mode::FIGHTING) fight_frame_ = frame_;
    if (won_frame_ < 0 && down && fight_frame_ >= 0) {
        won_frame_ = frame_;
        std::printf("pelea %s: jefe vencido en %.1f s, vida %d/%d\n", id_.c_str(), fight_seconds(frame_ - fight_frame_),
                    hero_->health, hero_->max_health());
        std::fflush(stdout);
    }
    // Without a pictures folder nothing below runs, so the preview does not quit by itself when
    // the fight ends.
    if (shots_dir_.empty()) return;
    if (shots_ == 0 && fight_frame_ >= 0 && frame_ == fight_frame_ + FIRST_SHOT_AFTER) shot(1);
    // Halfway between the fight's start and the script's end: 3000 frames with a start at 200 give
    // 1500 + 100 = 1600.
    if (shots_ == 1 && frame_ >= script_->frame_count() / 2 + fight_frame_ / 2) shot(2);
    if (won_frame_ >= 0 && frame_ == won_frame_ + AFTER_FRAMES) {
        // A boss beaten before the halfway frame still gets its second picture, taken at the same
        // moment as the third.
        if (shots_ < 2) shot(2);
        shot(3);
        tree()->quit(0);
    }
    // The boss has 3 * 45 = 135 frames past the script's end to fall; a 3000-frame script fails at
    // frame 3136.
    if (won_frame_ < 0 && frame_ > script_->frame_count() + 3 * AFTER_FRAMES) {
        log_error("Peleas: el guion de «%s» terminó sin vencer al jefe.", id_.c_str());
        shot(3);
        tree()->quit(1);
    }
}

}  // namespace kelvo
