#pragma once
// La Dorada's light attacks: one volley of columns of light from the arena's ceiling to its floor
// ("rayos"), and waves of paired columns under three turning altarpiece panels ("retablo_doble").
// Beams exist only as the pattern's drawing and its hit check, so nothing outlives an abort.

#include <vector>

#include "engine/core/math.h"
#include "game/bosses/staged_pattern.h"
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"

namespace kelvo {

class LaDoradaBoss;

// The box a beam on room column `col` burns: `half_w` either side of the column's centre, from the
// arena's ceiling down to its floor, in level coordinates.
Rect2 dorada_beam_box(const LaDoradaBoss& boss, int col, float half_w);

enum class DoradaRaysStage { WARN, FIRE, RECOVER, DONE };

// "rayos": a ray always on the hero's column, a safe lane of columns beside it.
class DoradaRaysPattern : public StagedPattern<LaDoradaBoss, DoradaRaysStage> {
public:
    static constexpr const char* ID = "rayos";
    using S = DoradaRaysStage;
    // The drawn beam is this wide either side of its column's centre.
    static constexpr float BEAM_HALF_W = 11.0f;
    // What burns is the beam's core: a hero one column aside, whose hurt box reaches 10 px from its
    // centre 16 px away, stays clear of it by a pixel.
    static constexpr float BURN_HALF_W = 5.0f;
    static constexpr float RECOVER_TIME = 0.25f;
    static constexpr float SHAKE = 2.0f;

    DoradaRaysPattern() : StagedPattern(ID, 0.6f) { slack = STAGE_SLACK; }

    std::vector<int> cols;
    float active_time = 0.55f;

protected:
    void start(LaDoradaBoss& b) override;
    void step(LaDoradaBoss& b, float dt) override;
    S finished(LaDoradaBoss& b, S stage) override;
    void stop(LaDoradaBoss& b) override;
    void draw(LaDoradaBoss& b, Canvas& canvas) override;
};

// "retablo_doble": waves of column pairs, a short pause between them, each aimed from where the hero
// stands when it is prepared.
enum class DoradaRetabloStage { WARN, FIRE, PAUSE, RECOVER, DONE };

class DoradaRetabloPattern : public StagedPattern<LaDoradaBoss, DoradaRetabloStage> {
public:
    static constexpr const char* ID = "retablo_doble";
    using S = DoradaRetabloStage;
    static constexpr float BEAM_HALF_W = 10.5f;
    // As for the rays: one column aside is safe.
    static constexpr float BURN_HALF_W = 5.0f;
    static constexpr float PAUSE_TIME = 0.25f;
    static constexpr float RECOVER_TIME = 0.28f;
    static constexpr float SHAKE = 2.2f;
    // The panels turn this many radians a second; under reduced motion they stand at this step per wave.
    static constexpr float PANEL_SPIN = 1.45f;
    static constexpr float STILL_STEP = 0.78f;
    // Three panels this far apart around the arena's middle, this far under its ceiling.
    static constexpr float PANEL_SPACING = 145.0f;
    static constexpr float PANEL_DROP = 44.0f;

    DoradaRetabloPattern() : StagedPattern(ID, 0.6f) { slack = STAGE_SLACK; }

    std::vector<int> cols;
    int wave_index = 0;
    int total_waves = 2;
    float active_time = 0.5f;

protected:
    void start(LaDoradaBoss& b) override;
    void step(LaDoradaBoss& b, float dt) override;
    S finished(LaDoradaBoss& b, S stage) override;
    void stop(LaDoradaBoss& b) override;
    void draw(LaDoradaBoss& b, Canvas& canvas) override;

private:
    void prepare_wave(LaDoradaBoss& b);
};

}  // namespace kelvo
