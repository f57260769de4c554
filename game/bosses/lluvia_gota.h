#pragma once
// LluviaGota: a block of water that falls like a shaving, wider and taller, and lands by the same
// rule: once its centre is within 8 px of the floor, though its box reaches 14 px below it.

#include "game/bosses/viruta.h"

namespace kelvo {

class LluviaGota : public Viruta {
public:
    static constexpr float HEIGHT = 28.0f;

    LluviaGota() : Viruta("LluviaGota") {}

    float block_width = 32.0f;

    Rect2 rect() const override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
