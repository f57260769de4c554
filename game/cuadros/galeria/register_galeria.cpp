#include <string>

#include "engine/app/class_registry.h"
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

namespace kelvo {

void register_galeria(ClassRegistry& registry) {
    registry.add<BorronBoss>(BorronBoss::CLASS_ID);
    BossRecords::add<BorronData>(registry, BorronData::PACKAGED);
    registry.add<RematchEchoBoss>(RematchEchoBoss::CLASS_ID);
    registry.add_hook<void(LevelRoom&)>(GaleriaRooms::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { GaleriaRooms::attach_to_room(&room); });
    registry.add<GaleriaLevel>(GaleriaLevel::CLASS_ID);
    registry.add<EndingSequence>(EndingSequence::CLASS_ID);
}

}  // namespace kelvo
