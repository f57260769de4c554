/*
 * Enters the painting's classes in the registry under their CLASS_ID strings, so that they can be
 * made by id, and adds the boss record and the room builder hook.
 */
#include "game/cuadros/painting_registrations.h"

#include <functional>

#include "engine/app/class_registry.h"
#include "game/cuadros/coloso_fresco/boss/coloso.h"
#include "game/cuadros/coloso_fresco/boss/coloso_data.h"
#include "game/cuadros/coloso_fresco/enemies/andamiero.h"
#include "game/cuadros/coloso_fresco/enemies/escombrito.h"
#include "game/cuadros/coloso_fresco/enemies/querubin.h"
#include "game/cuadros/coloso_fresco/mechanics/andamio.h"
#include "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal.h"
#include "game/cuadros/coloso_fresco/mechanics/coloso_fresco_rooms.h"
#include "game/cuadros/coloso_fresco/mechanics/muro_fresco.h"
#include "game/cuadros/coloso_fresco/weapon/revoque_shield.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_coloso_fresco(ClassRegistry& registry) {
    registry.add<BarnizTempleCal>(BarnizTempleCal::CLASS_ID);
    registry.add<Andamio>(Andamio::CLASS_ID);
    registry.add<MuroFresco>(MuroFresco::CLASS_ID);
    // BocetoColoso goes in under its sketch id, because CLASS_ID is the key of the room builder
    // hook below; the two roles of the one class stay apart by id.
    registry.add<BocetoColoso>(BocetoColoso::SKETCH_CLASS_ID);
    registry.add<Coloso>(Coloso::CLASS_ID);
    BossRecords::add<ColosoData>(registry, ColosoData::PACKAGED);
    registry.add<Andamiero>(Andamiero::CLASS_ID);
    registry.add<Escombrito>(Escombrito::CLASS_ID);
    registry.add<Querubin>(Querubin::CLASS_ID);
    registry.add<RevoqueShield>(RevoqueShield::CLASS_ID);
    // The static attach_to_room is wrapped in a std::function of the same signature as the hook's
    // template argument, void(LevelRoom&); a change to one must be made in the other.
    registry.add_hook<void(LevelRoom&)>(BocetoColoso::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        std::function<void(LevelRoom&)>(&BocetoColoso::attach_to_room));
}

}  // namespace kelvo
