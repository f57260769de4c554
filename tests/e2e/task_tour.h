#pragma once
// The step runner of the window tours that walk the game's screens and levels: a service node (so
// it outlives every scene change) that runs a list of tasks one after another, each every frame
// until it answers true, and the steps the tours share: timed actions, checks of the screen, shots
// taken once a moment comes, the way from the stage select into a painting, a jump to room N, and a
// boss met, made to attack and beaten. The game to run it in is `TourGame` (tour_game.h).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/scene/frame_capture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/ui.h"
#include "game/bosses/boss_base.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/stage_card.h"
#include "game/screens/stage_select.h"
#include "game/ui/restored_screen.h"
#include "tests/e2e/tour_game.h"

namespace kelvo::test {

class TaskTour : public Node {
public:
    TaskTour(std::string name, std::string out, double timeout_seconds)
        : Node(std::move(name)), out_(std::move(out)), timeout_seconds_(timeout_seconds) {
        set_process_mode(ProcessMode::Always);
    }

    void ready() override { plan(); }

    void process(double dt) override {
        // Waits count the game's fixed steps, so each wait gets its whole game time however slowly
        // the frames are drawn; the give-up time is the frames' own time.
        real_clock_ += tree()->real_delta(dt);
        if (real_clock_ > timeout_seconds_) fail("se acabó el tiempo en el paso " + std::to_string(next_));
        if (failed_) return;
        if (fixed_steps() < resume_at_) return;
        if (next_ >= tasks_.size()) {
            tree()->quit(0);
            return;
        }
        if (tasks_[next_]()) ++next_;
    }

protected:
    // Lays out the tasks with `then` and the steps built on it.
    virtual void plan() = 0;

    // A task run every frame, from the frame after the one before it is done, until it answers true.
    void then(std::function<bool()> task) { tasks_.push_back(std::move(task)); }
    // `fn`, once, `seconds` of game time after the step before it.
    void after(double seconds, std::function<void()> fn) {
        if (seconds > 0.0) pause_for(seconds);
        then([fn = std::move(fn)] {
            fn();
            return true;
        });
    }
    // Nothing for `seconds` of game time.
    void pause_for(double seconds) {
        then([this, seconds] {
            wait_steps(seconds);
            return true;
        });
    }
    void fail(const std::string& why) {
        if (failed_) return;
        failed_ = true;
        std::printf("recorrido: %s\n", why.c_str());
        std::fflush(stdout);
        tree()->quit(1);
    }
    // A check that the screen is where the step expects it.
    void expect(bool ok, const std::string& what) {
        if (!ok) fail(what);
    }
    // The same, said as what was not seen.
    void expect_seen(bool ok, const std::string& what) {
        if (!ok) fail("no se vio " + what);
    }
    void shot(const std::string& name) {
        FrameCapture* capture = tree()->frame_capture();
        const std::string path = files::join(out_, name + ".png");
        if (capture && capture->save_canvas_png(path))
            std::printf("shot saved: %s\n", path.c_str());
        else
            fail("no se pudo guardar " + path);
        std::fflush(stdout);
    }
    // Waits until `cond` holds (giving up after `seconds` of game time), then takes the shot two
    // steps later, so the frame shows the moment drawn.
    void shot_when(const std::string& name, std::function<bool()> cond, double seconds = 12.0) {
        auto started = std::make_shared<int64_t>(-1);
        then([this, name, cond, seconds, started] {
            const int64_t steps = fixed_steps();
            if (*started < 0) *started = steps;
            if (!cond()) {
                if (static_cast<double>(steps - *started) > seconds * 60.0) fail("no llegó el momento de " + name);
                return false;
            }
            wait_steps(2.0 / 60.0);
            return true;
        });
        then([this, name] {
            shot(name);
            return true;
        });
    }
    Input& input() const { return *Input::of(*this); }
    // A press and its release in one frame: the interface's actions read it as one press.
    void tap(const char* action) {
        input().action_press(action);
        input().action_release(action);
    }
    // A press held for one frame, released on the next: what the hero's input needs to see it.
    void press_then_release(const char* action) {
        then([this, action] {
            input().action_press(action);
            return true;
        });
        then([this, action] {
            input().action_release(action);
            return true;
        });
    }
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }

    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }
    StageSelect* stage_select() const { return dynamic_cast<StageSelect*>(tree()->current_scene()); }
    LevelRoom* room() const { return level() && level()->runner ? level()->runner->current_room() : nullptr; }
    Player* hero() const { return level() ? level()->player : nullptr; }
    template <class T>
    T* first_in_room() const {
        if (LevelRoom* r = room())
            for (const auto& c : r->children())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The current room's boss as a `T`, or null.
    template <class T = BossBase>
    T* room_boss() const {
        return room() ? dynamic_cast<T*>(room()->boss.get()) : nullptr;
    }

    // From the stage select on screen: the painting's card focused (shot `card_shot`), chosen, and
    // the painting's first room (shot `room_shot`).
    void enter_painting(const std::string& id, const std::string& card_shot, const std::string& room_shot) {
        then([this] { return stage_select() && !stage_select()->cards.empty(); });
        pause_for(0.8);
        then([this, id] {
            StageCard* card = stage_select()->card_for(id);
            if (!card) {
                fail("no hay tarjeta de " + id);
                return false;
            }
            card->grab_focus();
            return true;
        });
        pause_for(0.4);
        shot_when(card_shot, [this, id] { return stage_select() && focus() == stage_select()->card_for(id); });
        press_then_release("ui_accept");
        shot_when(
            room_shot, [this, id] { return hero() && room() && room()->index == 0 && room()->level_id == id; }, 20.0);
    }

    // Starts room `index` (from 1) with the hero at its entry, then moves the hero to `x` (room px).
    void go_to(int index, float x = -1.0f) {
        then([this, index] {
            if (!level() || !level()->runner) {
                fail("no hay nivel");
                return false;
            }
            level()->runner->start(index - 1);
            return true;
        });
        pause_for(0.3);
        then([this, x] {
            // A little above the floor, so a hero put over a moving floor lands on it.
            if (x >= 0.0f && room()) hero()->place_at(Vec2{room()->position().x + x, room()->entry_pos.y - 24.0f});
            return true;
        });
        pause_for(0.3);
    }

    // In the boss's arena: the presentation skipped with the interface's accept until the fight
    // begins (and, with `attacking`, its first pattern with it), then shot `name`.
    void meet_boss(const std::string& name, bool attacking = false, double seconds = 30.0) {
        shot_when(
            name,
            [this, attacking] {
                BossBase* boss = room_boss();
                if (boss && boss->mode == BossBase::Mode::FIGHTING && (!attacking || boss->pattern)) return true;
                tap("ui_accept");
                return false;
            },
            seconds);
    }

    // The boss's pattern `id` started at once, the hero `hero_dx` from the boss; `setup` may change
    // the boss first (its phase, say).
    void start_boss_pattern(const std::string& id, float hero_dx, std::function<void(BossBase&)> setup = {}) {
        then([this, id, hero_dx, setup] {
            BossBase* boss = room_boss();
            if (!boss) return false;
            hero()->place_at(Vec2{boss->global_position().x + hero_dx, hero()->global_position().y});
            if (setup) setup(*boss);
            boss->abort_pattern();
            boss->start_pattern(id);
            return true;
        });
    }

    // The boss struck down while it fights (its attack called off, the blow from no side), and the
    // result screen of its defeat naming the pigment won (shot `name`).
    void defeat_boss(const std::string& name, const std::string& reward_text) {
        then([this] {
            BossBase* boss = room_boss();
            if (!boss) return true;
            boss->abort_pattern();
            HitInfo hit;
            hit.damage = 99;
            hit.direction = 0.0f;
            if (boss->mode == BossBase::Mode::FIGHTING) boss->take_hit(hit);
            return false;
        });
        shot_when(
            name,
            [this, reward_text] {
                auto* screen = level() ? dynamic_cast<RestoredScreen*>(level()->find_child(RestoredScreen::NAME, true)) : nullptr;
                return screen && screen->reward_text() == reward_text;
            },
            20.0);
    }

private:
    int64_t fixed_steps() const { return static_cast<int64_t>(tree()->physics_frames()); }
    void wait_steps(double seconds) { resume_at_ = fixed_steps() + static_cast<int64_t>(std::lround(seconds * 60.0)); }

    std::string out_;
    double timeout_seconds_;
    std::vector<std::function<bool()>> tasks_;
    size_t next_ = 0;
    double real_clock_ = 0.0;
    int64_t resume_at_ = 0;
    bool failed_ = false;
};

}  // namespace kelvo::test
