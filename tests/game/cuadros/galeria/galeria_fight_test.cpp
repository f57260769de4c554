// Whole fights in the fixture arena room, from the trigger line to the clear: Difuso through its
// three forms, and the echo of a painting without a boss of its own.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/records/cuadro_def.h"
#include "tests/game/cuadros/galeria/galeria_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Fights two bosses from the trigger to the clear in an arena room built from a record. A test
// adds the room, fetches the boss, door and encounter from it, and moves the hero across the
// trigger; then a loop keeps the hero at a distance, lands hits through take_hit and steps the
// level until the encounter reports its clear. What the boss shows on the way is gathered in sets
// and checked at the end. The loops have a step limit, so a fight that stalls fails instead of
// hanging.
class GaleriaFight : public GaleriaTest {
protected:
    // The hero walks in past the trigger; the fight starts.
    void enter_arena(BossEncounter& enc) {
        // Both the checkpoint and the hero are put left of the door, which spans x 48 to 64. After
        // five steps out there, the jump to x 140 puts the hero inside.
        hero->checkpoint = Vec2{24.0f, 300.0f};
        hero->place_at(Vec2{24.0f, 300.0f});
        step(5);
        hero->place_at(Vec2{140.0f, 300.0f});
        step();
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        ASSERT_TRUE(enc.active);
    }
    // Keeps the hero 180 px from the boss, on the side with more room.
    void keep_away(const ArenaBoss& boss) {
        const float bx = boss.global_position().x;
        // In an arena from 64 to 704, a boss at x 500 has 436 px on its left and 204 on its right,
        // so the hero goes to 320. The roomier side is at least 320 px wide, so 180 px fits while
        // the boss is inside.
        const float x = bx - boss.arena_left > boss.arena_right - bx ? bx - 180.0f : bx + 180.0f;
        hero->place_at(Vec2{x, boss.floor_top - 20.0f});
    }
};

TEST_F(GaleriaFight, AScriptedHeroBeatsDifusoThroughAllThreeForms) {
    // The callback runs before the room enters the level, so Difuso has the three test pigments
    // from the start and its weaknesses don't depend on the packaged ones.
    LevelRoom* room = add_arena_room(def_from("galeria_cuadro.json"), [&](LevelRoom& r) {
        if (auto* b = dynamic_cast<BorronBoss*>(r.boss.get())) b->pigments = &three_pigments;
    });
    auto* boss = dynamic_cast<BorronBoss*>(room->boss.get());
    auto* door = dynamic_cast<BossDoor*>(room->door.get());
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(boss && door && enc);
    // The arena runs from the door's right side (x 64) to the wall 640 px further.
    EXPECT_FLOAT_EQ(boss->arena_left, 64.0f);
    EXPECT_FLOAT_EQ(boss->arena_right, 704.0f);
    // The boss is placed by its centre: 46 is half of its first form's height of 92, which puts
    // its feet on the floor.
    EXPECT_FLOAT_EQ(boss->global_position().y, 320.0f - 46.0f);
    EXPECT_EQ(boss->boss_data->display_name, "Difuso");
    int cleared = 0;
    enc->cleared.connect([&] { ++cleared; });
    std::vector<int> forms;
    boss->form_changed.connect([&](int f) { forms.push_back(f); });
    // The boss is freed after its defeat, so the last check asks this weak reference and not the
    // raw pointer.
    WeakRef<Node> alive(boss);

    enter_arena(*enc);
    EXPECT_TRUE(door->closed);
    EXPECT_EQ(boss->mode, Mode::PRESENTING);

    std::map<int, std::set<std::string>> patterns_by_form;
    std::set<std::string> weak_pigments;
    int weak_hits = 0, stuns = 0;
    bool was_stunned = false;
    // At most 14400 steps, 240 s of play at 60 steps a second.
    for (int i = 0; i < 60 * 240 && cleared == 0; ++i) {
        keep_away(*boss);
        // A shot a second with the pigment the emblem shows.
        if (i % 60 == 0 && boss->can_be_hurt() && boss->take_hit(pigment_hit(1, boss->active_weakness))) {
            ++weak_hits;
            weak_pigments.insert(boss->active_weakness);
        }
        step();
        if (cleared) break;
        if (boss->pattern) patterns_by_form[boss->phase_index].insert(boss->pattern->id);
        // Counts the step on which a stun begins, so one that lasts many steps adds one.
        if (boss->is_stunned() && !was_stunned) ++stuns;
        was_stunned = boss->is_stunned();
    }
    ASSERT_EQ(cleared, 1);
    EXPECT_EQ(forms, (std::vector<int>{1, 2}));
    EXPECT_EQ(weak_hits, 24);
    EXPECT_EQ(weak_pigments, (std::set<std::string>{"lavado", "trazo_carbon"}));
    EXPECT_GT(stuns, 0);
    const std::map<int, std::set<std::string>> allowed{
        {0, {"barrido", "columnas", "charco_teletransporte"}},
        {1, {"zarpazo", "ola_tinta", "goteo_muros"}},
        {2, {"anillos_pulso", "chispa_expuesta"}},
    };
    for (const auto& [form, ids] : allowed) {
        SCOPED_TRACE(form);
        // The last form has just two patterns, so both must appear. A form never reached yields an
        // empty set here and fails.
        EXPECT_GE(patterns_by_form[form].size(), 2u);
        for (const std::string& id : patterns_by_form[form]) EXPECT_TRUE(ids.count(id)) << id;
    }
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 0u);
    EXPECT_FALSE(door->closed);
    EXPECT_TRUE(enc->done);
    step(60);
    EXPECT_FALSE(alive.get());
}

TEST_F(GaleriaFight, TheHerosDeathMidFightResetsDifusoToItsFirstForm) {
    LevelRoom* room = add_arena_room(def_from("galeria_cuadro.json"), [&](LevelRoom& r) {
        if (auto* b = dynamic_cast<BorronBoss*>(r.boss.get())) b->pigments = &three_pigments;
    });
    auto* boss = dynamic_cast<BorronBoss*>(room->boss.get());
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(boss && enc);
    enter_arena(*enc);
    for (int i = 0; i < 600 && boss->mode != Mode::FIGHTING; ++i) step();
    boss->take_hit(pigment_hit(20, "base"));
    // Waits until the change of form is over and a pattern is running, so that the death
    // interrupts an attack.
    for (int i = 0; i < 600 && !(boss->mode == Mode::FIGHTING && boss->pattern); ++i) step();
    ASSERT_EQ(boss->phase_index, 1);
    // The signal alone stands for the death; the hero's health is not touched.
    hero->died.emit();
    EXPECT_FALSE(enc->active);
    EXPECT_EQ(boss->mode, Mode::WAITING);
    EXPECT_EQ(boss->phase_index, 0);
    EXPECT_EQ(boss->size, (Vec2{44.0f, 92.0f}));
    EXPECT_EQ(boss->active_weakness, "lavado");
    EXPECT_EQ(boss->pose, "borron/f1_idle");
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 0u);
    EXPECT_EQ(live_in_group(BorronBoss::WAVES_GROUP), 0u);
}

TEST_F(GaleriaFight, AScriptedHeroBeatsTheEchoOfAPaintingWithoutABoss) {
    const CuadroDef musa = *def_from("musa_rota_sin_jefe.json");
    LevelRoom* room = add_arena_room(def_from("eco_cuadro.json"), [&](LevelRoom& r) {
        if (auto* echo = dynamic_cast<RematchEchoBoss*>(r.boss.get())) echo->configure_from_def(musa, &game->pigments());
    });
    auto* echo = dynamic_cast<RematchEchoBoss*>(room->boss.get());
    auto* door = dynamic_cast<BossDoor*>(room->door.get());
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(echo && door && enc);
    WeakRef<RematchEchoBoss> echo_ref(echo);
    EXPECT_EQ(echo->boss_data->display_name, "Musa Rota");
    EXPECT_FLOAT_EQ(echo->global_position().y, 320.0f - 34.0f);
    int cleared = 0;
    enc->cleared.connect([&] { ++cleared; });
    enter_arena(*enc);
    std::set<std::string> seen;
    int hits = 0;
    for (int i = 0; i < 60 * 120 && cleared == 0; ++i) {
        keep_away(*echo);
        // Tries fall on steps 0, 45, 90 and so on, the weak pigment on multiples of 90 and the
        // plain one between. Six triple blows and six single ones make 18 + 6 = 24.
        if (i % 45 == 0 && echo->can_be_hurt() && echo->take_hit(pigment_hit(1, i % 90 == 0 ? "trazo_carbon" : "base"))) ++hits;
        step();
        // Beaten, the echo is freed at the end of the step.
        if (RematchEchoBoss* e = echo_ref.get(); e && e->pattern) seen.insert(e->pattern->id);
    }
    ASSERT_EQ(cleared, 1);
    // 24 health: triple blows of the weak pigment between plain ones.
    EXPECT_EQ(hits, 12);
    EXPECT_EQ(seen, (std::set<std::string>{"eco_embestida", "eco_lluvia"}));
    EXPECT_FALSE(door->closed);
}

}  // namespace
}  // namespace kelvo::test
