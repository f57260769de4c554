#pragma once
// The enemy room: one workshop-looking room holding each of the ten common enemies, to see them
// patrol, warn, shoot, die and drop loot in the running game. "--sala-enemigos" opens it with the
// hero a player controls.
//
// "--sala-enemigos-shots=<folder>" runs it unattended: the hero stands still at the entry and
// cannot be hurt, and the canvas is saved as aviso_1.png, aviso_2.png... (each the first time an enemy not yet
// pictured has warned for a moment), disparo.png (an enemy shot in flight), golpe.png (every enemy
// flashing under a harmless hit), then every enemy is struck down at once and muerte.png (the
// splashes) and botin.png (the drops on the floor) follow before the game quits (exit code 1 when
// a picture did not come in time).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/scene/node2d.h"

namespace kelvo {

class LevelHero;
class LevelRunner;
class RoomCamera;

class EnemyRoomPreview : public Node2D {
public:
    static constexpr const char* ROOM_PATH = "game/devtools/rooms/sala_enemigos.txt";
    // Fixed steps an enemy warns before its warning is pictured.
    static constexpr int WARNING_SHOT_STEPS = 12;
    // Fixed steps an enemy shot has flown before it is pictured.
    static constexpr int SHOT_FLIGHT_STEPS = 8;
    // Unattended runs strike every enemy down after this many steps, or once each has been seen
    // warning, whichever comes first; and give up at the timeout.
    static constexpr int KILL_AT_STEPS = 60 * 12;
    static constexpr int TIMEOUT_STEPS = 60 * 20;
    // After the harmless hit: its picture, then the killing blows.
    static constexpr int FLASH_SHOT_STEPS = 2;
    static constexpr int KILL_STEPS = 30;
    static constexpr int SPLASH_SHOT_STEPS = 4;
    static constexpr int LOOT_SHOT_STEPS = 70;

    explicit EnemyRoomPreview(std::string shots_dir = {});

    LevelRunner* runner() const { return runner_; }
    LevelHero* hero() const { return hero_; }

    void ready() override;
    void physics_process(double dt) override;

private:
    void watch_warnings();
    void watch_shots();
    // Hits every living enemy for `damage` (0 only flashes it) or for all its health.
    void strike_all(std::optional<int> damage);
    void shot(const std::string& name);

    std::string shots_dir_;
    LevelRunner* runner_ = nullptr;
    LevelHero* hero_ = nullptr;
    RoomCamera* camera_ = nullptr;
    int step_ = 0;
    int warnings_pictured_ = 0;
    bool shot_pictured_ = false;
    int flashed_at_ = -1;
    int struck_at_ = -1;
    bool splash_pictured_ = false;
    // Consecutive warning steps of each warning enemy, and the enemies already pictured warning.
    std::map<const Node*, int> warning_steps_;
    std::set<const Node*> pictured_;
    int telegraphed_total_ = 0;
    std::map<const Node*, int> shot_seen_at_;
};

}  // namespace kelvo
