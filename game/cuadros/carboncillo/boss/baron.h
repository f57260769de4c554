#pragma once
// Baron, "Barón Carboncillo": the charcoal painting's boss, a tall duellist with a lance. It lunges
// across the arena, draws a fan of charcoal strokes that fly at the hero (and level ones when the
// hero waits up on a platform), and scribbles itself away to come back beside the hero.

#include <memory>
#include <string>
#include <vector>

#include "game/bosses/arena_boss.h"
#include "game/cuadros/carboncillo/boss/baron_data.h"

namespace kelvo {

class Baron : public ArenaBoss {
public:
    static constexpr const char* CLASS_ID = "game/cuadros/carboncillo/boss/baron";
    // The contact box is the lowest part of the body; the lunge sprite is drawn this far back.
    static constexpr float CONTACT_HEIGHT = 40.0f;
    static constexpr float LUNGE_SPRITE_BACK = 18.0f;

    Baron();

    std::shared_ptr<const BaronData> bd;
    // The lance is out: the contact box reaches ahead by the lance's length.
    bool lance_out = false;
    float shake_amount = 0.0f;

    Rect2 rect() const override;

protected:
    std::shared_ptr<const BossData> default_data() const override;
    std::unique_ptr<Pattern> make_pattern(const std::string& id) override;
    std::vector<std::string> pattern_ids() const override;
    std::string idle_pose() const override { return "carboncillo/idle"; }
    std::vector<std::string> pose_keys() const override;
    std::vector<std::string> cleanup_groups() const override;
    void after_reset() override;
    void setup() override;
    void tick(float dt) override;
};

}  // namespace kelvo
