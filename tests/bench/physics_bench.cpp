// One fixed step of a busy room: N kinematic bodies running, jumping and falling in a room of
// 200 x 23 cells with floating ledges, one-way planks and 50 monitoring areas. The time covers the
// whole step: placement sync, every body's move_and_slide and the area pass.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "tests/engine/physics/test_layers.h"

using namespace kelvo;

namespace {

constexpr int COLS = 200;
constexpr int ROWS = 23;
constexpr float TILE = 16.0f;
constexpr float DT = 1.0f / 60.0f;

struct Runner : CharacterBody2D {
    float speed = 120.0f;
    uint32_t seed = 0;
    Runner() : CharacterBody2D("Runner") {
        add_box({24.0f, 40.0f});
        set_collision_layer(layers::HERO);
        set_collision_mask(layers::SOLID_WORLD);
        set_floor_snap_length(6.0f);
    }
    void physics_process(double) override {
        Vec2 v = velocity();
        if (is_on_wall()) speed = -speed;
        v.x = speed;
        v.y = std::min(v.y + 980.0f * DT, 420.0f);
        // A cheap hash of the seed and the frame decides the jumps, so every run is the same.
        seed = seed * 1664525u + 1013904223u;
        if (is_on_floor() && (seed >> 24) < 6) v.y = -360.0f;
        set_velocity(v);
        move_and_slide(DT);
    }
};

void build_room(Node* level, int bodies) {
    auto* tiles = level->add<TileMapCollider>(COLS, ROWS);
    tiles->set_collision_layer(layers::SOLID_WORLD);
    tiles->set_collision_mask(0);
    for (int c = 0; c < COLS; ++c) {
        tiles->set_cell(c, 0);
        tiles->set_cell(c, ROWS - 1);
    }
    for (int r = 0; r < ROWS; ++r) {
        tiles->set_cell(0, r);
        tiles->set_cell(COLS - 1, r);
    }
    Rng rng(7);
    // Ledges of 3 to 8 tiles at three heights, and low steps and pillars on the floor.
    for (int i = 0; i < 40; ++i) {
        int c = static_cast<int>(rng.randi_range(3, COLS - 12));
        int r = static_cast<int>(rng.randi_range(6, 17));
        int len = static_cast<int>(rng.randi_range(3, 8));
        for (int k = 0; k < len; ++k) tiles->set_cell(c + k, r);
    }
    for (int i = 0; i < 20; ++i) {
        int c = static_cast<int>(rng.randi_range(3, COLS - 4));
        tiles->set_cell(c, ROWS - 2);
    }
    for (int i = 0; i < 12; ++i) {
        auto* plank = level->add<StaticBody2D>("Tablon");
        plank->add_box({64.0f, 6.0f});
        plank->set_one_way(true, 3.0f);
        plank->set_collision_layer(layers::SOLID_WORLD);
        plank->set_collision_mask(0);
        plank->set_position({rng.randf_range(64.0f, COLS * TILE - 64.0f), rng.randf_range(120.0f, 300.0f)});
    }
    for (int i = 0; i < 50; ++i) {
        auto* area = level->add<Area2D>("Zona");
        area->add_box({48.0f, 48.0f});
        area->set_collision_layer(0);
        area->set_collision_mask(layers::HERO);
        area->set_position({40.0f + i * 62.0f, rng.randf_range(60.0f, 320.0f)});
        area->body_entered.connect([](CollisionObject2D*) {});
    }
    for (int i = 0; i < bodies; ++i) {
        auto* b = level->add<Runner>();
        b->speed = (i % 2 ? 1.0f : -1.0f) * rng.randf_range(60.0f, 270.0f);
        b->seed = static_cast<uint32_t>(i) * 2654435761u;
        b->set_position({rng.randf_range(40.0f, COLS * TILE - 40.0f), rng.randf_range(60.0f, 300.0f)});
    }
}

}  // namespace

static void BM_PhysicsStep(benchmark::State& state) {
    SceneTree tree;
    Node* level = tree.root()->add<Node2D>("Nivel");
    build_room(level, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) tree.step_physics();  // let everything land and spread out
    for (auto _ : state) tree.step_physics();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The shots' side: 50 box sweeps and 50 downward rays per step in the same room with 300 bodies.
static void BM_ShotQueries(benchmark::State& state) {
    SceneTree tree;
    Node* level = tree.root()->add<Node2D>("Nivel");
    build_room(level, 300);
    for (int i = 0; i < 60; ++i) tree.step_physics();
    PhysicsWorld& world = *PhysicsWorld::of(tree);
    QueryParams shots = QueryParams::bodies_on(layers::SOLID_WORLD | layers::SHOOTABLE | layers::HERO, 16);
    for (auto _ : state) {
        size_t found = 0;
        for (int i = 0; i < 50; ++i) {
            Vec2 from{40.0f + i * 62.0f, 100.0f + (i % 7) * 30.0f};
            found += world.sweep_box(from, {10.0f, 10.0f}, {8.0f, 0.0f}, shots).hits.size();
            found += world.cast_ray(from, from + Vec2{0.0f, 120.0f}, shots) ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ShotQueries)->Unit(benchmark::kMicrosecond);
