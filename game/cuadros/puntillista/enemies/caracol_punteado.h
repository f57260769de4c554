#pragma once
// CaracolPunteado: the dotted snail. It crawls back and forth on its ledge, turning at walls and
// edges, and leaves a trail of slippery dot patches behind it, three at most at a time.

#include <vector>

#include "engine/core/object.h"
#include "game/enemies/enemy_base.h"

namespace kelvo {

class DotSlipPatch;

class CaracolPunteado : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/puntillista/enemies/caracol_punteado";
    static constexpr const char* RECORD = "game/cuadros/puntillista/enemies/caracol.json";
    static constexpr const char* POSE = "puntillista/caracol";
    static constexpr Color SPLASH = Color::from_rgba8(0x2c, 0xa6, 0xb0);
    static constexpr float TRAIL_INTERVAL = 1.05f;
    static constexpr float FIRST_TRAIL = 0.35f;
    static constexpr int MAX_PATCHES = 3;
    static constexpr float TRAIL_RANGE_X = 420.0f;

    CaracolPunteado();

    // The ledge it crawls.
    EnemyReach reach() const override;

    int dir = -1;

    const std::vector<WeakRef<DotSlipPatch>>& patches() const { return patches_; }
    Color splash_color() const override { return SPLASH; }

protected:
    std::string data_path() const override { return RECORD; }
    void tick(float dt) override;

private:
    void drop_patch();
    float trail_t_ = FIRST_TRAIL;
    std::vector<WeakRef<DotSlipPatch>> patches_;
};

}  // namespace kelvo
