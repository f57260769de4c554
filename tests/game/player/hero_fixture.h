#pragma once
// A headless tree with a tile room built from text rows ('#' solid, 16-px cells) and one hero driven
// by a ScriptedInput, stepped one fixed step at a time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/class_registry.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/core/collision_layers.h"
#include "game/core/game_data.h"
#include "game/core/scripted_input.h"
#include "game/core/settings.h"
#include "game/levels/level_services.h"
#include "game/levels/player_contacts.h"
#include "game/player/player.h"
#include "game/register_all.h"

namespace kelvo::test {

constexpr float TILE = 16.0f;
constexpr float DT = 1.0f / 60.0f;

// Stand-ins for the checkpoint and spike props: areas that answer the hero's contact questions.
struct CheckpointArea : Area2D, CheckpointContact {
    Vec2 box_size;
    bool was_reached = false;
    int marks = 0;
    explicit CheckpointArea(Vec2 size) : Area2D("Checkpoint"), box_size(size) {
        add_box(size);
        set_collision_layer(layers::CHECKPOINTS);
        set_collision_mask(0);
    }
    bool reached() const override { return was_reached; }
    Vec2 size() const override { return box_size; }
    void mark_reached() override {
        was_reached = true;
        ++marks;
    }
};

struct SpikeArea : Area2D, HazardContact {
    int hurt = 1;
    SpikeArea(Vec2 size, int damage) : Area2D("Spikes"), hurt(damage) {
        add_box(size);
        set_collision_layer(layers::SPIKES);
        set_collision_mask(0);
    }
    int damage() const override { return hurt; }
};

class HeroFixture : public ::testing::Test {
protected:
    // Every class of the game, and the packaged data of the source tree (the hero's tuning, pigment
    // records, the varnish effects' classes).
    ClassRegistry classes = [] {
        ClassRegistry r;
        register_all_game_classes(r);
        return r;
    }();
    SceneTree tree;
    GameData* game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
    Node2D* level = nullptr;
    TileMapCollider* tiles = nullptr;
    Player* hero = nullptr;
    ScriptedInput* in = nullptr;
    int jumps = 0, wall_jumps = 0, dashes = 0;

    HeroFixture() { level = tree.root()->add<Node2D>("Nivel"); }

    // Throws the room and hero away (for tables of cases).
    void reset() {
        level->free_now();
        level = tree.root()->add<Node2D>("Nivel");
        tiles = nullptr;
        hero = nullptr;
        in = nullptr;
        jumps = wall_jumps = dashes = 0;
    }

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

    // A solid block on the world layer (not a tile), e.g. a crumbling floor piece.
    StaticBody2D* block(const Rect2& r) {
        auto* s = level->add<StaticBody2D>();
        s->add_box(r.size);
        s->set_collision_layer(layers::SOLID_WORLD);
        s->set_collision_mask(0);
        s->set_position(r.center());
        return s;
    }

    // The hero's centre for feet at `feet_y`.
    static Vec2 standing(float x, float feet_y) { return Vec2{x, feet_y - Player::SIZE.y * 0.5f}; }

    // Adds the hero at `centre` with the default tuning (or `tuning`) and a scripted input.
    Player* spawn(Vec2 centre, std::shared_ptr<const PlayerTuning> tuning = nullptr,
                  const std::vector<std::string>& barnices = {}, const std::vector<std::string>& pieces = {}) {
        auto p = std::make_unique<Player>();
        p->tuning = tuning ? tuning : std::make_shared<const PlayerTuning>();
        // The tree's own services, as a level's runner hands them: sounds and reduced motion.
        p->services = std::make_shared<TreeLevelServices>(tree);
        auto si = std::make_unique<ScriptedInput>();
        in = si.get();
        p->input = std::move(si);
        for (const auto& b : barnices) p->equip_barniz(b);
        for (const auto& c : pieces) p->grant_capa_piece(c);
        p->set_position(centre);
        hero = level->add_child(std::move(p));
        hero->jumped.connect([this] { ++jumps; });
        hero->wall_jumped.connect([this] { ++wall_jumps; });
        hero->dashed.connect([this] { ++dashes; });
        return hero;
    }

    Settings* assist(bool damage, bool rescue) {
        auto* s = tree.service_as<Settings>(Settings::NAME);
        if (!s) s = tree.add_service(std::make_unique<Settings>());
        s->autosave = false;
        s->assist_mode = true;
        s->assist_damage = damage;
        s->assist_rescue = rescue;
        return s;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            in->begin_frame();
            tree.step_physics();
        }
    }
    // Steps until the hero stands (at most `limit` steps); false if it never lands.
    bool settle(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (hero->on_floor()) return true;
        }
        return false;
    }
    float feet() const { return hero->world_bounds().bottom(); }
    float x() const { return hero->global_position().x; }
    float y() const { return hero->global_position().y; }
};

// A flat room 40 cells wide: floor on row 12 (its top at y = 192), walls at both ends.
inline std::vector<std::string> flat_room() {
    std::vector<std::string> rows(14, "#......................................#");
    rows[12] = std::string(40, '#');
    rows[13] = std::string(40, '#');
    return rows;
}
constexpr float FLAT_FLOOR = 192.0f;

}  // namespace kelvo::test
