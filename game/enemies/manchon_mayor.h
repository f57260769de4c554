#pragma once
// ManchonMayor: the big blot, a crowned walker 1.7 times a puddle's size. In a room with a sketch it
// stands still until the hero comes within its waking reach, then walks to the sketch and, once
// there, erases it; killing it first saves the sketch. Without a sketch it patrols like any walker.

#include <limits>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "game/enemies/creeper.h"

namespace kelvo {

class ManchonMayor : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/enemies/manchon_mayor";
    static constexpr Color SPLASH = Color::from_rgba8(0x2e, 0x7a, 0x98);
    static constexpr float SPRITE_SCALE = 1.7f;
    // Within this many px of its target it has arrived.
    static constexpr float REACH = 14.0f;

    ManchonMayor();

    // Level x of the sketch it walks to; NaN for none.
    float target_x = std::numeric_limits<float>::quiet_NaN();
    bool reached = false;
    // Horizontal reach, in tiles, at which the hero wakes it.
    float wake_tiles = 20.0f;
    // Once awake it stays awake.
    bool awake = false;

    // Once, when it arrives at its target.
    Signal<> reached_target;

    Color splash_color() const override { return SPLASH; }
    // The room's sketch becomes its target, erased when it arrives if the sketch still exists.
    void placed(LevelRoom& room, const Placement& placement) override;
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override;
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
