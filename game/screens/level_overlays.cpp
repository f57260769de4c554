/*
 * Creates a level's overlay widgets under its scene and connects them to the runner's signals. A
 * fight's start binds and shows the boss bar; completion hides it and starts a short countdown,
 * after which the result screen appears. Dismissing that screen runs the level's own finish step
 * or changes scene. Callbacks that may run late hold weak references to the widgets they use.
 */
#include "game/screens/level_overlays.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_base.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/game_data.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/records/pigments.h"
#include "game/screens/pause_menu.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/fps_counter.h"
#include "game/ui/hud.h"
#include "game/ui/restored_screen.h"

namespace kelvo {

namespace {

// Holds the result back through the defeat's beat. It counts fixed steps, which a pause stops and a
// hit stop slows, so the beat is game time.
class ResultBeat : public Node {
public:
    // Under the result screen, which runs paused or not; the beat itself stops with the game.
    ResultBeat() : Node("ResultBeat") { set_process_mode(ProcessMode::Pausable); }

    // Starting again before the time is up replaces both the time left and the pending callback.
    void start(double seconds, std::function<void()> then) {
        left_ = seconds;
        then_ = std::move(then);
    }
    void physics_process(double dt) override {
        // No callback means no countdown, so the node idles until start() and again after it has
        // fired.
        if (!then_) return;
        left_ -= dt;
        // Steps of 1/60 s add up a hair short of a whole second.
        if (left_ > 1e-6) return;
        // The callback is moved out and the member cleared before the call, so it runs once and
        // may itself call start() without its new countdown being wiped.
        std::function<void()> run = std::move(then_);
        then_ = nullptr;
        run();
    }

private:
    double left_ = 0.0;
    std::function<void()> then_;
};

}  // namespace

std::string LevelOverlays::reward_line(const Node& from, const std::string& pigment) {
    if (pigment.empty()) return {};
    const GameData* data = GameData::of(&from);
    // Without the game data the raw id stands in for the name.
    const std::string name = data ? data->pigments().display_name(pigment) : pigment;
    char buf[160];
    std::snprintf(buf, sizeof buf, REWARD_FORMAT, name.c_str());
    return buf;
}

LevelOverlays LevelOverlays::add_to(Node& scene, LevelRunner& runner, Player* hero, bool show_hud) {
    Options options;
    // This short form turns the introduction on, while a bare Options leaves it off.
    options.show_hud = show_hud;
    options.intro = true;
    return add_to(scene, runner, hero, options);
}

LevelOverlays LevelOverlays::add_to(Node& scene, LevelRunner& runner, Player* hero, const Options& options) {
    LevelOverlays o;
    o.hud = scene.add<Hud>();
    o.hud->bind(hero);
    o.hud->set_visible(options.show_hud);
    o.boss_bar = scene.add<BossBar>();
    if (options.pause_menu) o.pause_menu = scene.add<PauseMenu>();
    if (options.intro) o.intro = scene.add<BossIntro>();
    o.fps = scene.add<FpsCounter>();
    o.restored = scene.add<RestoredScreen>();
    if (options.banner) o.banner = scene.add<Banner>();

    BossBar* bar = o.boss_bar;
    RestoredScreen* restored = o.restored;
    runner.boss_started.connect(bar, [bar](Node* boss) {
        // A boss node that is not a BossBase reaches bind() as null, and the bar is shown all the
        // same.
        bar->bind(dynamic_cast<BossBase*>(boss));
        bar->set_shown(true);
    });
    runner.room_changed.connect(bar, [bar](int) { bar->set_shown(false); });
    const bool rewards = options.reward_line;
    // Made once here and reused for each completion; being a child of the result screen, it goes
    // when that screen goes.
    auto* beat = restored->add<ResultBeat>();
    runner.level_completed.connect(restored, [bar, restored, beat, &runner, rewards](double seconds, int deaths) {
        bar->set_shown(false);
        // Read at completion, not at wiring, because `last_reward` belongs to the run. The text is
        // fixed now and kept through the beat.
        const std::string reward = rewards ? reward_line(*restored, runner.last_reward) : std::string{};
        WeakRef<RestoredScreen> screen(restored);
        beat->start(DEFEAT_BEAT, [screen, seconds, deaths, reward] {
            if (RestoredScreen* r = screen.get()) r->show_result(seconds, deaths, reward);
        });
    });
    // Copied, since `options` is only a reference and may be gone when the screen is dismissed.
    std::function<void()> finish = options.finish;
    restored->finished.connect(restored, [restored, finish] {
        if (finish)
            finish();
        else if (restored->tree())
            restored->tree()->change_scene_to(AFTER_RESULT_SCENE);
    });
    if (o.intro) {
        WeakRef<BossIntro> intro(o.intro);
        runner.boss_intro_hook = [intro](Node* boss, std::function<void()> done) {
            // If the introduction no longer exists, `done` still runs, so the encounter isn't left
            // waiting for it.
            if (BossIntro* i = intro.get())
                i->request(boss, std::move(done));
            else if (done)
                done();
        };
    }
    return o;
}

}  // namespace kelvo
