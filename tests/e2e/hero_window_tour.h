#pragma once
// A window tour with the real hero in a level: the level runner, a hero played by a script, the
// room camera. Tours give their rooms and drive the script one fixed step at a time.

#include <cstdio>
#include <memory>
#include <vector>

#include "game/core/scripted_input.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/window_tour.h"

namespace kelvo::test {

class HeroWindowTour : public WindowTour {
public:
    using WindowTour::WindowTour;

    void ready() override {
        runner_ = add<LevelRunner>();
        auto p = test::make_scripted_hero(input_);
        hero_ = add_child(std::move(p));
        auto* camera = add<RoomCamera>();
        std::vector<RoomSource> sources = rooms();
        const size_t wanted = sources.size();
        if (wanted == 0 || !runner_->configure(std::move(sources), hero_, camera) ||
            runner_->room_count() < static_cast<int>(wanted)) {
            std::printf("tour: the workshop rooms are missing\n");
            tree()->quit(2);
            return;
        }
        begin();
    }

    // Runs before the hero in each fixed step (parents step first), so the script is the hero's input.
    void physics_process(double /*dt*/) override {
        if (!hero_ || !runner_->current_room()) return;
        ++frame_;
        input_->release_all();
        drive();
        input_->begin_frame();
    }

protected:
    // The rooms of the level, in order; none stops the tour.
    virtual std::vector<RoomSource> rooms() = 0;
    // Once the level is built: where the tour starts.
    virtual void begin() { runner_->start(0); }
    // This step's input, held or tapped on `input_`.
    virtual void drive() = 0;

    LevelRunner* runner_ = nullptr;
    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
};

}  // namespace kelvo::test
