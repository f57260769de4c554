/*
 * Ties each class to the id it is created by, so that data can name an enemy without the naming
 * code including its header.
 */
#include "game/enemies/register_enemies.h"

#include "engine/app/class_registry.h"
#include "game/enemies/charquito.h"
#include "game/enemies/compas.h"
#include "game/enemies/garabato.h"
#include "game/enemies/gaviota.h"
#include "game/enemies/gotero.h"
#include "game/enemies/life_drop.h"
#include "game/enemies/manchon.h"
#include "game/enemies/manchon_mayor.h"
#include "game/enemies/medusa.h"
#include "game/enemies/pincelito.h"
#include "game/enemies/sacapuntas.h"
#include "game/levels/room_classes.h"

namespace kelvo {

void register_enemies(ClassRegistry& registry) {
    registry.add<Charquito>(Charquito::CLASS_ID);
    registry.add<Garabato>(Garabato::CLASS_ID);
    // This id and those of the two stains and the life drop come from room_classes; the other
    // entries use the class's own CLASS_ID. A new enemy needs its include and one line here.
    registry.add<ManchonMayor>(room_classes::MANCHON_MAYOR);
    registry.add<Manchon>(room_classes::STAIN_MANCHON);
    registry.add<Gotero>(room_classes::STAIN_GOTERO);
    registry.add<Medusa>(Medusa::CLASS_ID);
    registry.add<Pincelito>(Pincelito::CLASS_ID);
    registry.add<Sacapuntas>(Sacapuntas::CLASS_ID);
    registry.add<Compas>(Compas::CLASS_ID);
    registry.add<Gaviota>(Gaviota::CLASS_ID);
    registry.add<LifeDrop>(room_classes::LIFE_DROP);
}

}  // namespace kelvo
