/*
 * Builds the beast's arena, brings the beast to a chosen phase and place with no pattern running,
 * and times its stages by counting steps. `ready` goes through `add_arena`, which wires the beast
 * before the room joins the world. The world owns the room and `room` merely points at it, so a
 * test that wants another arena frees the old one and steps first.
 */
#include "tests/game/cuadros/fauvo/boss/fauvo_fixture.h"

#include "game/cuadros/painting_registrations.h"
#include "game/records/cuadro_def.h"

namespace kelvo::test {

FauvoTest::FauvoTest() { register_fauvo(classes); }

std::string FauvoTest::fauvo_fixture(const std::string& name) {
    return std::string(KELVO_SOURCE_ROOT) + "/tests/game/cuadros/fauvo/boss/data/" + name;
}

CuadroRegistry::DefPtr FauvoTest::fauvo_def() {
    std::optional<CuadroDef> def = CuadroDef::load(fauvo_fixture("fauvo_arena.json"));
    return def ? std::make_shared<const CuadroDef>(*def) : nullptr;
}

LevelRoom* FauvoTest::add_arena(const std::function<void(LevelRoom&, FauvoBoss&)>& before_entry) {
    auto made = std::make_unique<LevelRoom>("SalaFauvo");
    made->game = game;
    made->services = services;
    made->mancha_level = 3;
    made->cuadro_def = fauvo_def();
    made->setup(arena_rows(), "sala_fauvo.txt", hero);
    auto* boss = dynamic_cast<FauvoBoss*>(made->boss.get());
    if (boss) {
        boss->feedback = feedback;
        boss->shake_requested.connect([this](float s) { shakes.push_back(s); });
        if (before_entry) before_entry(*made, *boss);
    }
    room = made.get();
    world->add_child_node(std::move(made));
    return room;
}

FauvoBoss* FauvoTest::ready(int phase, float boss_x, float hero_x,
                            const std::function<void(LevelRoom&, FauvoBoss&)>& before_entry) {
    add_arena(before_entry);
    auto* f = dynamic_cast<FauvoBoss*>(room->boss.get());
    if (!f) return nullptr;
    hero->place_at(Vec2{hero_x, FLOOR - 20.0f});
    fight(*f);
    f->abort_pattern();
    // The phase is set directly and the health stays as it was, so a later blow can still move the
    // phase.
    f->phase_index = phase;
    f->set_global_position(Vec2{boss_x, f->rest_y()});
    shakes.clear();
    return f;
}

float FauvoTest::time_while(const std::function<bool()>& running, int limit) {
    int n = 0;
    while (n < limit && running()) {
        step();
        ++n;
    }
    // Whole steps only: 30 steps give 0.5 s.
    return static_cast<float>(n) * DT;
}

}  // namespace kelvo::test
