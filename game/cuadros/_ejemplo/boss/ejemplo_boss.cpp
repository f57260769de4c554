#include "game/cuadros/_ejemplo/boss/ejemplo_boss.h"

#include "engine/render/canvas.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_pattern.h"

namespace kelvo {

std::shared_ptr<const BossData> EjemploBoss::default_data() const {
    auto d = std::make_shared<BossData>();
    d->display_name = "Boceto de Prueba";
    d->boss_id = "_ejemplo";
    d->max_health = 4;
    d->contact_damage = 1;
    d->size = Vec2{32.0f, 40.0f};
    d->presentation_time = 0.25f;
    d->phase_change_time = 0.2f;
    d->recover_time = 0.5f;
    d->phases = {BossPhase{1.0f, {EjemploPattern::ID}}};
    return d;
}

std::unique_ptr<Pattern> EjemploBoss::make_pattern(const std::string& id) {
    if (id == EjemploPattern::ID) return std::make_unique<EjemploPattern>();
    return nullptr;
}

std::vector<std::string> EjemploBoss::pattern_ids() const { return {EjemploPattern::ID}; }

void EjemploBoss::draw(Canvas& canvas) {
    if (alive() && !vanished) {
        const Rect2 body{size * -0.5f, size};
        canvas.draw_rect(body, flash_color(BODY));
        canvas.draw_rect_outline(body, INK, 2.0f);
    }
    ArenaBoss::draw(canvas);
}

}  // namespace kelvo
