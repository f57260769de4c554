#include "engine/app/class_registry.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"
#include "game/cuadros/painting_registrations.h"

namespace kelvo {

void register_fauvo(ClassRegistry& registry) {
    registry.add<FauvoBoss>(FauvoBoss::CLASS_ID);
    registry.add<LlamaSalvaje>(LlamaSalvaje::CLASS_ID);
}

}  // namespace kelvo
