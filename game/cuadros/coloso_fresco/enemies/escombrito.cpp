/*
 * Makes one class serve both lump sizes, with is_mini choosing scale, speed, health and whether
 * death splits. The full-size lump builds its two successors in split, handing them its own data,
 * services and player before they join the room.
 */
#include "game/cuadros/coloso_fresco/enemies/escombrito.h"

#include "game/levels/level_room.h"

namespace kelvo {

Escombrito::Escombrito() : Creeper("Escombrito") { frames = {"coloso_fresco/escombrito1", "coloso_fresco/escombrito2"}; }

void Escombrito::setup() {
    if (is_mini) sprite_scale = MINI_SCALE;
    Creeper::setup();
}

void Escombrito::apply_data() {
    Creeper::apply_data();
    // The small lump shares the big one's data record, so its own values must be written after the
    // base has applied that record.
    if (!is_mini) return;
    health = max_health = 1;
    contact_damage = 1;
    size = MINI_SIZE;
}

bool Escombrito::walk(float dt) {
    Vec2 p = global_position();
    const float speed = data->speed * (is_mini ? MINI_SPEED : 1.0f);
    const bool moved = walk_step(p.x, p.y, dir, speed, size, dt, [this](Vec2 q) { return solid(q); });
    if (moved) set_global_position(p);
    return moved;
}

void Escombrito::die() {
    // A lump already dead returns here, so a second call cannot split it again.
    if (!alive()) return;
    if (!is_mini) split();
    Creeper::die();
}

void Escombrito::split() {
    Node* host = parent();
    if (!host) return;
    const Vec2 p = global_position();
    const float feet = p.y + size.y / 2.0f;
    for (int side : {-1, 1}) {
        auto mini = std::make_unique<Escombrito>();
        mini->is_mini = true;
        mini->dir = side;
        mini->player = player;
        mini->solid_probe = solid_probe;
        mini->services = services;
        mini->feedback = feedback;
        mini->data = data;
        mini->rng = Rng(rng.next_u32());
        const float ahead = p.x + static_cast<float>(side) * SPLIT_AHEAD;
        // If the spot to one side is solid, that lump starts at the parent's centre instead. From
        // x 100 they start at 92 and 108, or at 92 and 100 with a wall on the right.
        const float x = solid(Vec2{ahead, p.y}) ? p.x : ahead;
        mini->stand_on_y = feet;
        Escombrito* raw = host->add_child(std::move(mini));
        raw->set_global_position(Vec2{x, feet - SPLIT_RISE});
        split_children.emplace_back(raw);
        if (auto* room = dynamic_cast<LevelRoom*>(host)) room->enemies.emplace_back(raw);
    }
}

}  // namespace kelvo
