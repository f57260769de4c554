#pragma once
// AnclaTiro: the anchor the captain throws along the deck. It flies to the spot marked when the
// throw was announced, sticks there, and is hauled back to him when told; it hurts the hero it
// touches all the while. Being a wave, weapons that slow or block waves act on it.

#include "engine/core/object.h"
#include "game/bosses/enemy_wave.h"

namespace kelvo {

class Capitan;

class AnclaTiro : public EnemyWave {
public:
    static constexpr const char* GROUP = "anclas_grisalla";
    // Hauled back this much faster than thrown; caught within CATCH_DISTANCE of the captain.
    static constexpr float HAUL_FACTOR = 1.25f;
    static constexpr float CATCH_DISTANCE = 14.0f;

    AnclaTiro();

    bool stuck = false;
    bool returning = false;
    bool caught = false;
    float target_x = 0.0f;
    WeakRef<Capitan> boss;

    void enter_tree() override;
    void tick(float dt) override;
    void draw(Canvas& canvas) override;
};

}  // namespace kelvo
