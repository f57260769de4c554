#pragma once
// Andamiero: a scaffolder that crawls along a ceiling or the top of a plank and, when the hero passes
// below, warns, drops on its rope toward the hero and reels itself back up.

#include <string>

#include "game/enemies/enemy_base.h"

namespace kelvo {

class Andamiero : public EnemyBase {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/coloso_fresco/enemies/andamiero";
    static constexpr const char* DATA_PATH = "game/cuadros/coloso_fresco/enemies/andamiero.json";
    static constexpr const char* SPRITE = "coloso_fresco/andamiero";
    static constexpr Color SPLASH = Color::from_rgba8(0x8c, 0x5a, 0x32);
    enum class State { CRAWL, WARN, DROP, REEL };
    // The drop: never deeper than this under the line, never shallower than the least drop.
    static constexpr float MAX_DROP = 112.0f;
    static constexpr float MIN_DROP = 32.0f;
    static constexpr float NO_HERO_DROP = 72.0f;
    static constexpr float PROBE_START = 24.0f;
    static constexpr float PROBE_STEP = 8.0f;
    // The hero is below it once more than this under the line.
    static constexpr float BELOW = 12.0f;
    static constexpr float FIRST_DROP_DELAY = 0.4f;

    Andamiero() : EnemyBase("Andamiero") {}

    // The ceiling it crawls, and the drop on its rope under it.
    EnemyReach reach() const override;

    State state = State::CRAWL;
    int dir = -1;
    float ceiling_y = 0.0f;
    float drop_target_y = 0.0f;

    bool is_dropping() const { return state == State::DROP; }
    float cooldown_left() const { return cooldown_; }
    Color splash_color() const override { return SPLASH; }
    // It needs a ceiling or a plank to crawl on, and ground within its reach where a hero stands
    // below its line by more than BELOW.
    std::string placement_fault() const override;
    void draw(Canvas& canvas) override;

protected:
    std::string data_path() const override { return DATA_PATH; }
    void setup() override;
    void tick(float dt) override;

private:
    bool hero_in_reach() const;
    float pick_target() const;
    void crawl(float dt);
    float clock_ = 0.0f;
    float cooldown_ = FIRST_DROP_DELAY;
};

}  // namespace kelvo
