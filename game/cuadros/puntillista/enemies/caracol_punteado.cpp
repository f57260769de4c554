/*
 * Walks a ground enemy back and forth and, on a timer, drops slip patches into the node that holds
 * it. Each tick first turns or moves, then counts the trail down. The parent owns the patches and
 * the snail keeps only weak references, so a patch can expire without telling it.
 */
#include "game/cuadros/puntillista/enemies/caracol_punteado.h"

#include <algorithm>
#include <cmath>

#include "game/cuadros/puntillista/enemies/dot_slip_patch.h"

namespace kelvo {

CaracolPunteado::CaracolPunteado() : EnemyBase("CaracolPunteado") {}

void CaracolPunteado::tick(float dt) {
    const Vec2 p = global_position();
    const float hw = size.x / 2.0f, hh = size.y / 2.0f;
    const float d = static_cast<float>(dir);
    const bool wall = solid(p + Vec2{d * (hw + 2.0f), 0.0f});
    // Probes the ground just past the leading foot. With no solid_probe, no edge counts.
    const bool edge = solid_probe && !solid(p + Vec2{d * (hw + 4.0f), hh + 4.0f});
    if (wall || edge)
        dir = -dir;
    else
        set_global_position(Vec2{p.x + d * data->speed * dt, p.y});
    show_pose(POSE, dir == 1);

    trail_t_ -= dt;
    if (trail_t_ <= 0.0f) {
        trail_t_ = TRAIL_INTERVAL;
        const LevelHero* h = hero();
        // With no hero the trail still drops; a hero too far off skips this drop, though the timer
        // has already restarted.
        if (!h || std::fabs(h->global_position().x - global_position().x) <= TRAIL_RANGE_X) drop_patch();
    }
}

void CaracolPunteado::drop_patch() {
    Node* room = parent();
    if (!room) return;
    // Expired patches go first, so they don't use up the cap. New ones join at the back, which
    // keeps the oldest at the front.
    std::erase_if(patches_, [](const WeakRef<DotSlipPatch>& w) {
        const DotSlipPatch* patch = w.get();
        return !patch || patch->is_queued_for_deletion();
    });
    while (static_cast<int>(patches_.size()) >= MAX_PATCHES) {
        if (DotSlipPatch* oldest = patches_.front().get()) oldest->queue_free();
        patches_.erase(patches_.begin());
    }
    auto made = std::make_unique<DotSlipPatch>();
    made->player = player;
    DotSlipPatch* patch = room->add_child(std::move(made));
    const Vec2 p = global_position();
    patch->set_global_position(Vec2{p.x - static_cast<float>(dir) * 8.0f, p.y + size.y / 2.0f});
    patches_.emplace_back(patch);
}

EnemyReach CaracolPunteado::reach() const {
    EnemyReach r;
    r.add(EnemyReach::Kind::PATROL, EnemyReach::patrol(global_position(), size, [this](Vec2 q) { return solid(q); }));
    return r;
}

}  // namespace kelvo
