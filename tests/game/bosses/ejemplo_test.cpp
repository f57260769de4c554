// The template painting: its pattern's warning and slide, its enemy's turns, a whole fight in a
// room built from the template's painting definition, from the trigger line to the clear, and the
// parts a copy starts from: a record the game never lists, the room builder and the weapon.

#include <gtest/gtest.h>

#include <cmath>

#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_boss.h"
#include "game/cuadros/_ejemplo/boss/ejemplo_pattern.h"
#include "game/cuadros/_ejemplo/enemies/ejemplo_enemy.h"
#include "game/cuadros/_ejemplo/mechanics/ejemplo_rooms.h"
#include "game/cuadros/_ejemplo/weapon/ejemplo_weapon.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_encounter.h"
#include "game/props/target.h"
#include "game/records/cuadro_registry.h"
#include "game/register_all.h"
#include "game/weapons/projectile.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/game/bosses/boss_tour_arena.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

class Ejemplo : public BossTest {};

TEST_F(Ejemplo, ThePatternWarnsHalfASecondThenHurtsWhileItSlides) {
    auto made = std::make_unique<EjemploBoss>();
    made->services = services;
    made->feedback = feedback;
    made->player = WeakRef<LevelHero>(hero);
    made->set_position(Vec2{300.0f, 300.0f});
    EjemploBoss* boss = world->add_child(std::move(made));
    boss->arena_left = 0.0f;
    boss->arena_right = 640.0f;
    hero->place_at(Vec2{290.0f, 300.0f});  // touching the boss's left side
    fight(*boss, true);
    ASSERT_TRUE(boss->pattern);
    EXPECT_EQ(boss->facing, -1);
    const float start_x = boss->global_position().x;
    hero->hurts.clear();
    float t = 0.0f, first_hurt = -1.0f, last_hurt = -1.0f;
    while (boss->pattern && t < 2.0f) {
        step();
        t += DT;
        if (!hero->hurts.empty()) {
            if (first_hurt < 0.0f) first_hurt = t;
            last_hurt = t;
            hero->hurts.clear();
        }
        // The warning does not move the boss.
        if (t < EjemploPattern::WARN_TIME - DT) {
            EXPECT_FLOAT_EQ(boss->global_position().x, start_x);
        }
    }
    EXPECT_NEAR(first_hurt, EjemploPattern::WARN_TIME, 1.5f * DT);
    EXPECT_LT(last_hurt, EjemploPattern::WARN_TIME + EjemploPattern::ACT_TIME);
    EXPECT_NEAR(t, EjemploPattern::WARN_TIME + EjemploPattern::ACT_TIME, 1.5f * DT);
    // It slides on every step from the warning's end up to and with the last one.
    EXPECT_NEAR(boss->global_position().x, start_x - 70.0f * EjemploPattern::ACT_TIME, 70.0f * 2.0f * DT);
    EXPECT_FALSE(boss->contact_active());
}

TEST_F(Ejemplo, TheEnemyTurnsAtWallsAndLedgesWaitingOneStepAndWalksOnWithoutAProbe) {
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, char>> cells;
        float turn_x;  // where it stands on the step it turns
    };
    // Either way it turns once the point 11 px ahead of its centre passes x 112.
    // The enemy starts at column 10 (x 168) of the floor on row 20, walking left.
    const Case cases[] = {
        {"a wall at column 6", {{{6, 19}, '#'}}, 123.0f},
        {"the floor ending after column 7", {{{4, 20}, '.'}, {{5, 20}, '.'}, {{6, 20}, '.'}}, 123.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomRows rows = grid(20, 22, 20, {{{10, 19}, 'e'}});
        for (auto [cell, ch] : c.cells) rows[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.col)] = ch;
        LevelRoom* room = add_ejemplo_room(rows);
        ASSERT_EQ(room->enemies.size(), 1u);
        auto* enemy = dynamic_cast<EjemploEnemy*>(room->enemies.front().get());
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->size, (Vec2{18.0f, 18.0f}));
        EXPECT_FLOAT_EQ(enemy->global_position().y, 320.0f - 9.0f);
        float before = enemy->global_position().x;
        int turns = 0;
        for (int i = 0; i < 60 * 4 && turns == 0; ++i) {
            before = enemy->global_position().x;
            step();
            if (enemy->dir == 1) {
                ++turns;
                // It turned and stood still in that step.
                EXPECT_FLOAT_EQ(enemy->global_position().x, before);
                EXPECT_NEAR(before, c.turn_x, 0.6f);
            }
        }
        EXPECT_EQ(turns, 1);
        step();
        EXPECT_GT(enemy->global_position().x, before);  // walking back
        room->queue_free();
        step();
    }
    auto loose = std::make_unique<EjemploEnemy>();
    loose->set_position(Vec2{300.0f, 100.0f});
    EjemploEnemy* enemy = world->add_child(std::move(loose));
    seconds(2.0);
    EXPECT_EQ(enemy->dir, -1);
    EXPECT_NEAR(enemy->global_position().x, 300.0f - 60.0f, 1.0f);
}

TEST_F(Ejemplo, TheTemplateFightRunsFromTheTriggerToTheClear) {
    LevelRoom* room = add_ejemplo_room(arena_rows());
    auto* boss = dynamic_cast<EjemploBoss*>(room->boss.get());
    auto* door = dynamic_cast<BossDoor*>(room->door.get());
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(boss && door && enc);
    EXPECT_EQ(boss->boss_id(), "_ejemplo");
    EXPECT_EQ(boss->boss_data->display_name, "Boceto de Prueba");
    int cleared = 0, started = 0;
    enc->cleared.connect([&] { ++cleared; });
    enc->started.connect([&] { ++started; });

    hero->checkpoint = Vec2{24.0f, 300.0f};
    hero->place_at(Vec2{24.0f, 300.0f});
    step(10);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(door->closed);
    hero->place_at(Vec2{120.0f, 300.0f});
    step();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(door->closed);
    EXPECT_EQ(hero->checkpoint, (Vec2{100.0f, 300.0f}));
    EXPECT_EQ(boss->mode, Mode::PRESENTING);

    // The hero lands a shot whenever the boss can be hurt, a little more than once a second.
    int counted = 0, patterns = 0;
    bool had_pattern = false;
    for (int i = 0; i < 60 * 20 && cleared == 0; ++i) {
        if (i % 70 == 0 && boss->take_hit(hit(1))) ++counted;
        step();
        if (cleared) break;
        if (boss->pattern && !had_pattern) {
            ++patterns;
            EXPECT_EQ(boss->pattern->id, EjemploPattern::ID);
        }
        had_pattern = boss->pattern != nullptr;
    }
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(cleared, 1);
    EXPECT_GE(patterns, 2);
    EXPECT_FALSE(door->closed);
    EXPECT_TRUE(enc->done);
    EXPECT_EQ(hero->checkpoint, (Vec2{24.0f, 300.0f}));
    EXPECT_EQ(count("sfx boss_die"), 1u);
    step(60);
    EXPECT_EQ(room->boss.get(), nullptr);
    EXPECT_EQ(cleared, 1);
}

TEST_F(Ejemplo, TheTemplateIsAWholePaintingThatTheGameNeverLists) {
    CuadroRegistry::DefPtr def = ejemplo_def();
    ASSERT_TRUE(def);
    // The classes its record names are checked with every painting's (tests/game/record_names_test.cpp);
    // its weapon has no pigment record to name it, so it is checked here.
    ClassRegistry game;
    register_all_game_classes(game);
    EXPECT_TRUE(game.has_factory(EjemploWeapon::CLASS_ID));
    // Its rooms hold only what its record declares.
    ASSERT_EQ(def->rooms.size(), 2u);
    const CuadroRegistry packaged(KELVO_SOURCE_ROOT, nullptr);
    std::vector<char32_t> markers;
    for (const std::string& m : def->declared_markers()) markers.push_back(room_text::decode(m).front());
    for (const std::string& room : def->rooms) {
        RoomRows rows = LevelBuilder::read_rows(std::string(KELVO_SOURCE_ROOT) + "/" + room);
        ASSERT_FALSE(rows.empty()) << room;
        EXPECT_EQ(LevelBuilder::validate(rows, room, markers), "") << room;
    }
    // The folder is skipped by the scan that lists the game's paintings.
    EXPECT_FALSE(packaged.has(def->id));
    EXPECT_TRUE(packaged.has("taller"));
}

TEST_F(Ejemplo, TheTemplateRoomBuilderStandsATargetOnEachOCell) {
    LevelRoom* room = add_ejemplo_room(grid(20, 22, 20, {{{6, 19}, 'o'}, {{12, 19}, 'o'}}));
    std::vector<Target*> targets;
    for (const auto& n : room->children())
        if (auto* t = dynamic_cast<Target*>(n.get())) targets.push_back(t);
    ASSERT_EQ(targets.size(), 2u);
    // Centred on its cell, its box standing on the floor under it (row 20 is at y 320).
    EXPECT_FLOAT_EQ(targets[0]->position().x, 6.5f * 16.0f);
    EXPECT_FLOAT_EQ(targets[0]->position().y + targets[0]->size().y / 2.0f, 320.0f);
    EXPECT_FLOAT_EQ(targets[1]->position().x, 12.5f * 16.0f);
}

TEST_F(Ejemplo, TheTemplateWeaponFiresOneHeavyShotWhereTheHeroFacesAndLeaves) {
    auto* shooter = world->add<Node2D>("Heroe");
    shooter->set_position(Vec2{200.0f, 100.0f});
    auto weapon = std::make_unique<EjemploWeapon>();
    weapon->shooter = WeakRef<Node>(shooter);
    weapon->facing = -1;
    EjemploWeapon* made = world->add_child(std::move(weapon));
    WeakRef<EjemploWeapon> gone(made);
    step();
    std::vector<Projectile*> shots;
    for (const auto& n : world->children())
        if (auto* p = dynamic_cast<Projectile*>(n.get())) shots.push_back(p);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->direction, (Vec2{-1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(shots[0]->speed, EjemploWeapon::SPEED);
    EXPECT_EQ(shots[0]->damage, EjemploWeapon::DAMAGE);
    EXPECT_LT(shots[0]->global_position().x, 200.0f);
    EXPECT_EQ(gone.get(), nullptr);
}

}  // namespace
}  // namespace kelvo::test
