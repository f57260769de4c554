/*
 * Binds the template painting's boss, enemy, room builder, weapon and ambient effect to their
 * CLASS_ID strings, so that records can name them as text.
 */
#include "engine/app/class_registry.h"
#include "game/cuadros/_ejemplo/ambient/ejemplo_motes_effect.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_boss.h"
#include "game/cuadros/_ejemplo/enemies/ejemplo_enemy.h"
#include "game/cuadros/_ejemplo/mechanics/ejemplo_rooms.h"
#include "game/cuadros/_ejemplo/weapon/ejemplo_weapon.h"
#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_room.h"
#include "game/records/cuadro_def.h"

namespace kelvo {

// Every class of the painting under the id its records name, in one place.
void register_ejemplo(ClassRegistry& registry) {
    registry.add<EjemploBoss>(EjemploBoss::CLASS_ID);
    registry.add<EjemploEnemy>(EjemploEnemy::CLASS_ID);
    // The room builder is a static function with no object to create, so it goes in as a hook,
    // under its id and the hook's name.
    registry.add_hook<void(LevelRoom&)>(EjemploRooms::CLASS_ID, CuadroDef::ROOM_BUILDER_HOOK,
                                        [](LevelRoom& room) { EjemploRooms::attach_to_room(room); });
    registry.add<EjemploWeapon>(EjemploWeapon::CLASS_ID);
    registry.add<EjemploMotesEffect>(EjemploMotesEffect::CLASS_ID);
}

}  // namespace kelvo
