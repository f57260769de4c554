#include "engine/app/class_registry.h"
#include "game/cuadros/fauvo/boss/fauvo_boss.h"
#include "game/cuadros/fauvo/effects/heat_haze_effect.h"
#include "game/cuadros/fauvo/effects/jungle_pollen_effect.h"
#include "game/cuadros/fauvo/effects/swaying_leaves_effect.h"
#include "game/cuadros/fauvo/enemies/hongo_saltarin.h"
#include "game/cuadros/fauvo/enemies/liana.h"
#include "game/cuadros/fauvo/enemies/loro_fauve.h"
#include "game/cuadros/fauvo/fauvo_rooms.h"
#include "game/cuadros/fauvo/weapon/llama_salvaje.h"
#include "game/cuadros/painting_registrations.h"

namespace kelvo {

void register_fauvo(ClassRegistry& registry) {
    registry.add<FauvoBoss>(FauvoBoss::CLASS_ID);
    registry.add<LlamaSalvaje>(LlamaSalvaje::CLASS_ID);
    FauvoRooms::register_classes(registry);
    registry.add<HongoSaltarin>(HongoSaltarin::CLASS_ID);
    registry.add<LianaEnemy>(LianaEnemy::CLASS_ID);
    registry.add<LoroFauve>(LoroFauve::CLASS_ID);
    registry.add<HeatHazeEffect>(HeatHazeEffect::CLASS_ID);
    registry.add<JunglePollenEffect>(JunglePollenEffect::CLASS_ID);
    registry.add<SwayingLeavesEffect>(SwayingLeavesEffect::CLASS_ID);
}

}  // namespace kelvo
