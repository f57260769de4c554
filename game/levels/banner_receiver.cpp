/*
 * Delivers an announcement through the scene tree's banner group, skipping group members that do
 * not implement BannerReceiver.
 */
#include "game/levels/banner_receiver.h"

#include "engine/scene/scene_tree.h"

namespace kelvo {

void announce(Node* from, const std::string& text, double seconds, bool pause) {
    if (!from || !from->tree()) return;
    from->tree()->call_group(BannerReceiver::GROUP, [&](Node& n) {
        if (auto* banner = dynamic_cast<BannerReceiver*>(&n)) banner->show_text(text, seconds, pause);
    });
}

}  // namespace kelvo
