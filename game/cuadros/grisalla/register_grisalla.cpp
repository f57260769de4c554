/*
 * Files this painting's boss, boss record, enemies, mechanics and weapon cloud in the
 * ClassRegistry under string ids, and adds one hook for setting up a level room.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/grisalla/boss/capitan.h"
#include "game/cuadros/grisalla/boss/capitan_data.h"
#include "game/cuadros/grisalla/enemies/ancla_rodante.h"
#include "game/cuadros/grisalla/enemies/marinero_gris.h"
#include "game/cuadros/grisalla/enemies/pez_farol.h"
#include "game/cuadros/grisalla/mechanics/barniz_lastre_firme.h"
#include "game/cuadros/grisalla/mechanics/grisalla_rooms.h"
#include "game/cuadros/grisalla/weapon/sombra_gris_cloud.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

void register_grisalla(ClassRegistry& registry) {
    registry.add<Capitan>(Capitan::CLASS_ID);
    // The boss's record goes through BossRecords with its PACKAGED value, not through a plain add
    // like the classes around it.
    BossRecords::add<CapitanData>(registry, CapitanData::PACKAGED);
    registry.add<BocetoGrisalla>(BocetoGrisalla::CLASS_ID);
    // The hook shares its id with the class added just above. It takes the room by reference, so
    // attaching changes the caller's room itself.
    registry.add_hook<void(LevelRoom&)>(BocetoGrisalla::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { BocetoGrisalla::attach_to_room(room); });
    registry.add<BarnizLastreFirme>(BarnizLastreFirme::CLASS_ID);
    registry.add<AnclaRodante>(AnclaRodante::CLASS_ID);
    registry.add<MarineroGris>(MarineroGris::CLASS_ID);
    registry.add<PezFarol>(PezFarol::CLASS_ID);
    registry.add<SombraGrisCloud>(SombraGrisCloud::CLASS_ID);
}

}  // namespace kelvo
