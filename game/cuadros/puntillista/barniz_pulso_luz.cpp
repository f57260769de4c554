/*
 * Grants the varnish's extra health through one repeatable check, run on entering the tree, on
 * every physics step and when attach_to finds the node already there. Until the conditions hold,
 * check changes nothing and simply tries again later.
 */
#include "game/cuadros/puntillista/barniz_pulso_luz.h"

#include <algorithm>

#include "game/player/player.h"

namespace kelvo {

BarnizPulsoLuz::BarnizPulsoLuz() : Node(Player::PULSO_LUZ_NODE) {}

BarnizPulsoLuz* BarnizPulsoLuz::attach_to(Player& hero) {
    if (auto* mine = dynamic_cast<BarnizPulsoLuz*>(hero.find_child(Player::PULSO_LUZ_NODE, false))) {
        mine->check();
        return mine;
    }
    auto node = std::make_unique<BarnizPulsoLuz>();
    node->player = WeakRef<Player>(&hero);
    return hero.add_child(std::move(node));
}

void BarnizPulsoLuz::check() {
    Player* h = player.get();
    if (!h || !h->tuning || !h->is_inside_tree() || applied || !h->has_barniz(BARNIZ)) return;
    const int wanted = h->base_max_health() + 1;
    if (h->tuning->max_health != wanted) {
        PlayerTuning& own = h->writable_tuning();
        // Measured before the maximum is overwritten. With a base of 5, the maximum goes from 5 to
        // 6 and a health of 3 becomes 4; a negative rise leaves health alone.
        const int rise = wanted - own.max_health;
        own.max_health = wanted;
        if (rise > 0) h->health = std::min(wanted, h->health + rise);
        h->health_changed.emit(h->health, wanted);
    }
    applied = true;
}

void BarnizPulsoLuz::enter_tree() {
    if (!player.get()) player = WeakRef<Player>(dynamic_cast<Player*>(parent()));
    check();
}

void BarnizPulsoLuz::physics_process(double /*dt*/) { check(); }

}  // namespace kelvo
