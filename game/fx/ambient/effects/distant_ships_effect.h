#pragma once
// DistantShipsEffect: three small sailing ships on a distant sea, each drawn once on a node of its
// own and then only bobbed and rolled about the middle of its waterline.

#include <array>

#include "engine/core/object.h"
#include "game/fx/ambient/ambient_canvas.h"
#include "game/fx/ambient/ambient_effect.h"

namespace kelvo {

class DistantShipsEffect : public AmbientEffect {
public:
    static constexpr const char* ID = "distant_ships";
    static constexpr float PERIOD = 860.0f;
    static constexpr int COUNT = 3;
    static constexpr const char* NODE_PREFIX = "DistantShip";

    // One ship of the fixed table.
    struct Ship {
        Vec2 position;
        float scale;
        float bob;   // px
        float roll;  // rad
        float frequency;
        float phase;
    };
    // Where a ship stands and how far it leans.
    struct Pose {
        Vec2 position;
        float rotation = 0.0f;
    };
    // Ship `i` (0 to COUNT - 1) of the table.
    static const Ship& ship(int i);
    static Pose pose_at(const Ship& s, float t);
    // One ship in its own coordinates: hull, masts, sails and reflection.
    static void paint_ship(Canvas& canvas);

    // The ship's node, once set up.
    AmbientCanvas* ship_node(int i) const { return ships_[static_cast<size_t>(i)].get(); }

protected:
    void set_up() override;
    void tick_ambient(double dt) override;

private:
    std::array<WeakRef<AmbientCanvas>, COUNT> ships_;
};

}  // namespace kelvo
