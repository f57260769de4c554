#include "engine/app/class_registry.h"
#include "game/cuadros/_ejemplo/ejemplo_boss.h"
#include "game/cuadros/_ejemplo/ejemplo_enemy.h"
#include "game/cuadros/painting_registrations.h"

namespace kelvo {

void register_ejemplo(ClassRegistry& registry) {
    registry.add<EjemploBoss>(EjemploBoss::CLASS_ID);
    registry.add<EjemploEnemy>(EjemploEnemy::CLASS_ID);
}

}  // namespace kelvo
