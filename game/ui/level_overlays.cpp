/*
 * Adds a level's overlays to the scene and connects them to the runner, returning pointers to
 * nodes the scene holds. A boss start shows the bar, and a room change or the level's completion
 * hides it. Completion also opens the result screen, and closing that changes the scene.
 */
#include "game/ui/level_overlays.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/game_data.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/fps_counter.h"
#include "game/ui/hud.h"
#include "game/ui/restored_screen.h"

namespace kelvo {

std::string LevelOverlays::reward_line(const Node& from, const std::string& pigment) {
    // An empty line makes the result screen hide its reward label.
    if (pigment.empty()) return {};
    const GameData* data = GameData::of(&from);
    const std::string name = data ? data->pigments().display_name(pigment) : pigment;
    char buf[160];
    std::snprintf(buf, sizeof buf, REWARD_FORMAT, name.c_str());
    return buf;
}

LevelOverlays LevelOverlays::add_to(Node& scene, LevelRunner& runner, Player* hero, bool show_hud) {
    LevelOverlays o;
    o.hud = scene.add<Hud>();
    o.hud->bind(hero);
    // The touch controls check the HUD's visibility on each step, so hiding it hides them too.
    o.hud->set_visible(show_hud);
    o.boss_bar = scene.add<BossBar>();
    o.restored = scene.add<RestoredScreen>();
    o.intro = scene.add<BossIntro>();
    o.banner = scene.add<Banner>();
    o.fps = scene.add<FpsCounter>();

    BossBar* bar = o.boss_bar;
    RestoredScreen* restored = o.restored;
    runner.boss_started.connect(bar, [bar](Node* boss) {
        bar->bind(dynamic_cast<BossBase*>(boss));
        bar->set_shown(true);
    });
    runner.room_changed.connect(bar, [bar](int) { bar->set_shown(false); });
    // The reward is read from the runner when the level completes, not when this is wired.
    runner.level_completed.connect(restored, [bar, restored, &runner](double seconds, int deaths) {
        bar->set_shown(false);
        restored->show_result(seconds, deaths, reward_line(*restored, runner.last_reward));
    });
    restored->finished.connect(restored, [restored] {
        if (restored->tree()) restored->tree()->change_scene_to(AFTER_RESULT_SCENE);
    });
    // The hook is stored in the runner and may outlast the intro, so it holds a weak reference;
    // with the intro gone, `done` is called directly and the fight still goes on.
    WeakRef<BossIntro> intro(o.intro);
    runner.boss_intro_hook = [intro](Node* boss, std::function<void()> done) {
        if (BossIntro* i = intro.get())
            i->request(boss, std::move(done));
        else if (done)
            done();
    };
    return o;
}

}  // namespace kelvo
