/*
 * Puts La Dorada's painting into a headless level as a LevelRoom of level 3, using the packaged
 * "dorada" record. Both builders fill the room, run setup, hook feedback into its enemies, call
 * before_entry, and only then hand ownership to the world. add_arena also steps once and remembers
 * the room in room_, which add_dorada_room does neither of. fighting_with goes on from add_arena
 * to a running fight.
 */
#include "tests/game/cuadros/dorada/dorada_fixture.h"

#include "game/cuadros/painting_registrations.h"

namespace kelvo::test {

DoradaTest::DoradaTest() { register_dorada(classes); }

LevelRoom* DoradaTest::add_arena(const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("SalaDorada");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = game->cuadros().get_def("dorada");
    room->setup(arena_rows(), "sala_dorada.txt", hero);
    if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
    // The callback gets its last chance here: after the move below, the world owns the room and it
    // starts to run.
    if (before_entry) before_entry(*room);
    room_ = room.get();
    world->add_child_node(std::move(room));
    step();
    return room_;
}

LevelRoom* DoradaTest::add_dorada_room(const RoomRows& rows, const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("SalaDorada");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = game->cuadros().get_def("dorada");
    room->setup(rows, "sala_prueba.txt", hero);
    for (const auto& e : room->enemies)
        if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
    if (before_entry) before_entry(*room);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

LaDoradaBoss* DoradaTest::fighting_with(const std::string& id) {
    LevelRoom* room = add_arena();
    LaDoradaBoss* d = dorada_of(*room);
    if (!d) return nullptr;
    fight(*d);
    // The fight's own first pattern has to end before the requested one can take its place.
    d->abort_pattern();
    d->start_pattern(id);
    return d;
}

HitInfo DoradaTest::hit_from(Node* source, float direction, int damage) {
    HitInfo h = hit(damage);
    h.source = WeakRef<Node>(source);
    h.direction = direction;
    return h;
}

}  // namespace kelvo::test
