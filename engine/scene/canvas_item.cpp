/*
 * Works out what a drawn node inherits by walking up its parents: visibility, colour, depth and
 * transform. Nothing is cached, so a change in an ancestor shows at the next query. The walks
 * treat plain nodes differently: they end colour and depth inheritance, but visibility and
 * transforms pass through them.
 */
#include "engine/scene/canvas_item.h"

#include "engine/scene/canvas_layer.h"

namespace kelvo {

void CanvasItem::set_visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    queue_redraw();
    visibility_changed.emit();
}

bool CanvasItem::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (n->is_suspended()) return false;
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) {
            if (!ci->visible_) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            // The layer has the last word, so nodes above it are not examined.
            return layer->is_visible();
        }
    }
    return true;
}

Color CanvasItem::global_modulate() const {
    Color c = modulate_;
    for (const Node* n = parent(); n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const CanvasItem*>(n))
            c = c * ci->modulate_;
        else
            break;  // a canvas layer or a plain node ends the inheritance
    }
    return c;
}

int CanvasItem::effective_z() const {
    int z = z_index_;
    if (!z_relative_) return z;
    for (const Node* n = parent(); n; n = n->parent()) {
        auto* ci = dynamic_cast<const CanvasItem*>(n);
        if (!ci) break;
        z += ci->z_index_;
        // An absolute ancestor still counts, but nothing above it does: z 2 under an absolute 3
        // gives 5, whatever the grandparent has.
        if (!ci->z_relative_) break;
    }
    return z;
}

Transform2D CanvasItem::global_transform() const {
    Transform2D local = local_transform();
    for (const Node* n = parent(); n; n = n->parent()) {
        // The nearest item above recurses for the rest of the chain, so the walk stops here.
        if (auto* ci = dynamic_cast<const CanvasItem*>(n)) return ci->global_transform() * local;
        if (dynamic_cast<const CanvasLayer*>(n)) return local;
    }
    return local;
}

void CanvasItem::on_suspended_changed() {
    queue_redraw();
    visibility_changed.emit();
}

}  // namespace kelvo
