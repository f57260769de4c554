#pragma once
// BarnizTintaViva: the watercolour's varnish "tinta_viva": one point of paint at the first activation of
// each checkpoint.

#include "game/player/barniz_node.h"

namespace kelvo {

class BarnizTintaViva : public BarnizNode {
public:
    static constexpr const char* CLASS_ID = "game/player/barnices/barniz_tinta_viva";
    static constexpr const char* BARNIZ = "tinta_viva";
    // Paint added when a checkpoint is reached for the first time.
    static constexpr int CHECKPOINT_PAINT = 1;

    BarnizTintaViva() : BarnizNode("BarnizTintaViva", BARNIZ) {}

    int checkpoint_paint() const override { return CHECKPOINT_PAINT; }
};

}  // namespace kelvo
