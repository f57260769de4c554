#include "game/fx/ambient/effects/pigment_blooms_effect.h"

#include "game/core/draw_order.h"

namespace kelvo {

namespace {
// The same table as the shader's BLOOM (its cycles are the shader's alone).
constexpr PigmentBloomsEffect::Bloom BLOOM_TABLE[PigmentBloomsEffect::BLOOMS] = {
    {{0.07f, 0.32f}, 62.0f}, {{0.21f, 0.62f}, 48.0f}, {{0.36f, 0.28f}, 70.0f}, {{0.5f, 0.58f}, 54.0f},
    {{0.64f, 0.34f}, 66.0f}, {{0.79f, 0.66f}, 46.0f}, {{0.92f, 0.4f}, 58.0f},
};
// The widest a wet edge creeps out: the sum of the shader's three ragged terms.
constexpr float MAX_RAGGED = 1.0f + 0.06f + 0.045f + 0.03f;
// A pixel past that, so the bloom's last smoothed texels are inside its box.
constexpr float BOX_MARGIN = 1.0f;
constexpr Vec2 SHEET_SIZE{780.0f, 245.0f};
}  // namespace

const PigmentBloomsEffect::Bloom& PigmentBloomsEffect::bloom(int i) { return BLOOM_TABLE[i]; }

std::vector<SheetPiece> PigmentBloomsEffect::pieces() {
    std::vector<SheetPiece> out;
    const Rect2 sheet{{}, SHEET_SIZE};
    for (int i = 0; i < BLOOMS; ++i) {
        const Bloom& b = BLOOM_TABLE[i];
        const float reach = b.radius * MAX_RAGGED + BOX_MARGIN;
        const Vec2 c{b.centre.x * SHEET_SIZE.x, b.centre.y * SHEET_SIZE.y};
        const Rect2 box{c - Vec2{reach, reach}, Vec2{2.0f * reach, 2.0f * reach}};
        for (float shift : {0.0f, -SHEET_SIZE.x, SHEET_SIZE.x}) {
            const Rect2 moved{box.position + Vec2{shift, 0.0f}, box.size};
            if (!moved.intersects(sheet)) continue;
            const Rect2 cut = moved.intersection(sheet);
            if (cut.size.x > 0.0f && cut.size.y > 0.0f) out.push_back(SheetPiece{cut, i});
        }
    }
    return out;
}

PigmentBloomsEffect::PigmentBloomsEffect()
    : ShaderSheetEffect(Sheet{ID,
                              {0.16f, 0.1f},
                              draw_order::ambient::PIGMENT_BLOOMS,
                              draw_order::ambient::PIGMENT_BLOOMS_BEHIND,
                              PERIOD,
                              SHADER,
                              INTENSITY,
                              Rect2{0, -20, 780, 245},
                              "PigmentBloomsRect",
                              BLOOM_RENDER_SCALE,
                              pieces()}) {}

}  // namespace kelvo
