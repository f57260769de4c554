#pragma once
// The cathedral's pieces in a headless level: the bosses' fixture with the painting's classes
// registered, rooms of the painting built from text, and a hero that runs, falls and jumps like a
// body under gravity, so panes and bars of light can be stood on, fallen through and jumped onto.

#include <string>

#include "game/cuadros/painting_registrations.h"
#include "game/levels/telegraph_audio.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {

// A body with the hero's box that keeps its own velocity under gravity and records its hurts.
class FallingHero : public LevelHero {
public:
    static constexpr float GRAVITY = 1100.0f;
    Vec2 vel;
    bool held = false;
    std::vector<int> hurts;

    bool take_damage(int amount, float /*attacker_x*/) override {
        hurts.push_back(amount);
        return true;
    }
    void jump(float speed = 360.0f) { vel.y = -speed; }
    void physics_process(double dt) override {
        if (held) return;
        const float d = static_cast<float>(dt);
        vel.y += GRAVITY * d;
        set_velocity(vel);
        move_and_slide(d);
        vel = velocity();
    }
};

class MusaTest : public BossTest {
protected:
    MusaTest() { register_musa_rota(classes); }

    CuadroRegistry::DefPtr musa_def() const { return game->cuadros().get_def("musa_rota"); }
    // A room of the cathedral from rows, built for `who` (the standing hero by default).
    LevelRoom* add_musa_room(const RoomRows& rows, LevelHero* who = nullptr) {
        auto room = std::make_unique<LevelRoom>("SalaMusa");
        room->game = game;
        room->services = services;
        room->mancha_level = 3;
        room->cuadro_def = musa_def();
        room->setup(rows, "sala_musa.txt", who ? who : hero);
        for (const auto& e : room->enemies)
            if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
        if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
        LevelRoom* raw = room.get();
        world->add_child_node(std::move(room));
        return raw;
    }
    // A telegraph watcher hearing for `who`, its sounds going to the event list.
    TelegraphAudio* add_watcher(LevelHero* who) {
        auto* w = world->add<TelegraphAudio>();
        w->set_player(who);
        w->services = services;
        return w;
    }
};

}  // namespace kelvo::test
