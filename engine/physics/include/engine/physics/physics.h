#pragma once
// The physics module's public header: an axis-aligned world of boxes and circles on 32-bit layers,
// with tile grids, static and one-way bodies, kinematic move-and-slide, overlap areas and queries.
// A game node reaches its tree's world with PhysicsWorld::of(*this); a collider also has world().
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_body_2d.h"
#include "engine/physics/tile_map_collider.h"
