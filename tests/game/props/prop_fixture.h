#pragma once
// A headless level for the props: a scene tree with the saved progress and settings services, a
// small hero box that falls under gravity and records what the props do to it, a banner that
// records what it was asked to show, and rooms built from text through the room's own placement.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/settings.h"
#include "game/levels/banner_receiver.h"
#include "game/levels/level_hero.h"
#include "game/levels/level_room.h"
#include "tests/game/level_services_fakes.h"

namespace kelvo::test {

// The hero as the props see it. Falls at a fixed speed onto whatever is solid, unless held, and
// records what the props do to it.
class PropHero : public LevelHero {
public:
    static constexpr float FALL_SPEED = 240.0f;

    struct Hurt {
        int amount;
        float attacker_x;
    };
    std::vector<Hurt> hurts;
    float move_scale = 1.0f;
    float gravity_scale = 1.0f;
    int scale_writes = 0;
    std::vector<std::string> equipped;
    std::vector<std::string> pieces;
    bool falls = true;

    bool take_damage(int amount, float attacker_x) override {
        hurts.push_back({amount, attacker_x});
        return true;
    }
    void set_water_scales(float move, float gravity) override {
        move_scale = move;
        gravity_scale = gravity;
        scale_writes++;
    }
    void equip_barniz(const std::string& id) override { equipped.push_back(id); }
    void grant_capa_piece(const std::string& id) override { pieces.push_back(id); }

    void physics_process(double dt) override {
        if (!falls) return;
        set_velocity(Vec2{0.0f, FALL_SPEED});
        move_and_slide(static_cast<float>(dt));
    }
};

struct BannerCall {
    std::string text;
    double seconds;
    bool pause;
};

class RecordingBanner : public Node, public BannerReceiver {
public:
    RecordingBanner() : Node("Banner") { add_to_group(GROUP); }
    void show_text(const std::string& text, double seconds, bool pause) override { calls.push_back({text, seconds, pause}); }
    std::vector<BannerCall> calls;
};

class PropTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of `w` cells by `h` with `cells` put at (col, row).
    static RoomRows grid(int w, int h, std::initializer_list<std::pair<Cell, char>> cells);
    // Builds a room from rows and adds it to the level; everything it placed starts.
    LevelRoom* add_room(const RoomRows& rows, const std::string& source = "sala_props.txt", LevelHero* who = nullptr);
    // Fixed steps, each followed by the end-of-frame work (frees, deferred calls).
    void step(int n = 1);
    void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
    // The first direct child of the room of type T.
    template <class T>
    T* first(LevelRoom& room) {
        for (const auto& c : room.children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // How many sounds of `id` were played.
    size_t played(const std::string& id) const;

    ClassRegistry classes;
    SceneTree tree;
    GameData* game = nullptr;
    // The rooms' link to the game: the tree's real services, the sounds written down.
    std::shared_ptr<RecordingTreeServices> level_services;
    Node2D* world = nullptr;
    PropHero* hero = nullptr;
    GameState* game_state = nullptr;
    Settings* settings = nullptr;
    RecordingBanner* banner = nullptr;
};

}  // namespace kelvo::test
