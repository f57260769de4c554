// The gallery as a level over the packaged data: the hall of doors in its last room, the arenas it
// opens for rematches and for Difuso, what winning and dying in them do, and the arenas it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/command_line.h"
#include "engine/core/hash.h"
#include "engine/io/paths.h"
#include "game/bosses/arena_boss.h"
#include "game/bosses/boss_door.h"
#include "game/bosses/boss_encounter.h"
#include "game/cinematics/skip_hold.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/core/input_script.h"
#include "game/core/level_switches.h"
#include "game/core/scripted_input.h"
#include "game/cuadros/galeria/boss/borron_boss.h"
#include "game/cuadros/galeria/boss/rematch_echo_boss.h"
#include "game/cuadros/galeria/ending/borron_cinematic.h"
#include "game/cuadros/galeria/galeria_level.h"
#include "game/cuadros/galeria/hub/revancha_hub.h"
#include "game/cuadros/galeria/mechanics/plank_bed.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_room.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/levels/room_text.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/extra_arenas.h"
#include "game/ui/banner.h"
#include "game/ui/boss_bar.h"
#include "game/ui/world_labels.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

// The hall of doors: the last of the gallery's seven rooms.
constexpr int HUB = 6;

// Runs the gallery level with the packaged data and asks it for arenas as the hall of doors would.
// A test builds the level through gallery, opens a rematch or the final fight, and ends it by
// felling the boss or the hero; the level then closes the arena and brings the hall back. While an
// arena is open the room sequence is suspended and the hall is gone, so tests fetch the hall again
// after each fight. Saved progress is read from the shared game state, the refusals from the
// return values and the log.
class GaleriaLevelTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }
    // Makes the gallery the current scene and runs one frame, so the room is loaded when the test
    // gets the pointer. The options are set before the scene change because the level reads them
    // as it starts. The scripted input passes into the level's ownership, so a caller that needs
    // it later must keep its own pointer.
    GaleriaLevel* gallery(int room = HUB, bool intros = false, std::unique_ptr<ScriptedInput> input = nullptr) {
        auto level = std::make_unique<GaleriaLevel>();
        level->scripted_input = std::move(input);
        // The level is given a plain pointer to the switches, so the fixture keeps them alive.
        cmd = std::make_unique<LevelSwitches>(LevelSwitches::from(CommandLine(std::vector<std::string>{"--oil=off"})));
        level->switches = cmd.get();
        level->start_room = room;
        level->boss_intros = intros;
        level->auto_reload = false;
        GaleriaLevel* raw = level.get();
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        return raw;
    }
    // The arena's boss falls; the encounter clears at its next step.
    void win(GaleriaLevel& level) {
        ASSERT_NE(level.arena_boss.get(), nullptr);
        // The boss is felled directly, without hits, so these tests depend on what follows a
        // victory and not on how a fight goes.
        level.arena_boss.get()->die();
        frames(3);
    }

    std::unique_ptr<LevelSwitches> cmd;
};

TEST_F(GaleriaLevelTest, TheLastRoomHoldsTheHallAndARematchOpensItsArenaAlone) {
    GaleriaLevel* level = gallery();
    ASSERT_NE(level->runner, nullptr);
    ASSERT_EQ(level->runner->room_count(), HUB + 1);
    RevanchaHub* hub = level->current_hub.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->rematch_doors.size(), 8u);
    EXPECT_FALSE(hub->borron_door.empty());

    BossBase* boss = level->enter_rematch("musa_rota");
    ASSERT_NE(boss, nullptr);
    LevelRoom* arena = level->active_arena_room.get();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->name(), "ArenaRevancha_musa_rota");
    EXPECT_EQ(arena->position(), Vec2{});
    // The room sequence is out of the level: nothing of it collides at the arena's origin.
    EXPECT_TRUE(level->runner->suspended());
    // Suspending unloads the rooms as well as hiding them; the arena sits at the origin, where a
    // loaded room could overlap it.
    EXPECT_TRUE(level->runner->loaded_indices().empty());
    EXPECT_FALSE(level->runner->is_visible());

    auto* fighter = dynamic_cast<ArenaBoss*>(boss);
    ASSERT_NE(fighter, nullptr);
    // The limits are 640 px apart and start at the door's right edge: its rectangle below begins
    // at x 16 and is 16 px wide.
    EXPECT_FLOAT_EQ(fighter->arena_left, 32.0f);
    EXPECT_FLOAT_EQ(fighter->arena_right, 672.0f);
    EXPECT_FLOAT_EQ(fighter->floor_top, 288.0f);
    EXPECT_FLOAT_EQ(fighter->ceiling_y, 32.0f);
    // The seed comes from the room's name, so a rematch draws the same pattern order on every run
    // while arenas with other names get other seeds.
    EXPECT_EQ(boss->pattern_rng.seed(), static_cast<uint64_t>(hash32("ArenaRevancha_musa_rota") + 99u));
    auto* door = dynamic_cast<BossDoor*>(arena->door.get());
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->closed);
    // Three cells of 16 px: 240 + 48 = 288, exactly the floor, so nothing passes under the closed
    // door.
    EXPECT_EQ(door->rect_px, (Rect2{16.0f, 240.0f, 16.0f, 48.0f}));
    // The hero starts 44 px right of the door and 20 px above the floor, already past the trigger
    // at x 44. That is why the encounter is active without a step being walked.
    EXPECT_EQ(level->player->position(), (Vec2{76.0f, 268.0f}));
    EXPECT_EQ(level->player->checkpoint, (Vec2{76.0f, 268.0f}));
    auto* enc = level->arena_encounter.get();
    ASSERT_NE(enc, nullptr);
    EXPECT_TRUE(enc->is_active());
    EXPECT_FLOAT_EQ(enc->trigger_x, 44.0f);
    // The camera keeps to the 640 px right of the door, centred on the arena at first.
    EXPECT_EQ(level->camera->limits(), (Rect2{32.0f, 0.0f, 640.0f, arena->height_px()}));
    // 32 + 640 / 2 = 352, the middle of the fighting area and not of the whole room.
    EXPECT_EQ(level->camera->position(), (Vec2{352.0f, arena->height_px() / 2.0f}));
    // A second request while the arena is open changes nothing.
    EXPECT_EQ(level->enter_rematch("coloso_fresco"), nullptr);
    EXPECT_EQ(level->active_rematch_id, "musa_rota");
}

TEST_F(GaleriaLevelTest, TheHallsWordsGoOverThePaintedFilterAtTheirDoorsAndLeaveWithIt) {
    GaleriaLevel* level = gallery();
    RevanchaHub* hub = level->current_hub.get();
    ASSERT_NE(hub, nullptr);
    WorldLabels* labels = WorldLabels::of(level);
    ASSERT_NE(labels, nullptr);
    frames(2);
    // The final door's count stands over it, where the door drew it before.
    const std::vector<WorldLabels::Label> shown = labels->labels();
    ASSERT_FALSE(shown.empty());
    // The final door's label is expected last in the list, so the checks read the back.
    EXPECT_EQ(shown.back().text, hub->borron_label());
    const Rect2& door = hub->borron_door.rect;
    EXPECT_FLOAT_EQ(shown.back().centre_x, hub->global_position().x + door.center().x);
    EXPECT_FLOAT_EQ(shown.back().baseline_y, hub->global_position().y + door.top() - 16.0f);
    // An arena takes the hall out of the level, and its words with it.
    ASSERT_NE(level->enter_rematch("musa_rota"), nullptr);
    frames(2);
    // The list may be empty or hold other words here; what matters is that the door's text is no
    // longer in it.
    for (const WorldLabels::Label& l : labels->labels()) EXPECT_NE(l.text, shown.back().text);
}

TEST_F(GaleriaLevelTest, AWonRematchHealsAndCountsTheSavedListOnce) {
    GaleriaLevel* level = gallery();
    // The banner counts the saved list, the hall's label only the doors it shows.
    state->rematches_cleared = {"fuera_del_salon"};
    // The same rematch is won twice. The saved list starts with one id that has no door, so the
    // first win makes it two, and the second must leave it at two: the banner reads 2 / 8 and the
    // hall 1 / 8 both times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(level->enter_rematch("musa_rota"), nullptr);
        // Lowered so that the healing after the win can be seen.
        level->player->health = 1;
        win(*level);
        EXPECT_FALSE(level->arena_open());
        EXPECT_FALSE(level->runner->suspended());
        EXPECT_EQ(level->runner->current, HUB);
        EXPECT_EQ(level->player->health, level->player->max_health());
        EXPECT_TRUE(state->is_rematch_cleared("musa_rota"));
        EXPECT_EQ(level->banner->text, "Revancha superada: La Musa Rota (2 / 8)");
        // The hall is built anew after each arena, so a pointer kept from before the fight would
        // be stale.
        ASSERT_NE(level->current_hub.get(), nullptr);
        EXPECT_EQ(level->current_hub.get()->borron_label(), "Difuso (1 / 8)");
        EXPECT_FALSE(state->is_defeated("borron"));
        ASSERT_NE(level->current_hub.get(), nullptr);
    }
    // The rebuilt hall answers the level again.
    EXPECT_TRUE(level->current_hub.get()->trigger_rematch("coloso_fresco"));
    EXPECT_TRUE(level->arena_open());
}

TEST_F(GaleriaLevelTest, ADeathInAnArenaReturnsToTheHallWithTheArenaAndItsHazardsGone) {
    for (bool final_fight : {false, true}) {
        SCOPED_TRACE(final_fight);
        GaleriaLevel* level = gallery();
        level->debug_unlock_borron = true;
        if (final_fight)
            level->enter_borron();
        else
            level->enter_rematch("carboncillo");
        ASSERT_TRUE(level->arena_open());
        // Lets the fight run for a while, so the death has something under way to clear.
        frames(30);
        level->player->iframes = 0.0f;
        // The invulnerability left by one blow would make the next one miss, so it is cleared each
        // time. The loop ends when health reaches zero, or after twenty tries.
        for (int i = 0; i < 20 && level->player->health > 0; ++i) {
            level->player->iframes = 0.0f;
            level->player->take_damage(99, 0.0f);
        }
        frames(3);
        EXPECT_FALSE(level->arena_open());
        EXPECT_FALSE(level->in_borron_fight);
        EXPECT_TRUE(level->active_rematch_id.empty());
        EXPECT_EQ(level->runner->current, HUB);
        // A few frames have run since the return, so the hero may have moved slightly from the
        // entry; 8 px allows for it.
        EXPECT_LT((level->player->position() - level->runner->current_room()->entry_pos).length(), 8.0f);
        EXPECT_EQ(level->player->health, level->player->max_health());
        EXPECT_EQ(tree.nodes_in_group("galeria_hazards").size(), 0u);
        EXPECT_EQ(tree.nodes_in_group("borron_fx").size(), 0u);
        EXPECT_FALSE(state->is_rematch_cleared("carboncillo"));
    }
}

TEST_F(GaleriaLevelTest, DifusoOpensAtOnceWithoutIntroductionsAndItsFallSavesTheEnd) {
    GaleriaLevel* level = gallery();
    int started = 0, completed = 0;
    level->borron_started.connect([&](BossBase*) { ++started; });
    // The checks sit inside the handler because the order matters: the victory must already be
    // saved when the signal goes out, since listeners may move on to the ending at once.
    level->final_completed.connect([&] {
        ++completed;
        EXPECT_TRUE(state->is_defeated("borron"));
        EXPECT_TRUE(state->game_completed);
    });
    level->enter_borron();
    ASSERT_TRUE(level->arena_open());
    EXPECT_EQ(level->active_arena_room.get()->name(), "ArenaBorron");
    EXPECT_NE(dynamic_cast<BorronBoss*>(level->arena_boss.get()), nullptr);
    // Asking again while the arena is open must not restart the fight, so the signal has still
    // been sent once.
    level->enter_borron();
    EXPECT_EQ(started, 1);
    win(*level);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(level->arena_open());
    EXPECT_FALSE(level->boss_bar->is_visible());
}

TEST_F(GaleriaLevelTest, DifusosPlanksAreDrawnOverHimOnADarkBedOnlyWhereHeIs) {
    // Difuso is as pale as the planks' ink and starts over the arena's third run of planks: those
    // are drawn over him, on a dark bed, while the planks far from him keep the gallery's dark alone.
    GaleriaLevel* level = gallery();
    level->enter_borron();
    ASSERT_TRUE(level->arena_open());
    frames(2);
    LevelRoom* arena = level->active_arena_room.get();
    auto* boss = dynamic_cast<CanvasItem*>(level->arena_boss.get());
    ASSERT_NE(boss, nullptr);
    // Looks up a plank, checks that it is drawn above the boss, and returns its bed, or null if
    // the plank or the bed is missing. It uses EXPECT because an ASSERT can't leave a lambda that
    // returns a value; the callers assert the result.
    auto bed_of = [&](const char* plank) -> PlankBed* {
        Node* n = arena->find_child(plank, false);
        EXPECT_NE(n, nullptr) << plank;
        if (auto* item = dynamic_cast<CanvasItem*>(n)) EXPECT_GT(item->effective_z(), boss->effective_z()) << plank;
        return n ? dynamic_cast<PlankBed*>(n->find_child("PlankBed", false)) : nullptr;
    };
    for (const char* under : {"Andamio_30_15", "Andamio_31_15", "Andamio_32_15"}) {
        PlankBed* bed = bed_of(under);
        ASSERT_NE(bed, nullptr) << under;
        EXPECT_TRUE(bed->shown()) << under;
    }
    // These planks have a bed too, only not shown. Asserting that it exists keeps a missing bed
    // from passing as a hidden one.
    for (const char* away : {"Andamio_8_15", "Andamio_9_15", "Andamio_10_15"}) {
        PlankBed* bed = bed_of(away);
        ASSERT_NE(bed, nullptr) << away;
        EXPECT_FALSE(bed->shown()) << away;
    }
}

TEST_F(GaleriaLevelTest, WithIntroductionsASkippedCinematicStillOpensTheFight) {
    GaleriaLevel* level = gallery(HUB, true);
    ASSERT_NE(level->borron_cinematic, nullptr);
    level->enter_borron();
    EXPECT_TRUE(level->borron_cinematic->playing);
    // The arena stays closed while the cinematic plays, and the skip below opens it within the
    // same call, with no frame needed.
    EXPECT_FALSE(level->arena_open());
    EXPECT_TRUE(tree.is_paused());
    // A second request while the cinematic plays is ignored.
    level->enter_borron();
    level->borron_cinematic->skip->feed(true, 1.0);
    EXPECT_TRUE(level->arena_open());
    EXPECT_EQ(level->active_arena_room.get()->name(), "ArenaBorron");
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(GaleriaLevelTest, RefusalsChangeNothing) {
    GaleriaLevel* level = gallery();
    // An unknown id must be turned down before the rooms are suspended, or the hero would be left
    // with neither hall nor arena.
    EXPECT_EQ(level->enter_rematch("no_existe"), nullptr);
    EXPECT_FALSE(level->arena_open());
    EXPECT_FALSE(level->runner->suspended());

    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvo-arenas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    struct Case {
        const char* what;
        std::string path;
        bool opens;
    };
    // The files are written while this table is built, so they exist before the loop reads them.
    // The third room has a boss marker but no door and is refused; the fourth differs by its 'B'
    // and opens.
    const Case cases[] = {
        {"falta", (dir / "nada.txt").string(), false},
        {"vacía", write("vacia.txt", ""), false},
        {"sin puerta", write("sin_b.txt", "#####\n#..J#\n#####\n"), false},
        {"buena", write("buena.txt", "#####\nB..J#\n#####\n"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted per case, so that a refusal logs exactly one line and a good room none.
        const size_t before = log_lines.size();
        EXPECT_EQ(!GaleriaLevel::read_arena(c.path).empty(), c.opens);
        EXPECT_EQ(log_lines.size() - before, c.opens ? 0u : 1u);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(GaleriaLevelTest, EveryPaintingsBossIsBeatenInTheRematchArena) {
    GaleriaLevel* level = gallery();
    const auto defs = data->cuadros().selector_defs();
    ASSERT_GE(defs.size(), 8u);
    for (const auto& def : defs) {
        SCOPED_TRACE(def->id);
        BossBase* boss = level->enter_rematch(def->id);
        ASSERT_NE(boss, nullptr);
        // A painting with a boss of its own is fought with it, one without with the echo.
        EXPECT_EQ(dynamic_cast<RematchEchoBoss*>(boss) != nullptr, !def->has_boss());
        frames(2);
        // Each win closes the arena, which the next rematch needs, since a request made while one
        // is open is refused.
        win(*level);
        EXPECT_FALSE(level->arena_open());
        EXPECT_TRUE(state->is_rematch_cleared(def->id));
    }
    EXPECT_TRUE(state->all_rematches_cleared());
    // Once the last painting is won, the hall opens the final door by the saved list alone; no
    // debug unlock is set here.
    EXPECT_TRUE(level->current_hub.get()->is_borron_unlocked());
}

TEST_F(GaleriaLevelTest, TheToolsOpenEveryRematchArenaThenDifusos) {
    // The readability check reads each boss's warnings where the hall opens its rematch: every
    // painting's arena must open by its number, each room named apart though they share one file.
    const auto* open = data->classes().hook<extra_arenas::Hook>(GaleriaLevel::CLASS_ID, extra_arenas::HOOK);
    ASSERT_NE(open, nullptr);
    GaleriaLevel* level = gallery();
    const auto defs = data->cuadros().selector_defs();
    const int rematches = static_cast<int>(defs.size());
    // Valid numbers run from 0 to the count of rematches, the last being Difuso's. With eight
    // paintings, 0 to 7 are rematches, 8 is Difuso and 9 is refused.
    EXPECT_EQ((*open)(*level, rematches + 1), nullptr);
    EXPECT_EQ((*open)(*level, -1), nullptr);
    EXPECT_FALSE(level->arena_open());
    for (int i = 0; i <= rematches; ++i) {
        SCOPED_TRACE(i);
        LevelRoom* room = (*open)(*level, i);
        ASSERT_NE(room, nullptr);
        if (i < rematches) {
            EXPECT_EQ(room->name(), "ArenaRevancha_" + defs[static_cast<size_t>(i)]->id);
            EXPECT_EQ(level->active_rematch_id, defs[static_cast<size_t>(i)]->id);
        } else {
            EXPECT_EQ(room->name(), "ArenaBorron");
            EXPECT_TRUE(level->in_borron_fight);
        }
        // One arena at a time: none opens over another.
        EXPECT_EQ((*open)(*level, 0), nullptr);
        // Winning frees the level for the next number. Difuso's arena is left open because the
        // loop ends with it.
        if (i < rematches) win(*level);
    }
}

TEST_F(GaleriaLevelTest, TheFightFindersKeptFightsAreWonInTheGalleryItself) {
    // The fight finder opens these arenas with GaleriaLevel::open_fight, outside any level; what it
    // found must also win here, where the hall opens them, the hero holding the eight pigments.
    const std::string scripts = std::string(KELVO_SOURCE_ROOT) + "/tests/game/levels/fight/scripts/";
    for (const std::string fight : {"revancha_acuarela", "difuso"}) {
        SCOPED_TRACE(fight);
        const std::optional<InputScript> script = InputScript::load(scripts + fight + ".txt");
        ASSERT_TRUE(script);
        auto made = std::make_unique<ScriptedInput>();
        // Kept because the level takes ownership of the input, while the loop below still has to
        // feed it.
        ScriptedInput* input = made.get();
        GaleriaLevel* level = gallery(HUB, false, std::move(made));
        for (const auto& def : data->cuadros().selector_defs()) level->player->grant_pigment(def->pigment_id);
        if (fight == GaleriaLevel::FINAL_FIGHT_ID)
            level->enter_borron();
        else
            ASSERT_NE(level->enter_rematch(fight.substr(std::string_view(GaleriaLevel::REMATCH_FIGHT_PREFIX).size())), nullptr);
        ASSERT_TRUE(level->arena_open());
        // The boss may be freed as soon as it falls, so the loop checks this reference before it
        // reads the mode.
        WeakRef<BossBase> boss(level->arena_boss.get());
        int deaths = 0;
        level->player->died.connect([&] { ++deaths; });
        // -1 means that the boss has not fallen. It also fails the final check if the script runs
        // out first.
        int life_at_fall = -1;
        for (int f = 0; f < script->frame_count() && life_at_fall < 0 && deaths == 0; ++f) {
            // The script's keys are set and the input frame begun before the level steps, so that
            // each step sees the keys meant for it.
            script->apply(f, *input);
            input->begin_frame();
            frame();
            // A boss already freed counts as fallen just like one in its defeated mode, and the
            // hero's health is noted on that very frame.
            if (!boss.get() || boss.get()->mode == BossBase::Mode::DEFEATED) life_at_fall = level->player->health;
        }
        EXPECT_EQ(deaths, 0);
        EXPECT_GE(life_at_fall, 3);
    }
}

TEST_F(GaleriaLevelTest, TheGalleryRecordRoomsAndArenasAreWhatItsLevelExpects) {
    const auto def = data->cuadros().get_def("galeria");
    ASSERT_NE(def, nullptr);
    EXPECT_LE(def->selector_order, 0);
    EXPECT_TRUE(def->boss_marker.empty());
    for (const auto& d : data->cuadros().selector_defs()) EXPECT_NE(d->id, "galeria");
    ASSERT_EQ(def->rooms.size(), static_cast<size_t>(HUB + 1));
    // The record's markers are text, so each is decoded to one character before the validator
    // compares it with the room's cells.
    std::vector<char32_t> declared;
    for (const std::string& m : def->declared_markers()) declared.push_back(room_text::decode(m).front());
    for (size_t i = 0; i < def->rooms.size(); ++i) {
        SCOPED_TRACE(def->rooms[i]);
        const RoomRows rows = LevelBuilder::read_rows(def->rooms[i], data->root());
        ASSERT_EQ(rows.size(), 23u);
        // The validator answers with its complaint; an empty text means that it found none.
        EXPECT_EQ(LevelBuilder::validate(rows, def->rooms[i], declared, &data->cuadros()), "");
        std::string all;
        for (const std::string& r : rows) all += r;
        const bool hub = i + 1 == def->rooms.size();
        EXPECT_NE(all.find('S'), std::string::npos);
        // Both sides are compared as booleans: an exit is required in the rooms before the hall
        // and forbidden in the hall, where the sequence ends.
        EXPECT_EQ(all.find('E') != std::string::npos, !hub);
        // The door and boss markers belong to the arena files, so none of the gallery's own rooms
        // may hold one.
        EXPECT_EQ(all.find_first_of("BJ"), std::string::npos);
        if (hub) {
            EXPECT_EQ(std::count(rows[17].begin(), rows[17].end(), 'R'), 8);
            EXPECT_EQ(rows[17][28], 'R');
            EXPECT_NE(rows[17].find('D'), std::string::npos);
            EXPECT_EQ(all.find_first_of("^fio"), std::string::npos);
        }
    }
    for (const char* path : {GaleriaLevel::REMATCH_ROOM_PATH, GaleriaLevel::BORRON_ROOM_PATH}) {
        SCOPED_TRACE(path);
        RoomRows rows = LevelBuilder::read_rows(path, data->root());
        ASSERT_EQ(rows.size(), 23u);
        // Rows 15 to 17 of column 1 are the door: y 240 to 288 at x 16, the rectangle that the
        // rematch test expects.
        for (int r = 15; r <= 17; ++r) EXPECT_EQ(rows[static_cast<size_t>(r)][1], 'B');
        EXPECT_NE(rows[17].find('J'), std::string::npos);
        // From the door's right edge to the last column's left edge: one 640-px screen.
        EXPECT_EQ((static_cast<float>(room_text::length(rows[17])) - 1.0f) * 16.0f - 32.0f, 640.0f);
    }
    // The markers the builder reads are no painting's enemies.
    for (const auto& d : data->cuadros().all_defs(true))
        for (const auto& [marker, entry] : d->enemy_set)
            EXPECT_EQ(std::string("tn@ioRD").find(marker), std::string::npos) << d->id;
}

TEST_F(GaleriaLevelTest, TheBossCellIsTheFirstJOfTheLastRowHoldingOne) {
    struct Case {
        RoomRows rows;
        Vec2 cell;
    };
    // Cells become pixel centres, column * 16 + 8 and row * 16 + 8. In the first case the last row
    // with a 'J' is row 2 and its first is at column 2, giving 40, 40; in the second, column 3 of
    // row 1 gives 56, 24. With no 'J' at all a fixed position is returned.
    const Case cases[] = {
        {{"#J..J", "#....", "#.J.J"}, Vec2{40.0f, 40.0f}},
        {{"#....", "#..J.", "#...."}, Vec2{56.0f, 24.0f}},
        {{"#....", "#...."}, Vec2{1000.0f, 280.0f}},
    };
    for (const Case& c : cases) {
        // A copy, because the call edits the rows: it blanks the markers in all of them, not just
        // the one it used.
        RoomRows rows = c.rows;
        EXPECT_EQ(GaleriaLevel::take_boss_cell(rows), c.cell);
        for (const std::string& r : rows) EXPECT_EQ(r.find('J'), std::string::npos);
    }
}

// A painting whose boss cannot be made still has a rematch to win: the echo stands in.
TEST_F(GaleriaLevelTest, ABossThatCannotBeMadeIsFoughtAsTheEcho) {
    // The record is copied so that the packaged one stays whole; the copy then loses its scene and
    // names a script that doesn't exist.
    CuadroDef broken = *data->cuadros().get_def("musa_rota");
    broken.boss_scene.clear();
    broken.boss_script_path = "game/cuadros/no_existe/jefe";
    const size_t before = log_lines.size();
    std::unique_ptr<BossBase> boss = GaleriaLevel::rematch_boss(broken, *data);
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(dynamic_cast<RematchEchoBoss*>(boss.get()), nullptr);
    size_t echo_lines = 0;
    // Only lines logged since the call are searched, and exactly one must mention the echo, so the
    // replacement is reported and not repeated.
    for (size_t i = before; i < log_lines.size(); ++i) echo_lines += log_lines[i].find("eco") != std::string::npos ? 1 : 0;
    EXPECT_EQ(echo_lines, 1u);
}

}  // namespace
}  // namespace kelvo
