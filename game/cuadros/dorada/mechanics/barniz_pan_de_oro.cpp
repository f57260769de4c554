#include "game/cuadros/dorada/mechanics/barniz_pan_de_oro.h"

#include <algorithm>

#include "game/player/player.h"

namespace kelvo {

void BarnizPanDeOro::physics_process(double delta) {
    Player* h = player();
    const float dt = static_cast<float>(delta);
    if (!h || !active()) {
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
        regen_t_ -= PAINT_REGEN_INTERVAL;
        h->add_paint(1);
    }
}

}  // namespace kelvo
