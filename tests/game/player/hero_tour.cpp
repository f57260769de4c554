// The hero in the workshop's rooms in a real window: a scripted player runs, jumps and dashes
// through the first room, climbs the second room's shaft with wall jumps, then back in the first
// room charges and fires the paint gun, swings the spatula combo and fires the wash and charcoal
// pigments. A shot of each moment is saved to the folder given as the first argument. Exit code 0
// once all nine are saved.

#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/render/render.h"
#include "engine/scene/scene_tree.h"
#include "game/core/core_services.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

// Gives up after this many frames.
constexpr int TIMEOUT_FRAMES = 60 * 45;

class HeroTour : public test::HeroWindowTour {
public:
    explicit HeroTour(std::string out) : HeroWindowTour("Tour", std::move(out), TIMEOUT_FRAMES) {}

protected:
    std::vector<RoomSource> rooms() override {
        if (const GameData* game = GameData::of(this)) runner_->cuadro_def = game->cuadros().get_def(CuadroRegistry::INTRO_ID);
        if (!runner_->cuadro_def) return {};
        // Rooms of its own, in the workshop's look: what it shows stays put when the workshop's rooms
        // are redrawn.
        return {RoomSource::file("tests/game/player/data/taller_sala_01.txt"),
                RoomSource::file("tests/game/player/data/taller_sala_02.txt")};
    }

    void drive() override {
        if (phase_ == 0)
            drive_first_room();
        else if (phase_ == 1)
            climb_shaft();
        else
            attacks();
    }

private:
    void drive_first_room() {
        LevelRoom* room = runner_->current_room();
        const Vec2 p = hero_->global_position();
        const float ahead = static_cast<float>(hero_->facing) * 20.0f;
        // The first room's ground is its row 21; a gap there is a pit to jump, any higher drop is not.
        const bool pit_ahead = !room->is_solid_px(Vec2{p.x + ahead, 21.5f * 16.0f});
        input_->hold("move_right");
        // A fresh press at walls and drops, held while rising for the full height.
        bool jump = hero_->on_floor() && (hero_->is_on_wall() || pit_ahead) && !jump_held_;
        if (hero_->state == Player::State::AIR && hero_->velocity().y < 0.0f && jump_held_) jump = true;
        press_jump(jump);
        // A dash on the first long flat stretch.
        if (!dashed_ && hero_->on_floor() && p.x > 400.0f && p.x < 480.0f) {
            input_->tap("dash");
            dashed_ = true;
        }
        if (!ran_ && hero_->on_floor() && hero_->velocity().x > 140.0f && p.x > 100.0f) {
            request("corre.png");
            ran_ = true;
        } else if (ran_ && !jumped_ && hero_->state == Player::State::AIR && hero_->velocity().y > -100.0f &&
                   hero_->velocity().y < -40.0f) {
            request("salta.png");
            jumped_ = true;
        } else if (dashed_ && !dash_shot_ && hero_->state == Player::State::DASH) {
            request("dash.png");
            dash_shot_ = true;
        }
        if (ran_ && jumped_ && dash_shot_ && !shot_pending() && shots_ >= 3) {
            phase_ = 1;
            runner_->start(1);
        }
    }

    // The second room opens on a shaft six cells wide: kick from wall to wall up to its top.
    void climb_shaft() {
        // After a kick the hero faces the other wall: run at it, and kick again on touching it.
        if (hero_->wall_lock_left() <= 0.0f) input_->hold(hero_->facing > 0 ? "move_right" : "move_left");
        bool jump = false;
        if (!hero_->on_floor() && hero_->touching_wall() && hero_->wall_lock_left() <= 0.0f && !jump_held_) {
            jump = true;
            ++kicks_;
        } else if (hero_->on_floor() && !jump_held_) {
            jump = true;
        } else if (jump_held_ && hero_->velocity().y < 0.0f) {
            jump = true;
        }
        press_jump(jump);
        if (kicks_ >= 2 && !shot_pending() && hero_->wall_lock_left() > 0.0f && shots_ == 3) request("rebote.png");
        if (shots_ >= 4 && !shot_pending()) {
            phase_ = 2;
            step_ = 0;
            runner_->start(0);
        }
    }

    // Standing in the first room: a full charge, its shot, the three-swing combo, then one shot of
    // each base pigment.
    void attacks() {
        ++step_;
        if (step_ < 60) return;  // the hero settles on the floor
        const int t = step_ - 60;
        if (t < 80) {
            input_->hold("shoot");
            if (t == 75) request("carga.png");
        } else if (t == 84) {
            request("disparo.png");
        } else if (t == 110 || t == 120 || t == 136) {
            input_->tap("melee");
        } else if (hero_->swing_active && hero_->swing_index == 2 && hero_->swing_hitbox_active() && !combo_shot_) {
            request("combo.png");
            combo_shot_ = true;
        } else if (t == 200) {
            hero_->grant_pigment("lavado");
            hero_->set_pigment("lavado");
            input_->tap("shoot");
        } else if (t == 212) {
            request("lavado.png");
        } else if (t == 260) {
            hero_->grant_pigment("trazo_carbon");
            hero_->set_pigment("trazo_carbon");
            input_->tap("shoot");
        } else if (t == 290) {
            request("trazo.png");
        } else if (t > 300 && shots_ >= 9 && !shot_pending()) {
            tree()->quit(0);
        }
    }

    void press_jump(bool down) {
        if (down) input_->hold("jump");
        jump_held_ = down;
    }

    int phase_ = 0, kicks_ = 0, step_ = 0;
    bool jump_held_ = false, ran_ = false, jumped_ = false, dashed_ = false, dash_shot_ = false, combo_shot_ = false;
};

}  // namespace
}  // namespace kelvo

int run_hero_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::HeroTour>(argc, argv); }
