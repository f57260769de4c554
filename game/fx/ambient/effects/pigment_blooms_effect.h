#pragma once
// PigmentBloomsEffect: soft blooms of pigment that open, spread and fade in the wet sky.

#include "game/fx/ambient/shader_sheet_effect.h"

namespace kelvo {

class PigmentBloomsEffect : public ShaderSheetEffect {
public:
    static constexpr const char* ID = "pigment_blooms";
    static constexpr float PERIOD = 780.0f;
    static constexpr const char* SHADER = "game/fx/shaders/pigment_blooms.frag";
    static constexpr float INTENSITY = 0.36f;
    // The blooms are soft rounds with wide wet edges: painted at half their pixels they look the
    // same, for a quarter of the shader's work.
    static constexpr float BLOOM_RENDER_SCALE = 0.5f;

    // The blooms as the shader paints them: centre (fractions of the sheet), largest radius in px
    // and cycle in seconds, in the shader's order. Each is drawn as a piece of its own, only over
    // its box.
    struct Bloom {
        Vec2 centre;
        float radius;
        float cycle;
    };
    // How far before and after the clock's time the pieces cover a bloom as it grows: the picture
    // painted now is shown until the next painting, and the one before until this one is done.
    static constexpr double COVER_BEHIND = 3.0 / 60.0;
    static constexpr double COVER_AHEAD = 3.0 / 60.0;
    static constexpr int BLOOMS = 7;
    static const Bloom& bloom(int i);
    // The pieces the sheet is drawn as: each bloom's box at its widest, cut to the sheet, and the
    // part of a box past one end again at the other, where the shader wraps the bloom round.
    static std::vector<SheetPiece> pieces();
    // The same, each bloom's box as wide as it grows from COVER_BEHIND before `time` to
    // COVER_AHEAD after it (at its widest where a new cycle begins in between).
    static std::vector<SheetPiece> pieces_around(double time);
    // Bloom i's widest radius (px, before its ragged edge) from time t0 to t1.
    static float radius_between(int i, double t0, double t1);

    PigmentBloomsEffect();
    std::vector<SheetPiece> pieces_at(double time) const override { return pieces_around(time); }
};

}  // namespace kelvo
