#include <string>

#include "engine/app/class_registry.h"
#include "engine/core/log.h"
#include "game/core/start_switch.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/cuadros/galeria/demo/galeria_demo.h"
#include "game/cuadros/galeria/ending/ending_sequence.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/cuadros/galeria/mechanics/galeria_rooms.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_galeria(ClassRegistry& registry) {
    registry.add<BorronBoss>(BorronBoss::CLASS_ID);
    registry.add<RematchEchoBoss>(RematchEchoBoss::CLASS_ID);
    registry.add_hook<void(LevelRoom&)>(GaleriaRooms::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { GaleriaRooms::attach_to_room(&room); });
    registry.add<GaleriaLevel>(GaleriaLevel::CLASS_ID);
    registry.add<EndingSequence>(EndingSequence::CLASS_ID);
    registry.add<GaleriaDemo>(GaleriaDemo::CLASS_ID);
    // The capture and probe tool writes into the data folder: it runs only from the source tree.
    registry.add_hook<start_switch::Hook>("--galeria-demo", start_switch::HOOK, [] {
        if (GaleriaDemo::in_source_tree()) return std::string(GaleriaDemo::CLASS_ID);
        log_error("galeria_demo: solo se ejecuta desde el árbol de fuentes del juego.");
        return std::string();
    });
}

}  // namespace kelvo
