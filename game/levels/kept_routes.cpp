/*
 * Frees the enemies of a runner's loaded rooms and leaves the hero airborne without dash momentum,
 * so every replayed route begins from the same state.
 */
#include "game/levels/kept_routes.h"

#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"

namespace kelvo {

void free_loaded_enemies(LevelRunner& runner) {
    for (int i : runner.loaded_indices()) {
        LevelRoom* room = runner.room_at(i);
        if (!room) continue;
        for (const WeakRef<Node>& e : room->enemies)
            if (Node* n = e.get()) n->free_now();
        // The freed entries would stay as empty references.
        room->enemies.clear();
    }
}

void stand_for_next_route(LevelHero& hero) {
    hero.enter_air();
    hero.set_dash_momentum(false);
}

}  // namespace kelvo
