#pragma once
// A tree for the feedback effects: settings (reduced motion switchable), the packaged game data,
// a hero stand-in that holds a pigment and emits the hero's signals, its drawing, and rooms placed
// anywhere in the world. Hit stops run here although there is no display.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/render/camera2d.h"
#include "engine/render/sprite2d.h"
#include "engine/scene/node2d.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/settings.h"
#include "game/fx/juice/hit_stop.h"
#include "game/levels/juice_views.h"

namespace kelvo::test {

// The getters read the public fields at call time, so a changed field shows at the next query. The
// view from held_pigment() points into the pigment string and must not be kept across an
// assignment to it.
class FakeHero : public Node2D, public HeroView, public ShadowBody {
public:
    FakeHero() : Node2D("Hero") {}
    std::string pigment = "base";
    Motion motion = Motion::GROUND;
    Vec2 velocity;
    int facing = 1;
    int wall_side = 0;
    bool floor = true;
    bool swinging = false;
    bool charging = false;
    float charge_t = 0.0f;
    int charge_level = 0;
    Signal<int> shot;
    Signal<> dash;
    Signal<int> hurt;
    Signal<> respawn;
    Signal<> death;

    std::string_view held_pigment() const override { return pigment; }
    Node2D& hero_node() override { return *this; }
    Motion hero_motion() const override { return motion; }
    Vec2 hero_velocity() const override { return velocity; }
    int hero_facing() const override { return facing; }
    int hero_wall_side() const override { return wall_side; }
    bool hero_on_floor() const override { return floor; }
    bool hero_swinging() const override { return swinging; }
    bool hero_charging() const override { return charging; }
    float hero_charge_time() const override { return charge_t; }
    float hero_full_charge_time() const override { return 1.1f; }
    int hero_charge_level() const override { return charge_level; }
    Signal<int>& shot_signal() override { return shot; }
    Signal<>& dash_signal() override { return dash; }
    Signal<int>& hurt_signal() override { return hurt; }
    Signal<>& respawn_signal() override { return respawn; }
    Signal<>* death_signal() override { return &death; }
    bool knows_floor() const override { return true; }
    bool shadow_on_floor() const override { return floor; }
};

class FakeVisual : public Node2D, public HeroVisualView {
public:
    FakeVisual() : Node2D("Visual") {}
    Sprite2D* sprite = nullptr;
    std::string key;
    std::vector<float> flashes;
    Sprite2D* shown_sprite() const override { return sprite; }
    std::string_view shown_key() const override { return key; }
    bool set_hit_flash(float amount) override {
        flashes.push_back(amount);
        return true;
    }
};

// Records each request as a (strength, duration) pair, in call order, and moves nothing.
class FakeCamera : public Camera2D, public ShakeCamera {
public:
    std::vector<std::pair<float, float>> shakes;
    void shake(float strength, float duration) override { shakes.emplace_back(strength, duration); }
};

class JuiceTree : public ::testing::Test {
protected:
    void SetUp() override {
        HitStop::allow_in_headless = true;
        data = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
        auto st = std::make_unique<Settings>();
        // Set while the fixture still holds the settings, so they are already in place when the
        // service joins the tree.
        st->autosave = false;
        settings = tree.add_service(std::move(st));
        world = tree.root()->add<Node2D>("World");
    }
    // The flag is static and would otherwise carry over to later tests in the same process.
    void TearDown() override {
        HitStop::allow_in_headless = false;
        tree.set_time_scale(1.0);
    }

    // A room node placed at `origin` in the world.
    Node2D* room(Vec2 origin) {
        auto* r = world->add<Node2D>("Room");
        r->set_position(origin);
        return r;
    }
    // A 2D node inside `host`, shown at the world point `at`.
    Node2D* body_at(Node* host, Vec2 at, const std::string& name = "Enemy") {
        // The node is added before it is placed, because a global position is resolved through the
        // parent. In a room at (640, 0), the world point (700, 10) becomes the local position (60,
        // 10).
        auto* n = host->add<Node2D>(name);
        n->set_global_position(at);
        return n;
    }
    // The children of `host` of type T.
    template <class T>
    std::vector<T*> children_of(const Node* host) const {
        // Looks at direct children only and keeps their order, so a newly appended effect is at
        // the back.
        std::vector<T*> out;
        for (const auto& c : host->children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Deferred work is flushed within each turn, so the next one starts with it done. The dt
    // reaches the frame step only.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            tree.step_physics();
            tree.step_frame(dt);
            tree.flush_deferred();
        }
    }

    // Declared before the tree, so it is destroyed after the tree and the game data built from it.
    ClassRegistry classes;
    SceneTree tree;
    GameData* data = nullptr;
    Settings* settings = nullptr;
    // This pointer and the two service pointers above do not own; the tree does.
    Node2D* world = nullptr;
};

}  // namespace kelvo::test
