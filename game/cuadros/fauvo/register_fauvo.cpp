#include "game/cuadros/painting_registrations.h"

#include "engine/app/class_registry.h"
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/enemies/liana.h"
#include "game/cuadros/fauvo/fauvo_rooms.h"

namespace kelvo {

void register_fauvo(ClassRegistry& registry) {
    FauvoRooms::register_classes(registry);
    registry.add<HongoSaltarin>(HongoSaltarin::CLASS_ID);
    registry.add<LianaEnemy>(LianaEnemy::CLASS_ID);
}

}  // namespace kelvo
