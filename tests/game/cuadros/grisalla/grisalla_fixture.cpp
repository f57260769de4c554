/*
 * Builds test rooms from rows of characters, wired to the shared game, services, hero and
 * feedback, and steps the hero while he is pressed to the floor.
 */
#include "tests/game/cuadros/grisalla/grisalla_fixture.h"

#include "game/cuadros/painting_registrations.h"

namespace kelvo::test {

GrisallaTest::GrisallaTest() { register_grisalla(classes); }

CuadroRegistry::DefPtr GrisallaTest::grisalla_def() const { return game->cuadros().get_def("grisalla"); }

LevelRoom* GrisallaTest::add_grisalla_room(const RoomRows& rows, float origin_x,
                                           const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("SalaGrisalla");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = grisalla_def();
    room->set_position(Vec2{origin_x, 0.0f});
    room->setup(rows, "sala_prueba.txt", hero);
    for (const auto& e : room->enemies)
        if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
    if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
    // Runs once setup has created the enemies and boss but before the room enters the tree, so a
    // test can still replace their data.
    if (before_entry) before_entry(*room);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    // The tree owns the room now; the pointer is valid only until the room is freed.
    return raw;
}

void GrisallaTest::settle_hero(int steps) { step_standing(steps); }

void GrisallaTest::step_standing(int n) {
    for (int i = 0; i < n; ++i) {
        // Set anew each step, so the downward push neither builds up nor fades.
        hero->set_velocity(Vec2{0.0f, 120.0f});
        hero->move_and_slide(DT);
        step();
    }
}

}  // namespace kelvo::test
