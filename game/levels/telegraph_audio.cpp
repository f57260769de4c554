#include "game/levels/telegraph_audio.h"

#include <set>
#include <string_view>

#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/levels/level_hero.h"
#include "game/levels/room_boss.h"
#include "game/levels/telegraphed.h"

namespace kelvo {

TelegraphAudio::TelegraphAudio() : Node("TelegraphAudio") {}

void TelegraphAudio::physics_process(double /*dt*/) {
    if (!tree()) return;
    ++step_;
    const LevelHero* hero = player_.get();
    // What has sounded this step: a volley that warns at once is one warning.
    std::set<std::string_view> sounded;
    for (Node* n : tree()->nodes_in_group(Telegraphed::GROUP)) {
        if (!n->is_inside_tree() || !n->can_process() || !n->is_physics_processing() || !n->is_processing()) continue;
        auto it = memory_.find(n);
        if (it != memory_.end() && !it->second.node)
            it = (memory_.erase(it), memory_.end());  // a new node at a freed one's address
        if (it == memory_.end()) {
            Memory m;
            m.node = WeakRef<Node>(n);
            // Resolved once per appearance, not every step. A boss warns through its own patterns,
            // and an object without a warning sound (the erasing floor tile) sounds its own.
            const auto* contract = dynamic_cast<const Telegraphed*>(n);
            const bool ignored =
                !contract || !contract->warning_sound() || dynamic_cast<const RoomBoss*>(n) || !dynamic_cast<const Node2D*>(n);
            m.contract = ignored ? nullptr : contract;
            it = memory_.emplace(n, m).first;
        }
        Memory& m = it->second;
        m.seen = step_;
        if (!m.contract) continue;
        const bool now = m.contract->is_warning();
        if (now && !m.warning) {
            const float x = static_cast<const Node2D*>(n)->global_position().x;
            const char* sound = m.contract->warning_sound();
            if ((!hero || Telegraphed::heard(x, hero->global_position().x)) && sounded.insert(sound).second) services->sfx(sound);
        }
        m.warning = now;
    }
    std::erase_if(memory_, [this](const auto& kv) { return kv.second.seen != step_; });
}

}  // namespace kelvo
