#pragma once
// A shootable stand-in for the level's practice target and enemies: a static box on the shootable
// layer that keeps every hit it receives.

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/core/collision_layers.h"
#include "game/core/hit_info.h"
#include "game/weapons/shootable.h"

namespace kelvo::test {

struct PracticeBody : StaticBody2D, Shootable {
    std::vector<HitInfo> hits;
    explicit PracticeBody(Vec2 size = Vec2{16.0f, 32.0f}) : StaticBody2D("PracticeBody") {
        add_box(size);
        set_collision_layer(layers::SHOOTABLE);
        set_collision_mask(0);
    }
    bool take_hit(const HitInfo& hit) override {
        hits.push_back(hit);
        return true;
    }
    int damage_taken() const {
        int d = 0;
        for (const auto& h : hits) d += h.damage;
        return d;
    }
};

// Adds a practice body centred on `at` under `parent`.
inline PracticeBody* add_practice_body(Node& parent, Vec2 at, Vec2 size = Vec2{16.0f, 32.0f}) {
    PracticeBody* b = parent.add<PracticeBody>(size);
    b->set_position(at);
    return b;
}

}  // namespace kelvo::test
