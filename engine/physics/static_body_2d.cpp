/*
 * Builds a collision object that is always of the Static kind.
 */
#include "engine/physics/static_body_2d.h"

namespace kelvo {

StaticBody2D::StaticBody2D(std::string name) : CollisionObject2D(Kind::Static, std::move(name)) {}

}  // namespace kelvo
