/*
 * Patrols at a constant speed, probing the ground ahead before each step and reversing when the
 * way is blocked. setup makes sure there is a record, which tick relies on for its speed.
 */
#include "game/cuadros/_ejemplo/enemies/ejemplo_enemy.h"

#include "engine/render/canvas.h"

namespace kelvo {

void EjemploEnemy::setup() {
    if (!data) {
        auto d = std::make_shared<EnemyData>();
        d->display_name = "Trazo de Prueba";
        d->health = 2;
        d->contact_damage = 1;
        d->size = Vec2{18.0f, 18.0f};
        d->speed = 30.0f;
        data = d;
    }
    EnemyBase::setup();
}

void EjemploEnemy::tick(float dt) {
    const Vec2 p = global_position();
    // With a width of 18 the probe sits 9 + 2 = 11 units from the centre, on the side it walks
    // toward.
    const float ahead = p.x + static_cast<float>(dir) * (size.x / 2.0f + LOOK_AHEAD);
    if (solid_probe) {
        const bool wall = solid(Vec2{ahead, p.y});
        const bool floor_ends = !solid(Vec2{ahead, p.y + size.y / 2.0f + FLOOR_PROBE});
        if (wall || floor_ends) {
            dir = -dir;
            return;
        }
    }
    set_global_position(Vec2{p.x + static_cast<float>(dir) * data->speed * dt, p.y});
}

void EjemploEnemy::draw(Canvas& canvas) {
    if (!alive()) return;
    const Rect2 body{size * -0.5f, size};
    canvas.draw_rect(body, flash_color(BODY));
    canvas.draw_rect_outline(body, INK, 1.5f);
}

}  // namespace kelvo
