#pragma once
// A headless tree with a level node, a tile grid built from text rows ('#' solid) and helpers to
// place bodies. Rows are 16 px cells from the level origin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/test_layers.h"

namespace kelvo::test {

constexpr float TILE = 16.0f;
constexpr float DT = 1.0f / 60.0f;
constexpr float GRAVITY = 980.0f;

// A character that falls and runs on its own each fixed step, as the hero and enemies do.
struct Walker : CharacterBody2D {
    Vec2 run{};  // wanted horizontal speed (x only)
    bool gravity = true;
    int steps = 0;
    explicit Walker(Vec2 size) : CharacterBody2D("Walker") {
        add_box(size);
        set_floor_snap_length(6.0f);
    }
    void physics_process(double) override {
        Vec2 v = velocity();
        if (run.x != 0.0f) v.x = run.x;
        if (gravity) v.y += GRAVITY * DT;
        set_velocity(v);
        move_and_slide(DT);
        ++steps;
    }
};

// A static body that moves by `step` every fixed step.
struct Mover : StaticBody2D {
    Vec2 step{};
    explicit Mover(Vec2 size) : StaticBody2D("Mover") { add_box(size); }
    void physics_process(double) override { translate(step); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    SceneTree tree;
    Node2D* level = nullptr;
    TileMapCollider* tiles = nullptr;

    PhysicsFixture() { level = tree.root()->add<Node2D>("Nivel"); }

    PhysicsWorld& world() { return *PhysicsWorld::of(tree); }

    // Throws the level away and starts an empty one (for tables of cases).
    void reset() {
        level->free_now();
        level = tree.root()->add<Node2D>("Nivel");
        tiles = nullptr;
    }

    // Builds the tile grid from rows; every '#' is a solid cell on the world layer.
    TileMapCollider* build(const std::vector<std::string>& rows) {
        size_t cols = 0;
        for (const auto& r : rows) cols = std::max(cols, r.size());
        tiles = level->add<TileMapCollider>(static_cast<int>(cols), static_cast<int>(rows.size()));
        tiles->set_collision_layer(layers::SOLID_WORLD);
        tiles->set_collision_mask(0);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#') tiles->set_cell(static_cast<int>(x), static_cast<int>(y));
        return tiles;
    }

    // A character of `size` centred on `center`, colliding with the solid world.
    template <class T = CharacterBody2D>
    T* body(Vec2 center, Vec2 size, Node* parent = nullptr) {
        T* b;
        if constexpr (std::is_same_v<T, CharacterBody2D>) {
            b = (parent ? parent : level)->template add<T>();
            b->add_box(size);
        } else {
            b = (parent ? parent : level)->template add<T>(size);
        }
        b->set_collision_layer(layers::HERO);
        b->set_collision_mask(layers::SOLID_WORLD);
        b->set_position(center);
        return b;
    }

    StaticBody2D* block(const Rect2& r, Node* parent = nullptr) {
        auto* s = (parent ? parent : level)->add<StaticBody2D>();
        s->add_box(r.size);
        s->set_collision_layer(layers::SOLID_WORLD);
        s->set_collision_mask(0);
        s->set_position(r.center());
        return s;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) tree.step_physics();
    }

    static float bottom(const CollisionObject2D* b) { return b->world_bounds().bottom(); }
    static float top(const CollisionObject2D* b) { return b->world_bounds().top(); }
    static float left(const CollisionObject2D* b) { return b->world_bounds().left(); }
    static float right(const CollisionObject2D* b) { return b->world_bounds().right(); }
};

}  // namespace kelvo::test
