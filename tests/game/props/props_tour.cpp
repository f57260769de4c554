// The hero among the workshop's props in a real window: it lights the checkpoint of the second
// room and runs into its spikes, walks up to the easel and crosses the fire jets and the erasing
// floor of the sixth room, wades into the seventh room's water, stands on the fifth room's first
// construction line and walks up to the sketch on that room's side ledge. A shot of each moment is saved to the
// folder given as the first argument; exit code 0 once all eight are saved.

#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/render/render.h"
#include "engine/scene/scene_tree.h"
#include "game/core/core_services.h"
#include "game/core/scripted_input.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/player/player.h"
#include "game/props/boceto.h"
#include "game/props/checkpoint.h"
#include "game/props/construction_line.h"
#include "game/props/easel.h"
#include "game/props/erasing_tile.h"
#include "game/props/fire_jet.h"
#include "game/props/water_zone.h"
#include "game/register_all.h"
#include "tests/e2e/hero_window_tour.h"
#include "tests/e2e/tours.h"

namespace kelvo {
namespace {

constexpr int TIMEOUT_FRAMES = 60 * 40;
// The workshop gives no capa piece, so its sixth room has no easel; the tour walks a copy of that
// room that has one.
// The other rooms are copies of workshop rooms of its own, so that what it shows stays put when the
// workshop's rooms are redrawn.
constexpr const char* ROOMS[] = {"tests/game/props/data/taller_sala_02.txt", "tests/game/props/data/taller_caballete.txt",
                                 "tests/game/props/data/taller_sala_07.txt", "tests/game/props/data/taller_sala_05.txt",
                                 "tests/game/props/data/taller_sala_05.txt"};

class PropsTour : public test::HeroWindowTour {
public:
    explicit PropsTour(std::string out) : HeroWindowTour("Recorrido", std::move(out), TIMEOUT_FRAMES) {}

protected:
    std::vector<RoomSource> rooms() override {
        std::vector<RoomSource> sources;
        for (const char* r : ROOMS) sources.push_back(RoomSource::file(r));
        return sources;
    }

    void begin() override { begin_stage(0); }

private:
    void begin_stage(int s) {
        stage_ = s;
        runner_->start(s);
        LevelRoom* room = runner_->current_room();
        // The second room's flag stands on a ledge high above its entry: start on that ledge.
        if (s == 0 && !room->checkpoints.empty())
            if (auto* cp = dynamic_cast<Checkpoint*>(room->checkpoints.front().get()))
                hero_->place_at(cp->global_position() + Vec2{-60.0f, 4.0f});
        // The sketch waits on a side ledge: start on the ledge, just before it.
        if (s == 4)
            if (auto* sketch = dynamic_cast<Node2D*>(room->boceto.get()))
                hero_->place_at(sketch->global_position() + Vec2{-30.0f, -16.0f});
    }

    void drive() override {
        LevelRoom* room = runner_->current_room();
        const Vec2 p = hero_->global_position();
        if (stage_ == 3) return stand_on_line(*room);
        // On the erasing floor the hero stops and waits for it to give way.
        const bool waiting = stage_ == 1 && shots_ == 4 && !skipped_ && p.x > room->position().x + 600.0f;
        if (!waiting) input_->hold("move_right");
        const bool wall = hero_->on_floor() && hero_->is_on_wall();
        press_jump((wall && !jump_held_) || (jump_held_ && hero_->velocity().y < 0.0f));
        if (shot_pending()) return;
        if (stage_ == 0) {
            auto* cp = dynamic_cast<Checkpoint*>(room->checkpoints.front().get());
            if (shots_ == 0 && cp && cp->reached()) request("bandera.png");
            // A block too low to pass under stands between the flag and the spikes: go round it.
            if (shots_ == 1 && !skipped_ && !room->spikes.empty()) {
                if (auto* spikes = dynamic_cast<Node2D*>(room->spikes.front().get()))
                    hero_->place_at(Vec2{spikes->global_position().x - 60.0f, p.y});
                skipped_ = true;
            }
            if (shots_ == 1 && hero_->state == Player::State::HURT) request("pinchos.png");
            if (shots_ == 2) begin_stage(1);
        } else if (stage_ == 1) {
            if (auto* easel = dynamic_cast<Easel*>(room->easel.get());
                shots_ == 2 && easel && easel->full && std::abs(easel->global_position().x - p.x) < 36.0f)
                request("caballete.png");
            for (const auto& j : room->jets) {
                auto* jet = dynamic_cast<FireJet*>(j.get());
                if (shots_ == 3 && jet && jet->is_dangerous() && std::abs(jet->global_position().x - p.x) < 40.0f)
                    request("fuego.png");
            }
            for (const auto& c : room->children()) {
                auto* tile = dynamic_cast<ErasingTile*>(c.get());
                if (shots_ == 4 && tile && tile->state() == ErasingTile::State::GONE &&
                    hero_->global_position().y > tile->rect().top())
                    request("borrado.png");
            }
            // Past the jets, which would keep throwing the hero back, to the erasing floor.
            if (shots_ == 4 && skipped_) {
                hero_->place_at(room->position() + Vec2{500.0f, 316.0f});
                skipped_ = false;
            }
            if (shots_ == 5) begin_stage(2);
        } else if (stage_ == 2) {
            auto* water = room->waters.empty() ? nullptr : dynamic_cast<WaterZone*>(room->waters.front().get());
            if (shots_ == 5 && water && water->applied() && p.x > water->zone.left() + 80.0f) request("agua.png");
            if (shots_ == 6) begin_stage(3);
        } else {
            auto* sketch = dynamic_cast<Boceto*>(room->boceto.get());
            if (shots_ == 7 && sketch && std::abs(sketch->global_position().x - p.x) < 36.0f) request("boceto.png");
            if (shots_ >= 8) tree()->quit(0);
        }
    }

    // The fifth room: dropped onto its first construction line while the line holds, the hero waits there.
    void stand_on_line(LevelRoom& room) {
        if (shot_pending()) return;
        auto* line = room.lines.empty() ? nullptr : dynamic_cast<ConstructionLine*>(room.lines.front().get());
        if (!line) return;
        const Vec2 p = hero_->global_position();
        const float top = line->global_position().y;
        const bool on_line = hero_->on_floor() && p.y <= top + 1.0f && std::abs(p.x - line->global_position().x) < 40.0f;
        if (shots_ == 6 && on_line)
            request("lineas.png");
        else if (shots_ == 6 && hero_->on_floor() && !on_line && line->is_solid() && !line->is_warning())
            hero_->place_at(line->global_position() + Vec2{0.0f, -24.0f});
        if (shots_ == 7) begin_stage(4);
    }

    void press_jump(bool down) {
        if (down) input_->hold("jump");
        jump_held_ = down;
    }

    int stage_ = 0;
    bool jump_held_ = false, skipped_ = false;
};

}  // namespace
}  // namespace kelvo

int run_props_tour(int argc, char** argv) { return kelvo::test::run_window_tour<kelvo::PropsTour>(argc, argv); }
