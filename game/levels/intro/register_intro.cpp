#include "game/levels/intro/register_intro.h"

#include "engine/app/class_registry.h"
#include "game/core/player_input.h"
#include "game/levels/rooms_preview.h"
#include "game/player/player.h"

namespace kelvo {

void register_intro(ClassRegistry& registry) {
    registry.add_factory(INTRO_LEVEL_ID, [] {
        auto live_hero = [](const Node& scene) -> std::unique_ptr<LevelHero> {
            auto hero = std::make_unique<Player>();
            hero->input = PlayerInput::live(scene);
            return hero;
        };
        return std::unique_ptr<Node>(std::make_unique<RoomsPreview>(std::string{}, 0, live_hero));
    });
}

}  // namespace kelvo
