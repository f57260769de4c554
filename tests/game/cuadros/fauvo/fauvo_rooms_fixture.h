#pragma once
// A headless jungle: a scene tree with the source tree's packaged data and every game class, a hero
// that stays where it is put and answers the movement the jungle reads and sets, and rooms built
// from text with the jungle's own painting record, so its room builder runs as in the game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo::test {

// The hero as the jungle sees it: every field it reads or sets is a plain field here.
class JungleHero : public LevelHero {
public:
    struct Hurt {
        int amount;
        float attacker_x;
    };
    std::vector<Hurt> hurts;
    bool floor = false;
    bool wall = false;
    bool airborne = false;
    int dashes = 2;
    bool momentum = true;
    float scale = 1.0f;
    int scale_writes = 0;

    bool on_floor() const override { return floor; }
    bool touching_wall() const override { return wall; }
    void enter_air() override { airborne = true; }
    int air_dashes() const override { return dashes; }
    void set_air_dashes(int count) override { dashes = count; }
    void set_dash_momentum(bool kept) override { momentum = kept; }
    float run_scale() const override { return scale; }
    void set_move_scale(float s) override {
        scale = s;
        ++scale_writes;
    }
    bool take_damage(int amount, float attacker_x) override {
        hurts.push_back({amount, attacker_x});
        return true;
    }
    // Feet at `feet_y`, centred on `x`.
    void stand(float x, float feet_y) { set_global_position(Vec2{x, feet_y - SIZE.y / 2.0f}); }
};

// Sounds with their pitch.
class PitchServices : public FakeLevelServices {
public:
    void sfx(const std::string& id, double pitch) override {
        FakeLevelServices::sfx(id, pitch);
        pitches.push_back(pitch);
    }
    using LevelServices::sfx;
    std::vector<double> pitches;
};

class JungleTest : public ::testing::Test {
protected:
    JungleTest();

    // Builds rows as a room of the jungle (or of `def`) at `origin` and adds it to the world.
    LevelRoom* room(const RoomRows& rows, Vec2 origin = {}, CuadroRegistry::DefPtr def = nullptr);
    CuadroRegistry::DefPtr jungle() const;
    // Fixed steps of the whole tree, each followed by the end-of-frame work.
    void step(int n = 1);
    template <class T>
    std::vector<T*> children_of(Node& parent) {
        std::vector<T*> out;
        for (const auto& c : parent.children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Adds a node to the world with the hero as its player, the way a room builder hands it over.
    template <class T>
    T* add(std::unique_ptr<T> node) {
        return world->add_child(std::move(node));
    }

    ClassRegistry classes;
    SceneTree tree;
    GameData* game = nullptr;
    std::shared_ptr<PitchServices> services = std::make_shared<PitchServices>();
    Node2D* world = nullptr;
    JungleHero* hero = nullptr;
};

}  // namespace kelvo::test
