#include "engine/scene/node2d.h"

namespace kelvo {

Transform2D Node2D::global_transform() const {
    if (top_level_) return local_transform();
    return CanvasItem::global_transform();
}

void Node2D::set_global_position(Vec2 p) {
    if (top_level_) {
        position_ = p;
        return;
    }
    // Parent's global transform = our global transform with our local part removed.
    Transform2D parent_global = CanvasItem::global_transform() * local_transform().affine_inverse();
    position_ = parent_global.affine_inverse().xform(p);
}

}  // namespace kelvo
