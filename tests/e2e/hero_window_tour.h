#pragma once
// Window tours with the real hero played by a script, one fixed step at a time: `ScriptedHeroTour`
// drives the hero's input from `drive()` before the hero steps, and can put it in a level with the
// overlays; `HeroWindowTour` puts it in a level of rooms with the runner and the room camera;
// `ArenaTour` in one boss arena with its encounter.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/bosses/boss_base.h"
#include "game/bosses/boss_encounter.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/level_services.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/level_overlays.h"
#include "tests/e2e/scripted_hero.h"
#include "tests/e2e/window_tour.h"

namespace kelvo::test {

class ScriptedHeroTour : public WindowTour {
public:
    using WindowTour::WindowTour;

    // Runs before the hero in each fixed step (parents step first), so the script is the hero's input.
    // While an overlay pauses the game the hero reads nothing, so its input is left as it is.
    void physics_process(double /*dt*/) override {
        if (!hero_ || !can_drive()) return;
        ++frame_;
        keep_hero();
        const bool paused = tree()->is_paused();
        if (!paused) input_->release_all();
        drive();
        if (!paused) input_->begin_frame();
    }

protected:
    // Whether the scene is built far enough to drive.
    virtual bool can_drive() const = 0;
    // What the tour keeps true of the hero before each step (its health, its invulnerability).
    virtual void keep_hero() {}
    // This step's input, held or tapped on `input_`.
    virtual void drive() = 0;

    // Makes the hero at `at` (its checkpoint too) and adds it.
    Player* add_hero(Vec2 at) {
        auto p = make_scripted_hero(input_);
        p->set_position(at);
        hero_ = add_child(std::move(p));
        hero_->checkpoint = at;
        return hero_;
    }
    // The level of `sources` for the painting `def` with the overlays every level has, from room
    // `start` (from 0); `equip` readies the hero before the overlays read it. The runner, the hero and
    // the camera pause with the game; the tour runs always, to watch and work the overlays. False
    // (the tour quits) when the rooms do not load.
    bool add_level_with_overlays(CuadroRegistry::DefPtr def, std::vector<RoomSource> sources, int start,
                                 const std::function<void(Player&)>& equip = {}) {
        set_process_mode(ProcessMode::Always);
        runner_ = add<LevelRunner>();
        runner_->set_process_mode(ProcessMode::Pausable);
        runner_->cuadro_def = std::move(def);
        runner_->services = std::make_shared<TreeLevelServices>(*tree());
        auto p = make_scripted_hero(input_);
        p->set_process_mode(ProcessMode::Pausable);
        hero_ = add_child(std::move(p));
        if (equip) equip(*hero_);
        auto* camera = add<RoomCamera>();
        camera->set_process_mode(ProcessMode::Pausable);
        overlays_ = LevelOverlays::add_to(*this, *runner_, hero_);
        if (!runner_->configure(std::move(sources), hero_, camera)) {
            give_up("the rooms do not load");
            return false;
        }
        runner_->start(start < 0 ? runner_->room_count() - 1 : start);
        return true;
    }
    // The boss of the level's current room, or null.
    BossBase* level_boss() const {
        LevelRoom* room = runner_ ? runner_->current_room() : nullptr;
        return room ? dynamic_cast<BossBase*>(room->boss.get()) : nullptr;
    }

    // Says why the tour cannot run and quits with 2.
    void give_up(const std::string& why) {
        std::printf("tour: %s\n", why.c_str());
        tree()->quit(2);
    }

    Player* hero_ = nullptr;
    ScriptedInput* input_ = nullptr;
    LevelRunner* runner_ = nullptr;
    LevelOverlays overlays_;
};

class HeroWindowTour : public ScriptedHeroTour {
public:
    using ScriptedHeroTour::ScriptedHeroTour;

    void ready() override {
        runner_ = add<LevelRunner>();
        auto p = make_scripted_hero(input_);
        hero_ = add_child(std::move(p));
        auto* camera = add<RoomCamera>();
        std::vector<RoomSource> sources = rooms();
        const size_t wanted = sources.size();
        if (wanted == 0 || !runner_->configure(std::move(sources), hero_, camera) ||
            runner_->room_count() < static_cast<int>(wanted)) {
            give_up("the workshop rooms are missing");
            return;
        }
        begin();
    }

protected:
    bool can_drive() const override { return runner_->current_room() != nullptr; }
    // The rooms of the level, in order; none stops the tour.
    virtual std::vector<RoomSource> rooms() = 0;
    // Once the level is built: where the tour starts.
    virtual void begin() { runner_->start(0); }
};

class ArenaTour : public ScriptedHeroTour {
public:
    using ScriptedHeroTour::ScriptedHeroTour;

protected:
    bool can_drive() const override { return enc_ != nullptr; }

    // The room `rows` of the painting `def`, at `room_at`, with the hero at `hero_at` in front of it;
    // null (the tour quits) when the painting is missing or, with `fight`, the room has no boss or
    // encounter. The caller adds the room with `finish_arena`, so that props can be put in it first.
    std::unique_ptr<LevelRoom> build_arena(CuadroRegistry::DefPtr def, const RoomRows& rows, const std::string& name,
                                           Vec2 hero_at, Vec2 room_at = {}, bool fight = true) {
        if (!def || rows.empty()) {
            give_up("the painting or its arena is missing");
            return nullptr;
        }
        add_hero(hero_at);
        services_ = std::make_shared<TreeLevelServices>(*tree());
        auto room = std::make_unique<LevelRoom>(name);
        room->game = GameData::of(this);
        room->services = services_;
        room->cuadro_def = std::move(def);
        room->set_position(room_at);
        room->setup(rows, name + ".txt", hero_);
        arena_boss_ = WeakRef<BossBase>(dynamic_cast<BossBase*>(room->boss.get()));
        enc_ = dynamic_cast<BossEncounter*>(room->encounter.get());
        if (fight && (!arena_boss_.get() || !enc_)) {
            enc_ = nullptr;
            give_up("the arena is incomplete");
            return nullptr;
        }
        return room;
    }
    // Adds the arena built above, the hero staying in front of it.
    LevelRoom* finish_arena(std::unique_ptr<LevelRoom> room) {
        LevelRoom* added = add_child(std::move(room));
        move_child(hero_, static_cast<int>(children().size()) - 1);
        return added;
    }
    // The hero walks right until the encounter begins, and on to `x`; true once the fight is on.
    bool walk_in(float x) {
        if (!enc_->active) {
            input_->hold("move_right");
            return false;
        }
        if (hero_->global_position().x < x) input_->hold("move_right");
        return true;
    }

    std::shared_ptr<TreeLevelServices> services_;
    BossEncounter* enc_ = nullptr;
    WeakRef<BossBase> arena_boss_;
};

}  // namespace kelvo::test
