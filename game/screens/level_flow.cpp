/*
 * Hooks a runner's signals to music changes and, on request, its boss introduction to a BossIntro
 * added under the owner. Everything after the first stage track happens later, from the runner's
 * own events.
 */
#include "game/screens/level_flow.h"

#include "engine/core/object.h"
#include "game/cinematics/boss_intro.h"
#include "game/core/audio.h"
#include "game/levels/level_runner.h"

namespace kelvo {

BossIntro* LevelFlow::wire(Node& owner, LevelRunner& runner, const std::string& stage_music, bool intros,
                           const std::string& boss_music) {
    BossIntro* intro = nullptr;
    if (intros) {
        intro = owner.add<BossIntro>();
        intro->set_name(BossIntro::NAME);
        WeakRef<BossIntro> weak(intro);
        // The hook may outlive the introduction, hence the weak reference. With the introduction
        // gone, `done` is called straight away, so whatever waits on it still goes on.
        runner.boss_intro_hook = [weak](Node* boss, std::function<void()> done) {
            if (BossIntro* i = weak.get())
                i->request(boss, std::move(done));
            else if (done)
                done();
        };
    }
    // Music is the screen's to play: found through the tree's audio service when each moment comes.
    auto play = [](const Node* from, const std::string& id) {
        if (Audio* audio = Audio::of(from)) audio->play_music(id);
    };
    if (!stage_music.empty()) play(&owner, stage_music);
    LevelRunner* r = &runner;
    if (!boss_music.empty()) runner.boss_started.connect(r, [r, boss_music, play](Node*) { play(r, boss_music); });
    if (!stage_music.empty()) runner.boss_reset.connect(r, [r, stage_music, play] { play(r, stage_music); });
    // One non-empty id is enough for the clear music; a level with neither stays silent at
    // completion too.
    if (!stage_music.empty() || !boss_music.empty())
        runner.level_completed.connect(r, [r, play](double, int) { play(r, CLEAR_MUSIC); });
    return intro;
}

}  // namespace kelvo
