/*
 * Enters six weapon node classes in the registry, each under the CLASS_ID it declares itself, so
 * an id is defined in one place and a new weapon needs just its own line here.
 */
#include "game/weapons/register_weapons.h"

#include "engine/app/class_registry.h"
#include "game/weapons/impasto_puddle.h"
#include "game/weapons/impasto_shockwave.h"
#include "game/weapons/lavado_wave.h"
#include "game/weapons/paint_drop.h"
#include "game/weapons/projectile.h"
#include "game/weapons/trazo_carbon.h"

namespace kelvo {

void register_weapons(ClassRegistry& registry) {
    registry.add<Projectile>(Projectile::CLASS_ID);
    registry.add<ImpastoPuddle>(ImpastoPuddle::CLASS_ID);
    registry.add<ImpastoShockwave>(ImpastoShockwave::CLASS_ID);
    registry.add<LavadoWave>(LavadoWave::CLASS_ID);
    registry.add<TrazoCarbon>(TrazoCarbon::CLASS_ID);
    registry.add<PaintDrop>(PaintDrop::CLASS_ID);
}

}  // namespace kelvo
