/*
 * Enters the painting's varnish, boss, enemies, weapon and ambient effects in the class registry,
 * each under its own CLASS_ID. The boss's data goes in through BossRecords instead, and the room
 * builder as a hook.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/painting_registrations.h"
#include "game/cuadros/puntillista/ambient/garden_ambient.h"
#include "game/cuadros/puntillista/boss/madame_puntillista.h"
#include "game/cuadros/puntillista/boss/madame_puntillista_data.h"
#include "game/cuadros/puntillista/enemies/caracol_punteado.h"
#include "game/cuadros/puntillista/enemies/garden_shooters.h"
#include "game/cuadros/puntillista/mechanics/barniz_pulso_luz.h"
#include "game/cuadros/puntillista/mechanics/puntillista_rooms.h"
#include "game/cuadros/puntillista/weapon/lluvia_puntos_weapon.h"
#include "game/levels/level_room.h"
#include "game/records/boss_records.h"

namespace kelvo {

void register_puntillista(ClassRegistry& registry) {
    registry.add<BarnizPulsoLuz>(BarnizPulsoLuz::CLASS_ID);
    registry.add<MadamePuntillistaBoss>(MadamePuntillistaBoss::CLASS_ID);
    BossRecords::add<MadamePuntillistaData>(registry, MadamePuntillistaData::PACKAGED);
    registry.add<CaracolPunteado>(CaracolPunteado::CLASS_ID);
    registry.add<FlorDisparadora>(FlorDisparadora::CLASS_ID);
    registry.add<Luciernaga>(Luciernaga::CLASS_ID);
    registry.add<LluviaPuntosWeapon>(LluviaPuntosWeapon::CLASS_ID);
    registry.add<GardenFirefliesEffect>(GardenFirefliesEffect::CLASS_ID);
    registry.add<PointillistDotsEffect>(PointillistDotsEffect::CLASS_ID);
    registry.add<PondShimmerEffect>(PondShimmerEffect::CLASS_ID);
    // PuntillistaRoomMechanics cannot be constructed, so a function is registered in place of a
    // class. The hook's signature, void(LevelRoom&), has to match the lambda, which passes the
    // room straight to attach_to_room.
    registry.add_hook<void(LevelRoom&)>(PuntillistaRoomMechanics::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { PuntillistaRoomMechanics::attach_to_room(room); });
}

}  // namespace kelvo
