#include "game/fx/ambient/effects/pigment_blooms_effect.h"

#include <cmath>

#include "game/core/draw_order.h"

namespace kelvo {

namespace {
// The same table as the shader's BLOOM.
constexpr PigmentBloomsEffect::Bloom BLOOM_TABLE[PigmentBloomsEffect::BLOOMS] = {
    {{0.07f, 0.32f}, 62.0f, 11.0f}, {{0.21f, 0.62f}, 48.0f, 9.0f}, {{0.36f, 0.28f}, 70.0f, 13.0f}, {{0.5f, 0.58f}, 54.0f, 10.0f},
    {{0.64f, 0.34f}, 66.0f, 12.0f}, {{0.79f, 0.66f}, 46.0f, 8.5f}, {{0.92f, 0.4f}, 58.0f, 11.5f},
};
// The shader's growth: a bloom opens at this share of its radius and widens with the square root
// of its life, each bloom's cycle shifted by this share per index.
constexpr float OPENING = 0.35f;
constexpr double PHASE_STEP = 0.37;
// The widest a wet edge creeps out: the sum of the shader's three ragged terms.
constexpr float MAX_RAGGED = 1.0f + 0.06f + 0.045f + 0.03f;
// A pixel past that, so the bloom's last smoothed texels are inside its box.
constexpr float BOX_MARGIN = 1.0f;
constexpr Vec2 SHEET_SIZE{780.0f, 245.0f};

// Each bloom's box at the radius given for it, cut to the sheet, and the part past one end again
// at the other.
std::vector<SheetPiece> boxes_at(const float (&radius)[PigmentBloomsEffect::BLOOMS]) {
    std::vector<SheetPiece> out;
    const Rect2 sheet{{}, SHEET_SIZE};
    for (int i = 0; i < PigmentBloomsEffect::BLOOMS; ++i) {
        const PigmentBloomsEffect::Bloom& b = BLOOM_TABLE[i];
        const float reach = radius[i] * MAX_RAGGED + BOX_MARGIN;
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
}  // namespace

const PigmentBloomsEffect::Bloom& PigmentBloomsEffect::bloom(int i) { return BLOOM_TABLE[i]; }

float PigmentBloomsEffect::radius_between(int i, double t0, double t1) {
    const Bloom& b = BLOOM_TABLE[i];
    const double phase = PHASE_STEP * static_cast<double>(i);
    const double l0 = t0 / b.cycle + phase, l1 = t1 / b.cycle + phase;
    // A new cycle begins in between: the bloom was at its widest just before.
    if (std::floor(l0) != std::floor(l1)) return b.radius;
    const double life = l1 - std::floor(l1);
    return b.radius * (OPENING + (1.0f - OPENING) * static_cast<float>(std::sqrt(life)));
}

std::vector<SheetPiece> PigmentBloomsEffect::pieces() {
    float radius[BLOOMS];
    for (int i = 0; i < BLOOMS; ++i) radius[i] = BLOOM_TABLE[i].radius;
    return boxes_at(radius);
}

std::vector<SheetPiece> PigmentBloomsEffect::pieces_around(double time) {
    float radius[BLOOMS];
    for (int i = 0; i < BLOOMS; ++i) radius[i] = radius_between(i, time - COVER_BEHIND, time + COVER_AHEAD);
    return boxes_at(radius);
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
