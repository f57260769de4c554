/*
 * Ties class ids to the types the registry makes for them; an OilPost made this way starts without
 * game data and takes it from the tree on entering.
 */
#include "game/fx/register_fx.h"

#include "engine/app/class_registry.h"
#include "game/fx/ambient/ambient_factory.h"
#include "game/fx/decor/decor_layer.h"
#include "game/fx/oil/oil_post.h"
#include "game/fx/painted_fill.h"
#include "game/fx/painted_prop.h"
#include "game/levels/room_classes.h"

namespace kelvo {

void register_fx(ClassRegistry& registry) {
    registry.add<PaintedProp>(PAINTED_PROP_ID);
    registry.add<PaintedFill>(PAINTED_FILL_ID);
    registry.add<DecorLayer>(room_classes::DECOR_LAYER);
    AmbientFactory::register_shared(registry);
    registry.add<OilPost>(OIL_POST_ID);
}

}  // namespace kelvo
