/*
 * Gives each test a fresh scene tree, turns text rows into rooms and moves time on in fixed steps.
 * SetUp registers the classes before building the game data from them, and adds the services
 * before the world, hero and banner nodes. Tests then add rooms, step the tree and read what the
 * hero, the banner and the sound list recorded.
 */
#include "prop_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "game/fx/register_fx.h"
#include "game/props/register_props.h"

namespace kelvo::test {

void PropTest::SetUp() {
    register_props(classes);
    register_fx(classes);
    game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT, "tests/game/props/data/sprites.json"));
    level_services = std::make_shared<RecordingTreeServices>(tree);

    auto gs = std::make_unique<GameState>();
    game_state = tree.add_service(std::move(gs));
    auto st = std::make_unique<Settings>();
    st->autosave = false;
    settings = tree.add_service(std::move(st));
    world = tree.root()->add<Node2D>("World");
    hero = world->add<PropHero>();
    banner = tree.root()->add<RecordingBanner>();
}

void PropTest::TearDown() {}

RoomRows PropTest::grid(int w, int h, std::initializer_list<std::pair<Cell, char>> cells) {
    RoomRows rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (auto [cell, c] : cells) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = c;
    return rows;
}

LevelRoom* PropTest::add_room(const RoomRows& rows, const std::string& source, LevelHero* who) {
    auto room = std::make_unique<LevelRoom>("Sala");
    room->game = game;
    room->services = level_services;
    // Data, services and hero are in place before the room joins the tree; without a given hero it
    // gets the fixture's own.
    room->setup(rows, source, who ? who : hero);
    // Taken before the move, which leaves the unique_ptr empty; the tree owns the room from then
    // on.
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

void PropTest::step(int n) {
    for (int i = 0; i < n; ++i) {
        tree.step_physics();
        tree.flush_deferred();
    }
}

size_t PropTest::played(const std::string& id) const {
    const std::vector<std::string>& sounds = level_services->sounds;
    return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), id));
}

}  // namespace kelvo::test
