/*
 * Builds rooms of the fresco painting inside the test level and brings its boss to a chosen
 * attack. The constructor registers the painting's classes, which must happen before a room is set
 * up from its definition. `add_fresco_room` does the building, `add_arena` feeds it the arena's
 * rows, and `fighting_with` goes on from there to a running pattern.
 */
#include "tests/game/cuadros/coloso_fresco/coloso_fresco_fixture.h"

#include "game/cuadros/painting_registrations.h"

namespace kelvo::test {

FrescoTest::FrescoTest() { register_coloso_fresco(classes); }

LevelRoom* FrescoTest::add_fresco_room(const RoomRows& rows, float origin_x,
                                       const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("SalaFresco");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = game->cuadros().get_def("coloso_fresco");
    room->level_id = "coloso_fresco";
    room->set_position(Vec2{origin_x, 0.0f});
    room->setup(rows, "sala_fresco.txt", hero);
    for (const auto& e : room->enemies)
        if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
    if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
    // Runs after setup, when the enemies exist, but before the room joins the world, so a test can
    // swap their data ahead of entry.
    if (before_entry) before_entry(*room);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

LevelRoom* FrescoTest::add_arena(std::initializer_list<std::pair<Cell, char>> extra) {
    RoomRows rows = arena_rows(extra);
    return add_fresco_room(rows);
}

Coloso* FrescoTest::fighting_with(const char* id, Vec2 hero_at) {
    hero->place_at(hero_at);
    LevelRoom* room = add_arena();
    Coloso* c = coloso_of(*room);
    if (!c) return nullptr;
    fight(*c);
    // Whatever pattern the fight may have begun is dropped first, so the requested one starts from
    // a clear state.
    c->abort_pattern();
    c->start_pattern(id);
    return c;
}

}  // namespace kelvo::test
