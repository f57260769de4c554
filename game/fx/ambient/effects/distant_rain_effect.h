#pragma once
// DistantRainEffect: thirty thin streaks of far-off rain falling down and to the left through a
// 320 px band, fading out over its lowest third.

#include <optional>
#include <vector>

#include "game/fx/ambient/ambient_math.h"
#include "game/fx/ambient/canvas_ambient_effect.h"

namespace kelvo {

class DistantRainEffect : public CanvasAmbientEffect {
public:
    static constexpr const char* ID = "distant_rain";
    static constexpr float PERIOD = 680.0f;
    static constexpr int COUNT = 30;
    static constexpr float HEIGHT = 320.0f;

    // The fixed values of one streak.
    struct Streak {
        Vec2 start;
        float speed = 0.0f;  // px/s
        float length = 0.0f;
        float alpha = 0.0f;
    };
    // Streak `i` (0 to COUNT - 1), from its index alone.
    static Streak streak(int i);
    // The alpha of a streak whose top lies at `y`: full in the upper band, none at its bottom.
    static float fade_at(float alpha, float y);
    // The streak's segment at `t`, from its top; nothing when it has faded out.
    static std::optional<ambient::Segment> streak_at(const Streak& s, float t);

    void paint(Canvas& canvas) const override;

protected:
    void set_up() override;

private:
    std::vector<Streak> streaks_;
    mutable std::vector<Vec2> points_;
    mutable std::vector<Color> colors_;
};

}  // namespace kelvo
