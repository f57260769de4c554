#pragma once
// Shared by the window tours that walk a painting's level: a service node (so it outlives every
// scene change) that runs a list of tasks one after another, each every frame until it answers
// true, with the helpers the level tours need (the level, its room, the hero, a room's first node
// of a kind, a jump to room N) and shots taken once a moment comes. The game to run it in is
// `TourGame` from step_tour.h.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/screens/cuadro_level.h"
#include "tests/e2e/step_tour.h"

namespace kelvo::test {

class TaskTour : public Node {
public:
    TaskTour(std::string name, std::string out, double timeout_seconds)
        : Node(std::move(name)), out_(std::move(out)), timeout_seconds_(timeout_seconds) {
        set_process_mode(ProcessMode::Always);
    }

    void ready() override { plan(); }

    void process(double dt) override {
        // Waits count the game's fixed steps, so a loaded machine that drops some of them still
        // gives each wait its whole game time; the give-up time is real time.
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
    // Lays out the tasks with `then` and the helpers built on it.
    virtual void plan() = 0;

    // A task run every frame, from when the one before it is done, until it answers true.
    void then(std::function<bool()> task) { tasks_.push_back(std::move(task)); }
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
    Control* focus() const { return UiManager::of(*this)->focus_owner(); }

    CuadroLevel* level() const { return dynamic_cast<CuadroLevel*>(tree()->current_scene()); }
    LevelRoom* room() const { return level() && level()->runner ? level()->runner->current_room() : nullptr; }
    Player* hero() const { return level() ? level()->player : nullptr; }
    template <class T>
    T* first_in_room() const {
        if (LevelRoom* r = room())
            for (const auto& c : r->children())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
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
