#pragma once
// PlayerAudio: the hero's sounds, the child "PlayerAudio" the hero makes on entering the tree and
// plays through the hero's level services. One-shot effects follow the hero's signals; the
// landing, the two held loops (wall slide, charge) and the charge-ready cues follow its state,
// tested each fixed step.

#include <array>
#include <chrono>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace kelvo {

class Player;

class PlayerAudio : public Node {
public:
    // The swing sounds by swing index.
    static constexpr std::array<const char*, 3> MELEE{"melee_1", "melee_2", "melee_3"};
    // The least falling speed that sounds a landing.
    static constexpr float LAND_SPEED = 140.0f;
    // The least time between two empty-shot sounds.
    static constexpr int DRY_DEBOUNCE_MS = 200;

    explicit PlayerAudio(std::string name = "PlayerAudio");

    // The hero whose events sound; the hero sets itself.
    void set_player(Player* player);
    Player* player() const { return player_.get(); }

    void enter_tree() override;
    void exit_tree() override;
    void physics_process(double dt) override;

private:
    void connect_player();
    void dry_brush();
    void sfx(const std::string& id) const;
    void loop(const std::string& id, bool on) const;

    WeakRef<Player> player_;
    const Player* connected_ = nullptr;
    bool was_on_floor_ = true;
    float fall_speed_ = 0.0f;
    int last_charge_level_ = 0;
    std::chrono::steady_clock::time_point last_dry_{};
    bool dry_ever_ = false;
};

}  // namespace kelvo
