/*
 * Builds the gallery's bosses and arena room for the tests and brings a fight to a wanted point.
 * Bosses and rooms are filled in completely before they join the world, which then owns them, and
 * callers get a raw pointer that is good only while the node lives. The helpers that force a
 * pattern or a health value begin the fight themselves if the boss is still waiting.
 */
#include "tests/game/cuadros/galeria/galeria_fixture.h"

#include "game/cuadros/painting_registrations.h"
#include "game/levels/level_builder.h"
#include "game/records/cuadro_def.h"

namespace kelvo::test {

GaleriaTest::GaleriaTest() : three_pigments(data_path("tres_pigmentos")) { register_galeria(classes); }

std::string GaleriaTest::data_path(const std::string& name) {
    return std::string(KELVO_SOURCE_ROOT) + "/tests/game/cuadros/galeria/data/" + name;
}

// Returns null when the record can't be loaded, so a caller that dereferences the result at once
// relies on the file being there.
CuadroRegistry::DefPtr GaleriaTest::def_from(const std::string& name) {
    std::optional<CuadroDef> def = CuadroDef::load(data_path(name));
    return def ? std::make_shared<const CuadroDef>(*def) : nullptr;
}

BorronBoss* GaleriaTest::add_borron(float x, std::shared_ptr<const BossData> data) {
    auto made = std::make_unique<BorronBoss>();
    made->boss_data = data ? std::move(data) : packaged_copy<BorronData>();
    made->pigments = &three_pigments;
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    made->arena_left = LEFT;
    made->arena_right = RIGHT;
    made->floor_top = FLOOR;
    made->ceiling_y = CEILING;
    // 320 - 46 = 274, the centre of a body 92 px tall standing on the floor.
    made->set_position(Vec2{x, FLOOR - 46.0f});
    BorronBoss* boss = world->add_child(std::move(made));
    hero->place_at(Vec2{600.0f, FLOOR - 20.0f});
    step();
    return boss;
}

RematchEchoBoss* GaleriaTest::add_echo(const CuadroDef& def, float x) {
    auto made = std::make_unique<RematchEchoBoss>();
    // Configured before it enters the world, so the echo already has its painting's traits on its
    // first step.
    made->configure_from_def(def, &game->pigments());
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    made->arena_left = LEFT;
    made->arena_right = RIGHT;
    made->floor_top = FLOOR;
    made->ceiling_y = CEILING;
    made->set_position(Vec2{x, FLOOR - 34.0f});
    RematchEchoBoss* boss = world->add_child(std::move(made));
    hero->place_at(Vec2{600.0f, FLOOR - 20.0f});
    step();
    return boss;
}

void GaleriaTest::start(BorronBoss& boss, const std::string& id) {
    if (boss.mode == BossBase::Mode::WAITING) fight(boss);
    // Ends whatever the boss had begun, so that the requested pattern runs alone.
    boss.abort_pattern();
    boss.start_pattern(id);
}

void GaleriaTest::drop_to(BorronBoss& boss, int hp) {
    if (boss.mode == BossBase::Mode::WAITING) fight(boss);
    // The damage is the difference: from 60 health to 40 it is a hit of 20. So hp must be below
    // the current health.
    boss.take_hit(pigment_hit(boss.health - hp, "base"));
    for (int i = 0; i < 600 && boss.mode != BossBase::Mode::FIGHTING; ++i) step();
}

RoomRows GaleriaTest::arena_room_rows() { return LevelBuilder::read_rows(data_path("arena_galeria.txt")); }

LevelRoom* GaleriaTest::add_arena_room(const CuadroRegistry::DefPtr& def, const std::function<void(LevelRoom&)>& before_entry) {
    auto room = std::make_unique<LevelRoom>("ArenaGaleria");
    room->game = game;
    room->services = services;
    room->mancha_level = 3;
    room->cuadro_def = def;
    room->setup(arena_room_rows(), "arena_galeria.txt", hero);
    // Set before before_entry runs, which may therefore replace it.
    if (auto* boss = dynamic_cast<EnemyBase*>(room->boss.get())) boss->feedback = feedback;
    if (before_entry) before_entry(*room);
    LevelRoom* raw = room.get();
    world->add_child_node(std::move(room));
    return raw;
}

size_t GaleriaTest::live_in_group(const std::string& group) const {
    size_t n = 0;
    // Nodes already queued for deletion stay in the group until they are freed, so they are not
    // counted.
    for (Node* node : tree.nodes_in_group(group)) n += node->is_queued_for_deletion() ? 0 : 1;
    return n;
}

}  // namespace kelvo::test
