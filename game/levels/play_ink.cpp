/*
 * Outlines canvas items in play ink: in a given colour, by copying another item's outline, or in
 * the colour of the nearest room above.
 */
#include "game/levels/play_ink.h"

#include "engine/scene/canvas_item.h"
#include "game/levels/level_room.h"

namespace kelvo::play_ink {

void apply(CanvasItem& item, Color ink) { item.set_outline(ink, WIDTH); }

void pass_on(const CanvasItem& from, CanvasItem* to) {
    if (to && from.has_outline()) to->set_outline(from.outline_color(), from.outline_width());
}

void apply_from_room(Node& node) {
    auto* item = dynamic_cast<CanvasItem*>(&node);
    if (!item) return;
    // Needs the node already parented: before that no room is found and DEFAULT is used.
    for (Node* n = node.parent(); n; n = n->parent())
        if (auto* room = dynamic_cast<LevelRoom*>(n)) {
            apply(*item, of(room->cuadro_def.get()));
            return;
        }
    apply(*item, DEFAULT);
}

}  // namespace kelvo::play_ink
