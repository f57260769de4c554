#include "tests/game/bosses/boss_fixture.h"

#include "game/bosses/register_bosses.h"
#include "game/cuadros/painting_registrations.h"

namespace kelvo::test {

BossTest::BossTest() {
    register_bosses(classes);
    register_ejemplo(classes);
}

std::shared_ptr<BossData> BossTest::record(int max_health, std::vector<BossPhase> phases) {
    auto d = std::make_shared<BossData>();
    d->max_health = max_health;
    d->phases = std::move(phases);
    d->presentation_time = 0.5f;
    d->phase_change_time = 0.5f;
    d->recover_time = 0.5f;
    d->source = "jefe_de_prueba.json";
    return d;
}

StubBoss* BossTest::add_stub(std::shared_ptr<const BossData> data, Vec2 at) {
    auto boss = std::make_unique<StubBoss>(events);
    boss->boss_data = std::move(data);
    boss->services = services;
    boss->feedback = feedback;
    boss->player = WeakRef<LevelHero>(hero);
    boss->set_position(at);
    StubBoss* raw = world->add_child(std::move(boss));
    raw->arena_left = 0.0f;
    raw->arena_right = 640.0f;
    raw->floor_top = 320.0f;
    step();
    return raw;
}

void BossTest::fight(BossBase& boss, bool first_pattern) {
    boss.begin_fight();
    for (int i = 0; i < 600 && boss.mode != BossBase::Mode::FIGHTING; ++i) step();
    if (first_pattern)
        for (int i = 0; i < 600 && !boss.pattern; ++i) step();
}

HitInfo BossTest::pigment_hit(int damage, const std::string& pigment) {
    HitInfo h = hit(damage);
    h.pigment = pigment;
    return h;
}

}  // namespace kelvo::test
