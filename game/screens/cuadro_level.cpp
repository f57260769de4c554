/*
 * Turns a painting's id into a playable level when the node enters the tree. The build settles the
 * switches and the record first, then picks the node that will hold the world, fills it, and has
 * the runner load the rooms with the hero and camera. Only after the rooms have loaded are the
 * music, camera shakes and overlays connected. A missing record or missing rooms end the build
 * early through leave_unbuilt, so code that extends it must expect some of the part pointers to be
 * null.
 */
#include "game/screens/cuadro_level.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/player_input.h"
#include "game/fx/backdrop/painted_background.h"
#include "game/fx/oil/oil_post.h"
#include "game/fx/oil/oil_switches.h"
#include "game/levels/level_runner.h"
#include "game/levels/play_ink.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/screens/level_flow.h"
#include "game/screens/level_overlays.h"
#include "game/ui/banner.h"

namespace kelvo {

CuadroLevel::CuadroLevel() : Node2D("CuadroLevel") {}
CuadroLevel::CuadroLevel(const char* name, std::string id) : Node2D(name), cuadro_id(std::move(id)), workshop_(true) {}
// Defined here because the header only declares PlayerInput, and the unique_ptr holding it needs
// the full type to delete it.
CuadroLevel::~CuadroLevel() = default;

void CuadroLevel::ready() { build(); }

void CuadroLevel::leave_unbuilt() {
    // The scene changes at the end of the frame, after whatever extends this build has run.
    if (SceneTree* t = tree()) t->change_scene_to(fallback_scene());
}

void CuadroLevel::build() {
    const LevelSwitches* sw = switches;
    // Switches set on the level win; the run's own are used only when there are none.
    if (const RunSwitches* run = RunSwitches::of(this); !sw && run) sw = &run->level;
    if (sw && sw->oil_mode) oil_mode = *sw->oil_mode;
    // The switch can only hide the HUD; without it, show_hud keeps the value its owner gave it.
    if (sw && sw->no_hud) show_hud = false;
    const GameData* game = GameData::of(this);
    cuadro_def = game ? game->cuadros().get_def(cuadro_id) : nullptr;
    if (!cuadro_def && !workshop_) {
        log_error(NO_DEF_FORMAT, cuadro_id.c_str());
        leave_unbuilt();
        return;
    }
    // The workshop without its record still builds, with no rooms, so it stops at the runner.
    static const CuadroDef no_def{};
    const CuadroDef& def = cuadro_def ? *cuadro_def : no_def;

    const oil_switches::OilMode mode = oil_switches::mode(oil_mode);
    if (mode != oil_switches::OilMode::Off) {
        oil = add<OilPost>();
        oil_switches::apply_mode(*oil, mode);
        oil->set_grade(cuadro_id);
        world = oil->world();
        if (sw) oil_switches::apply_scales(*oil, sw->oil_scales);
    } else {
        world = this;
    }

    // The workshop has no stain: no light, and its rooms stay dry.
    if (!workshop_ && !mancha) {
        const GameState* progress = GameState::of(this);
        mancha = game->cuadros().resolve_mancha(cuadro_id, progress ? progress->visit_order : std::vector<std::string>{});
    }
    if (oil && mancha) oil->set_light(mancha->tint, mancha->tint_amount, mancha->brightness);

    // The backdrop finds the painting's look and picture from its id; a picture path naming no
    // file is skipped there.
    auto backdrop = std::make_unique<PaintedBackground>();
    backdrop->set_name("Background");
    // The id is empty when the workshop runs on no_def, so the level's own id stands in.
    backdrop->level_id = def.id.empty() ? cuadro_id : def.id;
    background = world->add_child(std::move(backdrop));

    auto hero = std::make_unique<Player>();
    hero->set_name("Player");
    // The scripted input is moved into the hero, which leaves the level's own pointer empty
    // afterwards.
    hero->input = scripted_input ? std::move(scripted_input) : PlayerInput::live(*this);
    hero->outline_ink = play_ink::of(&def);
    hero->blink_color = def.hero_blink_color;
    if (const GameState* progress = GameState::of(this); progress && !workshop_) hero->load_progress(*progress);

    auto cam = std::make_unique<RoomCamera>();
    cam->set_name("Camera");

    auto run = std::make_unique<LevelRunner>();
    run->set_name("Runner");
    run->cuadro_def = cuadro_def;
    run->tile_texture_path = def.tile_texture_path;
    run->mancha_level = mancha ? mancha->level : 0;

    // Ownership passes to the world node here; the members keep plain pointers to the parts, so
    // everything the parts need from the unique_ptrs is set above.
    runner = world->add_child(std::move(run));
    player = world->add_child(std::move(hero));
    camera = world->add_child(std::move(cam));
    camera->set_current(true);

    // Loading without error but with zero rooms also counts as failure. By then runner, player and
    // camera are set, while hud, banner and the other overlay pointers are still null.
    if (!runner->configure(LevelRunner::sources_of(def), player, camera) || runner->room_count() == 0) {
        log_error("%s", workshop_ ? WORKSHOP_NO_ROOMS_TEXT : NO_ROOMS_TEXT);
        leave_unbuilt();
        return;
    }
    LevelFlow::wire(*this, *runner, def.stage_music, boss_intros, def.boss_music);
    runner->start(start_room);

    RoomCamera* cam_ptr = camera;
    // The damage amount is ignored, so a light hit and a heavy one shake the camera alike.
    player->hurt_taken.connect(cam_ptr, [cam_ptr](int) { cam_ptr->shake(HURT_SHAKE, HURT_SHAKE_TIME); });
    player->shot_fired.connect(cam_ptr, [cam_ptr](int level) {
        if (level == 2) cam_ptr->shake(SHOT_SHAKE, SHOT_SHAKE_TIME);
    });

    LevelOverlays::Options options;
    options.show_hud = show_hud;
    options.pause_menu = true;
    options.banner = !workshop_;
    options.reward_line = !workshop_;
    // The overlays get a way back into this level: running the callback emits restart_requested
    // and may change the scene.
    options.finish = [this] { finish(); };
    const LevelOverlays o = LevelOverlays::add_to(*this, *runner, player, options);
    hud = o.hud;
    boss_bar = o.boss_bar;
    pause_menu = o.pause_menu;
    fps = o.fps;
    restored = o.restored;
    banner = o.banner;
    if (banner && !workshop_) announce_arrival();
}

void CuadroLevel::announce_arrival() {
    // Returning before the mark means a painting without a title is not recorded as entered.
    if (!cuadro_def || cuadro_def->title.empty()) return;
    // Without the saved progress every entry counts as the first.
    if (GameState* progress = GameState::of(this)) {
        if (progress->has_entered(cuadro_id)) return;
        // Marked as soon as the banner is due, so a retry finds the entry and returns above.
        progress->mark_entered(cuadro_id);
    }
    std::string text = cuadro_def->title;
    if (!cuadro_def->boss_name.empty()) {
        char buf[256];
        // Cuts the text to 255 bytes if it is longer. A painting without a guardian skips this and
        // shows its title alone.
        std::snprintf(buf, sizeof buf, ARRIVAL_FORMAT, cuadro_def->title.c_str(), cuadro_def->boss_name.c_str());
        text = buf;
    }
    banner->show_text(text, ARRIVAL_TIME, false);
}

void CuadroLevel::finish() {
    // Emitted first, so listeners hear of it before a scene change is asked for. The tree is
    // looked up only afterwards, since a listener may have taken the level out of it. With
    // auto_reload off, the signal is all that happens.
    restart_requested.emit();
    if (auto_reload && tree()) tree()->change_scene_to(SELECT_SCENE);
}

}  // namespace kelvo
