#pragma once
// TelegraphAudio: the watcher that turns the start of a warning into a sound, once per onset, when
// the hero is near enough to hear it, for the members of "telegraphed" that do not sound their own
// (bosses, erasing floor tiles and whatever keeps a TelegraphClock are left out). Warnings that begin
// in the same step with the same sound (a volley of shavings) sound once. Members that cannot run
// now (their room is inactive, say) are neither asked nor remembered, so they sound again when they
// come back still warning.

#include <cstdint>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "game/levels/level_services.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

class LevelHero;

class TelegraphAudio : public Node {
public:
    static constexpr float HEARING = Telegraphed::HEARING;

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
