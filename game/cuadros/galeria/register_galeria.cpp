/*
 * Registers the gallery's classes, its boss record and the hooks through which other code builds
 * its rooms and opens its fights. Two of the hooks depend on the same order, selector_defs()
 * followed by the final fight, so an index into the fight list also names the arena to open.
 * Change that order in both or in neither.
 */
#include <string>

#include "engine/app/class_registry.h"
#include "game/core/game_data.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/borron_data.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/cuadros/galeria/ending/ending_sequence.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/cuadros/galeria/mechanics/galeria_rooms.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/extra_arenas.h"

namespace kelvo {

void register_galeria(ClassRegistry& registry) {
    registry.add<BorronBoss>(BorronBoss::CLASS_ID);
    BossRecords::add<BorronData>(registry, BorronData::PACKAGED);
    registry.add<RematchEchoBoss>(RematchEchoBoss::CLASS_ID);
    registry.add_hook<void(LevelRoom&)>(GaleriaRooms::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { GaleriaRooms::attach_to_room(&room); });
    registry.add<GaleriaLevel>(GaleriaLevel::CLASS_ID);
    registry.add<EndingSequence>(EndingSequence::CLASS_ID);
    // The rematch arenas, one for each selectable painting in the stage order with that painting's
    // boss, then Difuso's.
    registry.add_hook<extra_arenas::Hook>(GaleriaLevel::CLASS_ID, extra_arenas::HOOK, [](Node& node, int index) -> LevelRoom* {
        auto* level = dynamic_cast<GaleriaLevel*>(&node);
        // Refuses while an arena is already open, so a caller has to close the current one before
        // asking for the next.
        if (!level || level->arena_open() || index < 0) return nullptr;
        const GameData* game = GameData::of(level);
        // Without game data the list is empty, which makes index 0 the final fight.
        const auto defs = game ? game->cuadros().selector_defs() : std::vector<CuadroRegistry::DefPtr>{};
        const auto rematches = static_cast<int>(defs.size());
        // With five selectable paintings, indices 0 to 4 are rematches, 5 is the final fight and 6
        // gives null.
        if (index < rematches) {
            if (!level->enter_rematch(defs[static_cast<size_t>(index)]->id)) return nullptr;
        } else if (index == rematches) {
            // Cleared before entering, so the flag is already off when enter_borron() runs; it
            // stays off on this level afterwards.
            level->boss_intros = false;
            level->enter_borron();
        } else {
            return nullptr;
        }
        return level->active_arena_room.get();
    });
    // The rematch of every selectable painting in the stage order, then Difuso.
    registry.add_hook<extra_arenas::Fights>(GaleriaLevel::CLASS_ID, extra_arenas::FIGHTS_HOOK, [](const CuadroRegistry& cuadros) {
        std::vector<extra_arenas::Fight> out;
        // The fight's id carries a prefix, while the painting's own id travels beside it
        // unprefixed.
        for (const auto& def : cuadros.selector_defs())
            out.push_back({GaleriaLevel::REMATCH_FIGHT_PREFIX + def->id, def->id, def->boss_name, false});
        const CuadroRegistry::DefPtr self = cuadros.get_def(GaleriaLevel::ID);
        // The final fight has an empty painting id and is the one entry flagged true. The literal
        // name stands in when the gallery has no record or its record names no boss.
        out.push_back({GaleriaLevel::FINAL_FIGHT_ID, "", self && !self->boss_name.empty() ? self->boss_name : "Difuso", true});
        return out;
    });
    registry.add_hook<extra_arenas::OpenFight>(
        GaleriaLevel::CLASS_ID, extra_arenas::OPEN_FIGHT_HOOK,
        [](Node& world, Player& hero, const std::string& id) { return GaleriaLevel::open_fight(world, hero, id); });
}

}  // namespace kelvo
