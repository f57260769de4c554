#pragma once
// La Dorada's light attacks: one volley of columns of light from the arena's ceiling to its floor
// ("rayos"), and waves of paired columns under three turning altarpiece panels ("retablo_doble").
// Beams exist only as the pattern's drawing and its hit check, so nothing outlives an abort.

#include <vector>

#include "engine/core/math.h"
#include "game/bosses/pattern.h"

namespace kelvo {

class LaDoradaBoss;

// The box a beam on room column `col` burns: `half_w` either side of the column's centre, from the
// arena's ceiling down to its floor, in level coordinates.
Rect2 dorada_beam_box(const LaDoradaBoss& boss, int col, float half_w);

// "rayos": a ray always on the hero's column, a safe lane of columns beside it.
class DoradaRaysPattern : public Pattern {
public:
    static constexpr const char* ID = "rayos";
    enum class S { WARN, FIRE, RECOVER, DONE };
    // The burning box is this wide either side of the column's centre, however the drawn beam narrows.
    static constexpr float BEAM_HALF_W = 11.0f;
    static constexpr float RECOVER_TIME = 0.25f;
    static constexpr float SHAKE = 2.0f;

    DoradaRaysPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    std::vector<int> cols;
    float active_time = 0.55f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    LaDoradaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
};

// "retablo_doble": waves of column pairs, a short pause between them, each aimed from where the hero
// stands when it is prepared.
class DoradaRetabloPattern : public Pattern {
public:
    static constexpr const char* ID = "retablo_doble";
    enum class S { WARN, FIRE, PAUSE, RECOVER, DONE };
    static constexpr float BEAM_HALF_W = 10.5f;
    static constexpr float PAUSE_TIME = 0.25f;
    static constexpr float RECOVER_TIME = 0.28f;
    static constexpr float SHAKE = 2.2f;
    // The panels turn this many radians a second; under reduced motion they stand at this step per wave.
    static constexpr float PANEL_SPIN = 1.45f;
    static constexpr float STILL_STEP = 0.78f;
    // Three panels this far apart around the arena's middle, this far under its ceiling.
    static constexpr float PANEL_SPACING = 145.0f;
    static constexpr float PANEL_DROP = 44.0f;

    DoradaRetabloPattern() : Pattern(ID, 0.6f) {}

    S state = S::WARN;
    std::vector<int> cols;
    int wave_index = 0;
    int total_waves = 2;
    float active_time = 0.5f;

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return state == S::DONE; }
    void exit(BossBase& boss) override;
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    void prepare_wave();

    LaDoradaBoss* boss_ = nullptr;
    float timer_ = 0.0f;
};

}  // namespace kelvo
