#pragma once
// TelegraphAudio: the one watcher that turns the start of a warning into a sound, once per onset,
// when the hero is near enough to hear it. Members of "telegraphed" that cannot run now (their
// room is inactive, say) are neither asked nor remembered, so they sound again when they come back
// still warning. Bosses and erasing floor tiles sound their own warnings and are left out (other
// members of the erasing floors' group still warn).

#include <cstdint>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "game/levels/level_services.h"

namespace kelvo {

class LevelHero;
class Telegraphed;

class TelegraphAudio : public Node {
public:
    // Largest horizontal distance, in px, at which a warning is heard: a little more than half a
    // screen, so what warns just off screen is heard before it is seen.
    static constexpr float HEARING = 420.0f;

    TelegraphAudio();

    void set_player(LevelHero* hero) { player_ = WeakRef<LevelHero>(hero); }
    // How many objects are remembered (tests).
    size_t remembered() const { return memory_.size(); }
    // Where the warnings sound; silent until the runner sets it.
    LevelServicesPtr services = LevelServices::none();

    void physics_process(double dt) override;

private:
    struct Memory {
        WeakRef<Node> node;
        const Telegraphed* contract = nullptr;  // null: a member the watcher ignores
        bool warning = false;
        uint64_t seen = 0;
    };
    WeakRef<LevelHero> player_;
    std::unordered_map<const Node*, Memory> memory_;
    uint64_t step_ = 0;
};

}  // namespace kelvo
