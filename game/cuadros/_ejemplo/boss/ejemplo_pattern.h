#pragma once
// EjemploPattern ("salto_ejemplo"): a ring widens around the boss while it warns, then the boss
// slides toward the side it faces, hurting by contact, and stops.

#include "game/bosses/pattern.h"

namespace kelvo {

class EjemploPattern : public Pattern {
public:
    static constexpr const char* ID = "salto_ejemplo";
    static constexpr float WARN_TIME = 0.5f;
    static constexpr float ACT_TIME = 0.35f;
    static constexpr float SLIDE_SPEED = 70.0f;

    EjemploPattern() : Pattern(ID, WARN_TIME) {}

    float timer() const { return timer_; }
    int slide_dir() const { return dir_; }

    void enter(BossBase& boss) override;
    void tick(BossBase& boss, float dt) override;
    bool is_done() const override { return timer_ >= WARN_TIME + ACT_TIME; }
    void draw_overlay(BossBase& boss, Canvas& canvas) override;

private:
    float timer_ = 0.0f;
    int dir_ = -1;
};

}  // namespace kelvo
