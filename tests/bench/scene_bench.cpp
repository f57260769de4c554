// One full tree step (fixed steps + frame step) over 10,000 nodes, half of them Node2D.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"

using namespace kelvo;

namespace {
struct Mover : Node2D {
    float vx = 1.0f;
    void physics_process(double dt) override { translate({vx * static_cast<float>(dt), 0.0f}); }
};
// One increment per frame step, so the time is nearly all the tree's own walk and calls.
struct Counter : Node {
    int n = 0;
    void process(double) override { ++n; }
};
}  // namespace

static void BM_TreeStep10k(benchmark::State& state) {
    SceneTree tree;
    Node* level = tree.root()->add<Node>("Nivel");
    // Each room counts itself, 49 movers and 50 counters, so 100 rooms make 10,000 nodes, 5,000 of
    // them Node2D; `level` is extra.
    for (int r = 0; r < 100; ++r) {
        Node* room = level->add<Node2D>("Sala");
        for (int i = 0; i < 49; ++i) room->add<Mover>();
        for (int i = 0; i < 50; ++i) room->add<Counter>();
    }
    for (auto _ : state) tree.advance(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TreeStep10k)->Unit(benchmark::kMicrosecond);
