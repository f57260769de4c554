#pragma once
// EjemploPattern ("salto_ejemplo"): a ring widens around the boss while it warns, then the boss
// slides toward the side it faces, hurting by contact, and stops. The model of a staged pattern: a
// warning stage of WARN_TIME, an acting stage of ACT_TIME, and the stage that ends it.

#include "game/bosses/staged_pattern.h"

namespace kelvo {

enum class EjemploStage { WARN, ACT, DONE };

class EjemploPattern : public StagedPattern<BossBase, EjemploStage> {
public:
    static constexpr const char* ID = "salto_ejemplo";
    static constexpr float WARN_TIME = 0.5f;
    static constexpr float ACT_TIME = 0.35f;
    static constexpr float SLIDE_SPEED = 70.0f;

    EjemploPattern() : StagedPattern(ID, WARN_TIME) {}

    int slide_dir() const { return dir_; }

protected:
    void start(BossBase& boss) override;
    void step(BossBase& boss, float dt) override;
    EjemploStage finished(BossBase& boss, EjemploStage stage) override;
    void draw(BossBase& boss, Canvas& canvas) override;

private:
    int dir_ = -1;
};

}  // namespace kelvo
