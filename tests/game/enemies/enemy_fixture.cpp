/*
 * Builds the headless level that enemy tests run in. The constructor registers the classes and
 * fills the tree with a world and a hero; add_room hangs a text-built room under that world, and
 * step advances it. Services and feedback write to one event list, which count reads.
 */
#include "tests/game/enemies/enemy_fixture.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/register_enemies.h"
#include "game/fx/register_fx.h"
#include "game/props/register_props.h"

namespace kelvo::test {

EnemyTest::EnemyTest() {
    register_enemies(classes);
    register_props(classes);
    register_fx(classes);
    game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
    world = tree.root()->add<Node2D>("World");
    hero = world->add<EnemyHero>();
    // Far up and left of a room's tiles, so a test that needs the hero near an enemy must move it.
    hero->place_at(Vec2{-1000.0f, -1000.0f});
}

RoomRows EnemyTest::grid(int w, int h, int floor_row, std::initializer_list<std::pair<Cell, char>> cells) {
    RoomRows rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    if (floor_row >= 0) rows[static_cast<size_t>(floor_row)] = std::string(static_cast<size_t>(w), '#');
    // Written after the floor, so a cell can replace a floor tile; positions are not
    // range-checked.
    for (auto [cell, c] : cells) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = c;
    return rows;
}

LevelRoom* EnemyTest::add_room(const RoomRows& rows, const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("Sala");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->setup(rows, "sala_enemigos.txt", hero);
    // Needs the enemies that setup placed, and must come before add_child_node starts them.
    for (const auto& e : room->enemies)
        if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
    if (before_entry) before_entry(*room);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

void EnemyTest::step(int n) {
    for (int i = 0; i < n; ++i) {
        tree.step_physics();
        tree.flush_deferred();
    }
}

size_t EnemyTest::count(const std::string& event) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

HitInfo EnemyTest::hit(int damage) {
    HitInfo h;
    h.kind = "shot1";
    h.damage = damage;
    return h;
}

Rng rng_drawing(float value) {
    // randf() is the top 24 bits of one output; with rotation 0 (state bits 59..63 clear) the output
    // is bits 27..58 of state ^ (state >> 18), which can be solved from the top bit down.
    const uint32_t out = static_cast<uint32_t>(std::lround(static_cast<double>(value) * 16777216.0)) << 8;
    uint64_t s = 0;
    // Bit i depends on bit i + 18, which must already be solved. For 0.5 only output bit 31 is
    // set: that sets state bit 58, then bit 40 to cancel bit 58 shifted down.
    for (int i = 58; i >= 27; --i) {
        const uint64_t x = (out >> (i - 27)) & 1u;
        const uint64_t above = i + 18 <= 63 ? (s >> (i + 18)) & 1u : 0u;
        s |= (x ^ above) << i;
    }
    Rng rng;
    rng.set_state(s);
    return rng;
}

}  // namespace kelvo::test
