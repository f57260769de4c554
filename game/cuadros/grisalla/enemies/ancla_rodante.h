#pragma once
// AnclaRodante: a rolling anchor that trundles along the deck and turns back at walls and edges.
// It sees a turn coming a warning's worth of travel ahead and wobbles, sparks and creaks until it
// turns with a clang. Inside a grey cloud it rolls in slowed time.

#include "game/enemies/creeper.h"

namespace kelvo {

class AnclaRodante : public Creeper {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/grisalla/enemies/ancla_rodante";
    static constexpr const char* RECORD = "game/cuadros/grisalla/enemies/ancla_rodante.json";
    static constexpr const char* SPRITE = "grisalla/rodante";
    static constexpr Color SPLASH = Color::from_rgba8(0x6a, 0x6e, 0x76);
    // Two creaks of one anchor are at least this far apart.
    static constexpr float CREAK_GAP = 0.2f;
    // The forecast looks this far beyond the leading side, on top of the travel of one warning.
    static constexpr float FORECAST_MARGIN = 2.0f;

    AnclaRodante();

    Color splash_color() const override { return SPLASH; }
    float warning_left() const { return warn_t_; }

    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return RECORD; }
    void setup() override;
    void tick(float dt) override;

private:
    bool blocked_at(float probe_x) const;
    float warn_t_ = 0.0f;
    // Seconds since the last creak; starts high so the first warning is heard.
    float creak_t_ = 1.0f;
};

}  // namespace kelvo
