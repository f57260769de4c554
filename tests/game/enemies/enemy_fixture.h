#pragma once
// A headless level for the enemies: a scene tree with the source tree's packaged data, a hero box
// that stands where it is put and records what is done to it, services that write every sound and
// every feedback call into one list of events, and rooms built from text through the room's own
// placement with the real enemy classes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/core/rng.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_feedback.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo::test {

// The hero as the enemies see it: it stays where it is put.
class EnemyHero : public LevelHero {
public:
    struct Hurt {
        int amount;
        float attacker_x;
    };
    std::vector<Hurt> hurts;
    // Refuses every blow while set (an invulnerable hero).
    bool invulnerable = false;
    int health = 8;
    int max_health = 8;
    bool wants_paint = false;
    int paint_taken = 0;
    std::vector<std::string> barnices;
    // The running-speed factor slowing zones set.
    float move_scale = 1.0f;
    void set_move_scale(float scale) override { move_scale = scale; }

    bool take_damage(int amount, float attacker_x) override {
        hurts.push_back({amount, attacker_x});
        return !invulnerable;
    }
    bool has_barniz(std::string_view id) const override {
        for (const std::string& b : barnices)
            if (b == id) return true;
        return false;
    }
    // What the varnishes of a real hero would make of loot: added chances, and whether drops fly to it.
    float life_luck = 0.0f;
    float paint_luck = 0.0f;
    bool pulls = false;
    float life_drop_luck() const override { return life_luck; }
    float paint_drop_luck() const override { return paint_luck; }
    bool pulls_drops() const override { return pulls; }
    bool needs_paint() const override { return wants_paint; }
    bool is_hurt() const override { return health < max_health; }
    int heal(int amount) override {
        const int before = health;
        health = std::min(max_health, health + amount);
        return health - before;
    }
    int add_paint(int amount) override {
        paint_taken += amount;
        return amount;
    }
};

// Level services whose sounds go into the shared event list as "sfx <id>".
class EventServices : public FakeLevelServices {
public:
    explicit EventServices(std::vector<std::string>& events) : events_(events) {}
    void sfx(const std::string& id, double pitch) override {
        FakeLevelServices::sfx(id, pitch);
        events_.push_back("sfx " + id);
    }
    using LevelServices::sfx;

private:
    std::vector<std::string>& events_;
};

// Feedback calls into the shared event list as "fx attached", "fx hit", "fx died".
class RecordingFeedback : public EnemyFeedback {
public:
    explicit RecordingFeedback(std::vector<std::string>& events) : events_(events) {}
    void attached(Node&) override { events_.push_back("fx attached"); }
    void hit(Node&, const HitInfo&, bool) override { events_.push_back("fx hit"); }
    void died(Node&, Color, const SolidProbe&, bool) override { events_.push_back("fx died"); }

private:
    std::vector<std::string>& events_;
};

class EnemyTest : public ::testing::Test {
protected:
    static constexpr float TILE = 16.0f;
    static constexpr float DT = 1.0f / 60.0f;

    EnemyTest();

    // Rows of `w` cells by `h`, with `floor_row` solid (none when negative) and `cells` put at
    // (col, row) last.
    static RoomRows grid(int w, int h, int floor_row, std::initializer_list<std::pair<Cell, char>> cells);
    // Builds a room from rows (stain level 3, so stain pieces stay) with the recording services
    // and feedback; `before_entry` sees it built but not yet started. Everything then starts.
    LevelRoom* add_room(const RoomRows& rows, const std::function<void(LevelRoom&)>& before_entry = {});
    // Fixed steps, each followed by the end-of-frame work (frees, deferred calls).
    void step(int n = 1);
    void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    // Direct children of the room of type T, in order.
    template <class T>
    std::vector<T*> all(LevelRoom& room) {
        std::vector<T*> out;
        for (const auto& c : room.children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* first(LevelRoom& room) {
        auto list = all<T>(room);
        return list.empty() ? nullptr : list.front();
    }
    size_t count(const std::string& event) const;
    // A hit record of `damage`.
    static HitInfo hit(int damage);

    ClassRegistry classes;
    SceneTree tree;
    GameData* game = nullptr;
    std::vector<std::string> events;
    std::shared_ptr<EventServices> services = std::make_shared<EventServices>(events);
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>(events);
    Node2D* world = nullptr;
    EnemyHero* hero = nullptr;
};

// A generator whose next draw is exactly `value` (a multiple of 2^-24 in [0, 1)): PCG32 outputs a
// function of its state before the step, so a state can be built for any output.
Rng rng_drawing(float value);

}  // namespace kelvo::test
