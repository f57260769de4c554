/*
 * Keeps one helper node under the hero: attach_to finds it or adds it, enter_tree falls back to
 * the parent as the hero, and while the varnish is worn each physics step speeds the dash cooldown
 * and runs the paint timer. Losing the varnish or needing no paint zeroes that timer, so no
 * waiting time is banked.
 */
#include "game/cuadros/dorada/barniz_pan_de_oro.h"

#include <algorithm>

#include "game/player/player.h"

namespace kelvo {

BarnizPanDeOro::BarnizPanDeOro() : Node(Player::PAN_DE_ORO_NODE) {}

BarnizPanDeOro* BarnizPanDeOro::attach_to(Player& hero) {
    if (auto* mine = dynamic_cast<BarnizPanDeOro*>(hero.find_child(Player::PAN_DE_ORO_NODE, false))) return mine;
    auto node = std::make_unique<BarnizPanDeOro>();
    node->player = WeakRef<Player>(&hero);
    return hero.add_child(std::move(node));
}

void BarnizPanDeOro::enter_tree() {
    if (!player.get()) player = WeakRef<Player>(dynamic_cast<Player*>(parent()));
}

void BarnizPanDeOro::physics_process(double delta) {
    Player* h = player.get();
    const float dt = static_cast<float>(delta);
    if (!h || !h->has_barniz(BARNIZ)) {
        regen_t_ = 0.0f;
        return;
    }
    if (h->dash_cooldown_left() > 0.0f) h->set_dash_cooldown_left(std::max(0.0f, h->dash_cooldown_left() - dt * DASH_CD_BONUS));
    if (!h->needs_paint()) {
        regen_t_ = 0.0f;
        return;
    }
    regen_t_ += dt;
    // A hair of slack: 240 steps of 1/60 s must make exactly four seconds.
    if (regen_t_ >= PAINT_REGEN_INTERVAL - 1e-4f) {
        // The remainder carries over: 4.01 s leaves 0.01 s toward the next point.
        regen_t_ -= PAINT_REGEN_INTERVAL;
        h->add_paint(1);
    }
}

}  // namespace kelvo
