/*
 * Enters the jungle painting's boss, weapon, enemies, effects and room builder in the class
 * registry, so that they can be found by id. Vine walls and colour pools have no entry here,
 * because FauvoRooms creates them directly.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/fauvo/ambient/heat_haze_effect.h"
#include "game/cuadros/fauvo/ambient/jungle_pollen_effect.h"
#include "game/cuadros/fauvo/ambient/swaying_leaves_effect.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/boss/fauvo_data.h"
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/enemies/liana.h"
#include "game/cuadros/fauvo/enemies/loro_fauve.h"
#include "game/cuadros/fauvo/mechanics/bouncy_mushroom.h"
#include "game/cuadros/fauvo/mechanics/fauvo_rooms.h"
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_fauvo(ClassRegistry& registry) {
    registry.add<FauvoBoss>(FauvoBoss::CLASS_ID);
    BossRecords::add<FauvoData>(registry, FauvoData::PACKAGED);
    registry.add<LlamaSalvaje>(LlamaSalvaje::CLASS_ID);
    // The builder is entered as a hook and not as a class, since attach_to_room() is static and no
    // FauvoRooms object is needed. The lambda's signature must match the void(LevelRoom&) named
    // here.
    registry.add_hook<void(LevelRoom&)>(FauvoRooms::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { FauvoRooms::attach_to_room(room); });
    // Room markers do not depend on this entry: attach_to_room() constructs its mushrooms itself.
    registry.add<BouncyMushroom>(BouncyMushroom::CLASS_ID);
    registry.add<HongoSaltarin>(HongoSaltarin::CLASS_ID);
    registry.add<LianaEnemy>(LianaEnemy::CLASS_ID);
    registry.add<LoroFauve>(LoroFauve::CLASS_ID);
    registry.add<HeatHazeEffect>(HeatHazeEffect::CLASS_ID);
    registry.add<JunglePollenEffect>(JunglePollenEffect::CLASS_ID);
    registry.add<SwayingLeavesEffect>(SwayingLeavesEffect::CLASS_ID);
}

}  // namespace kelvo
