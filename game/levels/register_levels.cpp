#include "game/levels/register_levels.h"

#include "engine/app/class_registry.h"
#include "game/core/game_state.h"
#include "game/core/player_input.h"
#include "game/levels/cuadro_scene.h"
#include "game/levels/rooms_preview.h"
#include "game/player/player.h"

namespace kelvo {

void register_levels(ClassRegistry& registry) {
    registry.add_factory(CuadroScene::CLASS_ID, [] {
        auto live_hero = [](const Node& scene) -> std::unique_ptr<LevelHero> {
            auto hero = std::make_unique<Player>();
            hero->input = PlayerInput::live(scene);
            if (const GameState* progress = GameState::of(&scene)) hero->load_progress(*progress);
            return hero;
        };
        return std::unique_ptr<Node>(std::make_unique<RoomsPreview>(std::string{}, 0, live_hero));
    });
}

}  // namespace kelvo
