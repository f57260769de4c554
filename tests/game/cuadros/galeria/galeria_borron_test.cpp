// Difuso itself: where its ink columns erupt, the weakness that walks the pigments, the height of
// each form, what a change of form and its death clear, and its record from file or from code.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "game/cuadros/galeria/boss/borron_hazards.h"
#include "game/cuadros/galeria/boss/borron_patterns.h"
#include "tests/game/cuadros/galeria/galeria_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Damage drives the boss through its forms: health falling past a threshold changes phase_index,
// the body, resting height, pose, voice and active weakness follow, and the hazards on the field
// are freed. Starting patterns moves the weakness too, through a count that reset() returns to
// zero. Hazards are children of the world and are found by group, so the form change and the death
// have to clear them from there. The services must be in place before the boss is added, and its
// record is either given to it or loaded by the boss itself.
class GaleriaBorron : public GaleriaTest {};

TEST_F(GaleriaBorron, ColumnSlotsKeepTheHeroColumnAndTheSafeGapForEverySeed) {
    struct Case {
        const char* name;
        int first, last, count, gap, hero;
        int p;                  // the hero's column as the chooser keeps it
        std::set<int> allowed;  // every other column it may draw
        size_t size;            // columns in the result
    };
    auto odd_from = [](int from, int to, std::set<int> skip) {
        std::set<int> out;
        for (int c = from; c <= to; c += 2)
            if (!skip.count(c)) out.insert(c);
        return out;
    };
    // In the wider arenas the hero's column p is first held between first + 1 and last - 1, so 37
    // becomes 36 and 2 becomes 3. The gap then covers p + 2 to p + 4, and moves to the left side
    // if that runs past `last`. For p = 4 in 2..12 it takes 6 to 8, which leaves 9 and 11 and so
    // three columns, not nine.
    const Case cases[] = {
        // 13 lies in the gap 12..14; 9 and 11 are closer than 3 to the hero.
        {"hero at 10 in a wide arena", 2, 37, 5, 3, 10, 10, odd_from(3, 35, {9, 11, 13}), 5},
        // 36 + 2 + 3 - 1 > 37: the gap moves to 32..34, left of the hero.
        {"hero at the right wall", 2, 37, 5, 3, 37, 36, odd_from(3, 31, {}), 5},
        {"hero in the first floor column counts as the second", 2, 37, 5, 3, 2, 3, odd_from(9, 35, {}), 5},
        {"a count of 1 is the hero's column alone", 2, 37, 1, 3, 20, 20, {}, 1},
        {"more columns wanted than there are", 2, 12, 9, 3, 4, 4, {9, 11}, 3},
        {"a two-column arena", 4, 5, 5, 3, 5, 5, {}, 1},
        {"a one-column arena", 4, 4, 5, 3, 4, 4, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::vector<int>> different;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            Rng rng(seed);
            const std::vector<int> cols = BorronBoss::choose_column_slots(c.first, c.last, c.count, c.gap, c.hero, rng);
            ASSERT_EQ(cols.size(), c.size);
            EXPECT_TRUE(std::is_sorted(cols.begin(), cols.end()));
            EXPECT_EQ(std::set<int>(cols.begin(), cols.end()).size(), cols.size());
            EXPECT_NE(std::find(cols.begin(), cols.end(), c.p), cols.end());
            for (int col : cols) {
                if (col != c.p) {
                    EXPECT_TRUE(c.allowed.count(col)) << "column " << col;
                }
            }
            different.insert(cols);
        }
        // The draws differ from seed to seed wherever there is a choice to make.
        if (c.allowed.size() + 1 > c.size) {
            // The first case has 14 other columns and draws 4, so 40 seeds have to give more than
            // one result. Where all the allowed ones are taken, as with 9 and 11, the result is
            // forced and there is nothing to compare.
            EXPECT_GT(different.size(), 1u);
        }
    }
}

TEST_F(GaleriaBorron, TheWeaknessAlternatesEverySecondPatternAndAtEachFormAndRestartsOnReset) {
    BorronBoss* boss = add_borron();
    EXPECT_EQ(boss->weakness_pool, (std::vector<std::string>{"lavado", "trazo_carbon"}));
    EXPECT_EQ(boss->active_weakness, "lavado");
    EXPECT_EQ(boss->weakness, (decltype(boss->weakness){{"lavado", 2.0f}}));
    std::vector<std::string> told;
    boss->active_weakness_changed.connect([&](const std::string& id) { told.push_back(id); });

    fight(*boss);
    std::vector<std::string> after;
    for (int i = 0; i < 6; ++i) {
        boss->abort_pattern();
        // The weakness moves on the second, fourth and sixth start, within that start itself,
        // which gives three changes. The abort comes first so that each start finds no pattern
        // running.
        boss->start_pattern(i % 2 == 0 ? "barrido" : "columnas");
        after.push_back(boss->active_weakness);
    }
    EXPECT_EQ(after, (std::vector<std::string>{"lavado", "trazo_carbon", "trazo_carbon", "lavado", "lavado", "trazo_carbon"}));
    EXPECT_EQ(told.size(), 3u);

    // One pattern into the count, then a change of form rotates at once.
    boss->abort_pattern();
    boss->start_pattern("barrido");
    ASSERT_EQ(boss->active_weakness, "trazo_carbon");
    // The seventh start was only the first of a new pair, so the count cannot cause the next
    // change. These 17 points take the health from 48 to 31, under 0.66 of it (31.68), and the new
    // form moves the weakness at once.
    boss->take_hit(pigment_hit(17, "base"));
    ASSERT_EQ(boss->phase_index, 1);
    EXPECT_EQ(boss->active_weakness, "lavado");

    boss->reset();
    EXPECT_EQ(boss->weakness_index, 0);
    EXPECT_EQ(boss->patterns_since_rotation, 0);
    EXPECT_EQ(boss->active_weakness, "lavado");
    fight(*boss);
    // Two starts are needed again after the reset: the first keeps lavado and the second changes
    // it, as in a new fight.
    boss->abort_pattern();
    boss->start_pattern("barrido");
    EXPECT_EQ(boss->active_weakness, "lavado");
    boss->abort_pattern();
    boss->start_pattern("barrido");
    EXPECT_EQ(boss->active_weakness, "trazo_carbon");
}

TEST_F(GaleriaBorron, OnlyTheActivePigmentDoublesAHit) {
    struct Case {
        const char* pigment;
        int dealt;
    };
    for (const Case& c : {Case{"lavado", 2}, Case{"trazo_carbon", 1}, Case{"base", 1}}) {
        SCOPED_TRACE(c.pigment);
        BorronBoss* boss = add_borron();
        fight(*boss);
        ASSERT_EQ(boss->active_weakness, "lavado");
        const int before = boss->health;
        EXPECT_TRUE(boss->take_hit(pigment_hit(1, c.pigment)));
        EXPECT_EQ(before - boss->health, c.dealt);
        // The doubled hit shows the marker and stuns.
        EXPECT_EQ(boss->weak_marker_t > 0.0f, c.dealt == 2);
        EXPECT_EQ(boss->is_stunned(), c.dealt == 2);
        // The texts drawn: the emblem's label, then, over it, the marker's "×2".
        DrawList list;
        Canvas canvas(list);
        boss->draw(canvas);
        std::vector<std::string> texts;
        for (const DrawOp& op : list.ops)
            if (op.kind == DrawOpKind::Text) texts.push_back(list.texts[static_cast<size_t>(op.text)]);
        if (c.dealt == 2) {
            EXPECT_EQ(texts, (std::vector<std::string>{"Lavado \u00d72", "\u00d72"}));
        } else {
            EXPECT_EQ(texts, (std::vector<std::string>{"Lavado \u00d72"}));
        }
        // queue_free() only marks the boss and the step removes it, so the next case starts with a
        // single boss, at full health and not stunned.
        boss->queue_free();
        step();
    }
}

TEST_F(GaleriaBorron, EachFormHasItsBodyAndHeightAndTheThirdHangsStillUnderReducedMotion) {
    services->reduced = true;
    BorronBoss* boss = add_borron();
    EXPECT_EQ(boss->size, (Vec2{44.0f, 92.0f}));
    // On the floor the centre rests half the body's height up: 92 / 2 is 46 here, and 66 / 2 is 33
    // in the second form. The third leaves the floor and hangs at 108, where half of its 62 would
    // be 31.
    EXPECT_FLOAT_EQ(boss->rest_y(), FLOOR - 46.0f);
    std::vector<int> forms;
    boss->form_changed.connect([&](int f) { forms.push_back(f); });

    drop_to(*boss, 31);
    ASSERT_EQ(boss->phase_index, 1);
    EXPECT_EQ(boss->size, (Vec2{58.0f, 66.0f}));
    EXPECT_EQ(boss->shape(0).size, (Vec2{58.0f, 66.0f}));
    EXPECT_FLOAT_EQ(boss->rest_y(), FLOOR - 33.0f);
    EXPECT_FLOAT_EQ(boss->global_position().y, FLOOR - 33.0f);
    EXPECT_EQ(boss->pose, "borron/f2_idle");

    drop_to(*boss, 15);
    ASSERT_EQ(boss->phase_index, 2);
    EXPECT_EQ(boss->size, (Vec2{42.0f, 62.0f}));
    EXPECT_FLOAT_EQ(boss->rest_y(), FLOOR - 108.0f);
    for (int i = 0; i < 120; ++i) {
        step();
        // A pattern may move the boss, so any that starts is aborted to leave only the resting
        // height to measure.
        if (boss->pattern) boss->abort_pattern();
        ASSERT_FLOAT_EQ(boss->global_position().y, FLOOR - 108.0f);
    }
    EXPECT_EQ(forms, (std::vector<int>{1, 2}));

    // With motion allowed it bobs 8 px about the same line.
    services->reduced = false;
    // These are extremes of y, which grows downward, so `low` is the highest point on screen.
    // About a line at 212, the bob runs from 204 to 220, and the loop has to be long enough to
    // meet both ends.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 180; ++i) {
        step();
        if (boss->pattern) boss->abort_pattern();
        low = std::min(low, boss->global_position().y);
        high = std::max(high, boss->global_position().y);
    }
    EXPECT_NEAR(low, FLOOR - 108.0f - 8.0f, 0.5f);
    EXPECT_NEAR(high, FLOOR - 108.0f + 8.0f, 0.5f);

    // A reset brings back the first form's body on the floor.
    boss->reset();
    EXPECT_EQ(boss->size, (Vec2{44.0f, 92.0f}));
    EXPECT_FLOAT_EQ(boss->global_position().y, FLOOR - 46.0f);
    EXPECT_EQ(boss->pose, "borron/f1_idle");
}

// One of each hazard on the field, in the world beside the boss.
void spread_hazards(Node& host) {
    // All five join the boss's effects group, and the wave alone joins the waves group too, which
    // gives the counts of 5 and 1 in the tests.
    host.add_child(std::make_unique<InkColumn>());
    host.add_child(std::make_unique<InkWave>())->set_position(Vec2{300.0f, 320.0f});
    host.add_child(std::make_unique<WallDrip>())->set_position(Vec2{200.0f, 44.0f});
    host.add_child(std::make_unique<InkTear>())->set_position(Vec2{320.0f, 200.0f});
    host.add_child(std::make_unique<PulseRing>())->set_position(Vec2{320.0f, 200.0f});
}

TEST_F(GaleriaBorron, AFormChangeInMidMeltShowsTheBossAgainAndClearsTheField) {
    BorronBoss* boss = add_borron();
    start(*boss, MeltPattern::ID);
    for (int i = 0; i < 30 && !boss->vanished; ++i) step();
    ASSERT_TRUE(boss->vanished);
    spread_hazards(*world);
    step();
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 5u);
    EXPECT_EQ(live_in_group(BorronBoss::WAVES_GROUP), 1u);

    // A tool forcing the second form mid-melt: the form change itself shows the boss again.
    boss->phase_index = 1;
    // A hidden boss takes no hits, so damage cannot change the form here. The index is set before
    // the signal so that a listener reading phase_index finds the new form.
    boss->phase_changed.emit(1);
    EXPECT_FALSE(boss->vanished);
    // The hazards stop counting as live within the signal's own call, without a step; their nodes
    // are gone from the tree after the next one.
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 0u);
    EXPECT_EQ(live_in_group(BorronBoss::WAVES_GROUP), 0u);
    step();
    EXPECT_TRUE(tree.nodes_in_group(BorronBoss::FX_GROUP).empty());
}

TEST_F(GaleriaBorron, ItsDeathFreesEveryHazardOnTheField) {
    BorronBoss* boss = add_borron();
    fight(*boss);
    spread_hazards(*world);
    step();
    ASSERT_EQ(live_in_group(BorronBoss::FX_GROUP), 5u);
    boss->take_hit(pigment_hit(boss->health, "base"));
    EXPECT_EQ(boss->mode, Mode::DEFEATED);
    EXPECT_EQ(live_in_group(BorronBoss::FX_GROUP), 0u);
    step();
    EXPECT_TRUE(tree.nodes_in_group(BorronBoss::FX_GROUP).empty());
}

TEST_F(GaleriaBorron, TheFormVoicesPlayAtEachChange) {
    struct VoiceServices : EventServices {
        using EventServices::EventServices;
        std::vector<std::string> voices;
        void voice(const std::string& id) override { voices.push_back(id); }
    };
    auto voiced = std::make_shared<VoiceServices>(events);
    // The boss gets its services when it is built, so the swap has to come before add_borron();
    // `voiced` keeps the typed pointer through which the list is read.
    services = voiced;
    BorronBoss* boss = add_borron();
    drop_to(*boss, 31);
    drop_to(*boss, 15);
    EXPECT_EQ(voiced->voices, (std::vector<std::string>{"borron_fase2", "borron_fase3"}));
}

TEST_F(GaleriaBorron, ThePackagedRecordIsDifusos) {
    // Built by hand instead of through add_borron(), with no record given, so that the boss has to
    // load the packaged one itself.
    auto made = std::make_unique<BorronBoss>();
    made->services = services;
    made->feedback = feedback;
    BorronBoss* boss = world->add_child(std::move(made));
    step();
    ASSERT_TRUE(boss->bd);
    EXPECT_NE(boss->bd->source.find("borron_data.json"), std::string::npos);
    EXPECT_EQ(boss->bd->display_name, "Difuso");
    EXPECT_EQ(boss->boss_id(), "borron");
    EXPECT_EQ(boss->reward_pigment(), "");
    EXPECT_EQ(boss->bd->max_health, 48);
    EXPECT_EQ(boss->bd->contact_damage, 2);
    EXPECT_EQ(boss->bd->size, (Vec2{44.0f, 92.0f}));
    EXPECT_FLOAT_EQ(boss->bd->phase_change_time, 1.2f);
    EXPECT_FLOAT_EQ(boss->bd->recover_time, 0.8f);
    EXPECT_FLOAT_EQ(boss->bd->weakness_stun, 0.8f);
    EXPECT_FLOAT_EQ(boss->bd->weakness_stun_cooldown, 4.0f);
    ASSERT_EQ(boss->phases.size(), 3u);
    EXPECT_FLOAT_EQ(boss->phases[1].hp_fraction, 0.66f);
    EXPECT_EQ(boss->phases[2].patterns, (std::vector<std::string>{"anillos_pulso", "chispa_expuesta"}));
}

TEST_F(GaleriaBorron, AMissingOrWrongTypedRecordFightsWithThePackagedPhasesAfterOneLine) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing", data_path("no_existe_borron.json")},
        {"of another type", data_path("borron_de_otro_tipo.json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        LogSink old = set_log_sink([&](LogLevel, const std::string& l) { lines.push_back(l); });
        std::shared_ptr<const BorronData> d = load_boss_record<BorronData>(c.path);
        // The sink writes into a local vector, so the old one is put back before the first ASSERT:
        // an early return would otherwise leave the log writing to a vector that no longer exists.
        set_log_sink(old);
        ASSERT_EQ(lines.size(), 1u);
        const std::string file = c.path.substr(c.path.rfind('/') + 1);
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
        EXPECT_TRUE(d->unread);
        EXPECT_TRUE(d->phases.empty());

        BorronBoss* boss = add_borron(320.0f, d);
        // The record given has no phases, so the three the boss ends up with, and the pattern it
        // is running, must come from its own fallback.
        fight(*boss, true);
        ASSERT_TRUE(boss->pattern);
        EXPECT_EQ(boss->phases.size(), 3u);
        boss->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
