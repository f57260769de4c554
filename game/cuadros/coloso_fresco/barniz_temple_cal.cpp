#include "game/cuadros/coloso_fresco/barniz_temple_cal.h"

#include "game/player/player.h"

namespace kelvo {

BarnizTempleCal::BarnizTempleCal() : Node(Player::TEMPLE_CAL_NODE) {}

BarnizTempleCal* BarnizTempleCal::attach_to(Player& hero) {
    if (auto* mine = dynamic_cast<BarnizTempleCal*>(hero.find_child(Player::TEMPLE_CAL_NODE, false))) return mine;
    auto node = std::make_unique<BarnizTempleCal>();
    node->player = WeakRef<Player>(&hero);
    return hero.add_child(std::move(node));
}

void BarnizTempleCal::enter_tree() {
    if (!player.get()) player = WeakRef<Player>(dynamic_cast<Player*>(parent()));
    hurt_link_.disconnect();
    if (Player* h = hero()) {
        // hurt_taken comes before the hero sets the hit's invulnerability, so the bonus waits for
        // this node's next step.
        hurt_link_ = h->hurt_taken.connect(this, [this](int) {
            const Player* p = hero();
            pending_bonus_ = p && p->health > 0 && p->has_barniz(BARNIZ);
        });
    }
}

void BarnizTempleCal::exit_tree() { hurt_link_.disconnect(); }

void BarnizTempleCal::physics_process(double dt) {
    Player* h = hero();
    if (!h) return;
    if (pending_bonus_) {
        pending_bonus_ = false;
        // Only a hit leaves the hero hurt; a fall into a pit respawns it instead.
        if (h->state == Player::State::HURT && h->iframes > 0.0f) h->iframes += IFRAMES_BONUS;
    }
    if (h->has_barniz(BARNIZ) && h->charging && h->input && h->input->is_pressed("shoot"))
        h->charge_t += static_cast<float>(dt) * CHARGE_BONUS;
}

}  // namespace kelvo
