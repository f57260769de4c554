/*
 * Passes each enemy event straight on to JuiceFx and keeps nothing between calls.
 */
#include "game/enemies/enemy_feedback.h"

#include "game/fx/juice/juice_fx.h"

namespace kelvo {

void EnemyFeedback::attached(Node& enemy) { JuiceFx::attach_enemy(&enemy); }

void EnemyFeedback::hit(Node& enemy, const HitInfo& hit, bool is_boss) { JuiceFx::on_enemy_hit(&enemy, hit, is_boss); }

void EnemyFeedback::died(Node& enemy, Color color, const SolidProbe& solid_probe, bool is_boss) {
    JuiceFx::on_enemy_died(&enemy, color, solid_probe, is_boss);
}

const std::shared_ptr<EnemyFeedback>& EnemyFeedback::juice() {
    // Made on the first call; C++ runs this initialisation once even when threads race for it.
    static const std::shared_ptr<EnemyFeedback> shared = std::make_shared<EnemyFeedback>();
    return shared;
}

}  // namespace kelvo
