/*
 * Builds what the boss tests fight in and with: a registry holding the boss classes, a template
 * room or a bare stub boss in the test world, records and hits. Rooms and stub bosses get the
 * fixture's services and feedback first and are then moved into the world, which owns them from
 * there on, so callers hold plain pointers. A test usually adds a boss, then lets fight() step the
 * world until that boss is in the state the test needs.
 */
#include "tests/game/bosses/boss_fixture.h"

#include "tests/game/bosses/boss_tour_arena.h"

#include "game/bosses/register_bosses.h"
#include "game/cuadros/painting_registrations.h"
#include "game/records/cuadro_def.h"

namespace kelvo::test {

BossTest::BossTest() {
    register_bosses(classes);
    // The base game's bosses live in their paintings' folders.
    register_taller(classes);
    register_acuarela(classes);
    register_carboncillo(classes);
    register_ejemplo(classes);
}

std::string BossTest::fixture_path(const std::string& name) {
    return std::string(KELVO_SOURCE_ROOT) + "/tests/game/bosses/data/" + name;
}

// Null when the record does not load, so a test that needs the definition asserts it first.
CuadroRegistry::DefPtr BossTest::ejemplo_def() {
    std::optional<CuadroDef> def = CuadroDef::load(ejemplo_record());
    return def ? std::make_shared<const CuadroDef>(*def) : nullptr;
}

LevelRoom* BossTest::add_ejemplo_room(const RoomRows& rows, float origin_x, const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("SalaJefe");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = ejemplo_def();
    room->set_position(Vec2{origin_x, 0.0f});
    room->setup(rows, "sala_jefe.txt", hero);
    // Enemies and boss exist only once setup() has built the room from its rows, so the feedback
    // is handed out after it. The casts skip nodes that are not an EnemyBase, and a room without a
    // boss.
    for (const auto& e : room->enemies)
        if (auto* enemy = dynamic_cast<EnemyBase*>(e.get())) enemy->feedback = feedback;
    if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
    if (before_entry) before_entry(*room);
    // Taken before the move below, which leaves `room` null.
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

RoomRows BossTest::arena_rows(std::initializer_list<std::pair<Cell, char>> extra) {
    RoomRows rows = grid(40, 22, 20, {});
    rows[21] = std::string(40, '#');
    for (int row = 0; row < 20; ++row) {
        rows[static_cast<size_t>(row)][0] = '#';
        rows[static_cast<size_t>(row)][39] = '#';
    }
    rows[0] = std::string(40, '#');
    for (int row = 17; row <= 19; ++row) rows[static_cast<size_t>(row)][3] = 'B';
    rows[19][30] = 'J';
    // Written last so that an extra cell replaces whatever stands there, wall, floor, door or
    // boss; each cell must lie inside the 40 by 22 grid.
    for (auto [cell, c] : extra) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = c;
    return rows;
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

// Each wait gives up after 600 steps, so a boss that gets stuck cannot hang the run. Nothing is
// reported then, and the caller's own checks have to notice it.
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
