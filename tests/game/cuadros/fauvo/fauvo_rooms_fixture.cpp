/*
 * Puts the game data, a World node and a hero into one scene tree, then builds rooms beside that
 * hero and advances them in fixed steps.
 */
#include "tests/game/cuadros/fauvo/fauvo_rooms_fixture.h"

#include "game/register_all.h"

namespace kelvo::test {

JungleTest::JungleTest() {
    register_all_game_classes(classes);
    game = tree.add_service(std::make_unique<GameData>(classes, KELVO_SOURCE_ROOT));
    world = tree.root()->add<Node2D>("World");
    hero = world->add<JungleHero>();
}

CuadroRegistry::DefPtr JungleTest::jungle() const { return game->cuadros().get_def("fauvo"); }

LevelRoom* JungleTest::room(const RoomRows& rows, Vec2 origin, CuadroRegistry::DefPtr def) {
    auto r = std::make_unique<LevelRoom>("Sala");
    r->game = game;
    r->services = services;
    r->cuadro_def = def ? def : jungle();
    r->set_position(origin);
    // Game, services, record and position are set before setup gets the rows, and the room joins
    // the world only once built.
    r->setup(rows, "sala_selva.txt", hero);
    return world->add_child(std::move(r));
}

void JungleTest::step(int n) {
    for (int i = 0; i < n; ++i) {
        tree.step_physics();
        tree.flush_deferred();
    }
}

}  // namespace kelvo::test
