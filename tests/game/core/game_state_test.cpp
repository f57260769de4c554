/*
 * Checks how saved progress is read, repaired, changed and written, and how command-line switches
 * become start-up options that can reach that progress. The usual pattern puts text in save.cfg or
 * changes a GameState, then builds a second GameState on the same user folder, so what it loads
 * must have come through the disk. The changed signal and the captured log_lines serve as
 * witnesses for when something was announced or reported. Options are parsed first on their own,
 * then handed to add_game_services to see one of them arrive in the service.
 */
#include "game/core/game_state.h"

#include <limits>

#include "engine/app/class_registry.h"
#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/start_up.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

using GameStateTest = UserDirTest;
using Ids = std::vector<std::string>;

// Every case gets a new GameState over a rewritten save.cfg, so no list or flag leaks from one row
// into the next. The last row loads 1e30, which an int cannot hold, and expects the largest int
// instead of a wrapped value.
TEST_F(GameStateTest, LoadRepairsListsAndFlags) {
    struct Case {
        const char* name;
        // Goes straight after the [progress] header, so a row holds bare key lines.
        const char* body;
        std::function<void(const GameState&)> check;
    };
    const Case cases[] = {
        {"visit order follows defeats", "visit_order=[\"acuarela\", \"carboncillo\"]\ndefeated=[\"carboncillo\", \"fauvo\"]\n",
         [](const GameState& g) {
             // Loading keeps the visited ids that are also defeated and then adds the missing
             // defeats: acuarela has no defeat and drops out, carboncillo stays, and fauvo is
             // appended.
             EXPECT_EQ(g.visit_order, (Ids{"carboncillo", "fauvo"}));
         }},
        {"veladura flag adds the piece", "capa_veladura=true\n",
         [](const GameState& g) { EXPECT_EQ(g.capa_pieces, Ids{"veladura_piernas"}); }},
        {"piece sets the flag", "capa_veladura=false\ncapa_pieces=[\"veladura_piernas\"]\n",
         [](const GameState& g) { EXPECT_TRUE(g.capa_veladura); }},
        {"five equipped keep three", "barnices_equipped=[\"a\", \"b\", \"c\", \"d\", \"e\"]\n",
         [](const GameState& g) {
             // The cut keeps the front of the list, so the earliest equipped survive in their
             // saved order.
             EXPECT_EQ(g.barnices_equipped, (Ids{"a", "b", "c"}));
         }},
        {"empties and repeats dropped", "pigments=[\"\", \"fauvo\", \"fauvo\"]\n",
         [](const GameState& g) { EXPECT_EQ(g.pigments, Ids{"fauvo"}); }},
        {"a single text is no list", "pigments=\"fauvo\"\n", [](const GameState& g) { EXPECT_TRUE(g.pigments.empty()); }},
        {"types converted", "intro_cleared=true\nintro_time=12.5\nintro_deaths=3\n",
         [](const GameState& g) {
             EXPECT_TRUE(g.intro_cleared);
             EXPECT_DOUBLE_EQ(g.intro_time, 12.5);
             EXPECT_EQ(g.intro_deaths, 3);
         }},
        {"a huge count stays a huge count", "intro_deaths=1e30\n",
         [](const GameState& g) { EXPECT_EQ(g.intro_deaths, std::numeric_limits<int>::max()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(files::write_atomic(file("save.cfg"), std::string("[progress]\n") + c.body));
        GameState g(user_root());
        int signals = 0;
        // Connected before the load, so a repair that announced itself would be counted. Loading
        // five equipped items trims the list but must stay silent.
        g.changed.connect([&] { ++signals; });
        ASSERT_EQ(g.load_state(), ConfigFile::Error::Ok);
        c.check(g);
        EXPECT_EQ(signals, 0);
    }
}

// Follows one state through refused, new and repeated changes, counting signals on the way and
// reading the file back at the end.
TEST_F(GameStateTest, OperationsSignalAndSaveInOrder) {
    GameState g(user_root());
    std::vector<std::string> seen;
    // Notes whether the file exists at the moment of the signal, which is what makes the order of
    // signal and save visible.
    g.changed.connect([&] { seen.push_back(files::exists(g.path) ? "existe" : "nuevo"); });
    EXPECT_EQ(g.grant_pigment("base"), ConfigFile::Error::Ok);  // no signal, no write
    EXPECT_EQ(g.grant_pigment(""), ConfigFile::Error::Ok);
    EXPECT_FALSE(g.has_save());
    EXPECT_TRUE(g.has_pigment("base"));
    g.mark_defeated("acuarela");  // the signal comes before the save
    EXPECT_EQ(seen, Ids{"nuevo"});
    EXPECT_TRUE(g.has_save());
    g.mark_defeated("acuarela");
    EXPECT_EQ(g.visit_order, Ids{"acuarela"});
    g.mark_rematch_cleared("");
    EXPECT_TRUE(g.rematches_cleared.empty());
    // One signal came from the first defeat; the repeated defeat and the empty rematch id bring
    // the total to three, though neither list gained an entry.
    EXPECT_EQ(seen.size(), 3u);
    g.lose_boceto("boceto_taller_sala_02");
    EXPECT_EQ(seen.size(), 4u);
    GameState back(user_root());
    back.load_state();
    EXPECT_EQ(back.defeated, Ids{"acuarela"});
    EXPECT_FALSE(back.is_boceto_lost("boceto_taller_sala_02"));  // run-only
}

// grant_barniz returns the slot the item sits in, from 0 to 2, or -1 when it has none. Owning and
// equipping are separate: with a, b and c equipped, d still joins the owned list while getting -1.
TEST_F(GameStateTest, VarnishSlots) {
    GameState g(user_root());
    int signals = 0;
    g.changed.connect([&] { ++signals; });
    EXPECT_EQ(g.grant_barniz(""), -1);  // refused like every other empty id: no signal, no write
    EXPECT_EQ(signals, 0);
    EXPECT_FALSE(g.has_save());
    EXPECT_TRUE(g.barnices.empty());
    EXPECT_EQ(g.grant_barniz("a"), 0);
    EXPECT_EQ(g.grant_barniz("b"), 1);
    EXPECT_EQ(g.grant_barniz("c"), 2);
    EXPECT_EQ(g.grant_barniz("b"), 1);  // already equipped: its slot
    EXPECT_EQ(g.grant_barniz("d"), -1);
    EXPECT_EQ(g.barnices, (Ids{"a", "b", "c", "d"}));
    EXPECT_FALSE(g.toggle_barniz("d"));  // all slots taken
    EXPECT_FALSE(g.toggle_barniz("z"));  // not owned
    // Toggling an equipped item takes it off and also returns true, so the result tells that the
    // toggle took effect, not that the item is now worn. Removing a leaves b and c, and d then
    // goes in at the end.
    EXPECT_TRUE(g.toggle_barniz("a"));
    EXPECT_TRUE(g.toggle_barniz("d"));
    EXPECT_EQ(g.barnices_equipped, (Ids{"b", "c", "d"}));
    GameState back(user_root());
    back.load_state();
    EXPECT_EQ(back.barnices_equipped, (Ids{"b", "c", "d"}));
}

TEST_F(GameStateTest, ASaveFromBeforeTheCapaKeyRenameKeepsItsProgress) {
    // A save.cfg as the game wrote it with the old "capas_pieces" key.
    const auto old = files::read_bytes(std::string(KELVO_SOURCE_ROOT) + "/tests/game/core/data/save_before_capa_rename.cfg");
    // Stops here if the sample cannot be read, since the next line dereferences the optional.
    ASSERT_TRUE(old);
    ASSERT_TRUE(files::write_atomic(file("save.cfg"), *old));
    GameState g(user_root());
    ASSERT_EQ(g.load_state(), ConfigFile::Error::Ok);
    EXPECT_TRUE(g.intro_cleared);
    EXPECT_DOUBLE_EQ(g.intro_time, 312.75);
    EXPECT_EQ(g.intro_deaths, 4);
    EXPECT_EQ(g.defeated, (Ids{"acuarela", "carboncillo"}));
    // The same two ids as in defeated but in the other order: a visit order that already matches
    // the defeats is left as saved, not rebuilt from them.
    EXPECT_EQ(g.visit_order, (Ids{"carboncillo", "acuarela"}));
    EXPECT_EQ(g.pigments, (Ids{"trazo_carbon", "lavado"}));
    EXPECT_TRUE(g.capa_veladura);
    EXPECT_EQ(g.capa_pieces, (Ids{"veladura_piernas", "veladura_cuerpo", "impasto_cabeza"}));
    EXPECT_EQ(g.barnices, (Ids{"iman_gotas", "marea_serena", "grafito_firme"}));
    EXPECT_EQ(g.barnices_equipped, (Ids{"iman_gotas", "grafito_firme"}));

    // The next save writes the new key only, and reads back the same.
    ASSERT_EQ(g.grant_capa_piece("impasto_brazos"), ConfigFile::Error::Ok);
    const std::string text = *files::read_text(file("save.cfg"));
    // The two searches cannot be confused: the s in capas_pieces keeps the old key from containing
    // "capa_pieces=".
    EXPECT_NE(text.find("capa_pieces="), std::string::npos);
    EXPECT_EQ(text.find("capas_pieces"), std::string::npos);
    GameState back(user_root());
    ASSERT_EQ(back.load_state(), ConfigFile::Error::Ok);
    // The granted piece lands after the three that came from the old key, so the migrated list was
    // carried over into the new one.
    EXPECT_EQ(back.capa_pieces, (Ids{"veladura_piernas", "veladura_cuerpo", "impasto_cabeza", "impasto_brazos"}));
    EXPECT_EQ(back.defeated, g.defeated);

    // Both keys: the new one wins.
    ASSERT_TRUE(files::write_atomic(file("save.cfg"), "[progress]\ncapas_pieces=[\"viejo\"]\ncapa_pieces=[\"nuevo\"]\n"));
    GameState both(user_root());
    ASSERT_EQ(both.load_state(), ConfigFile::Error::Ok);
    EXPECT_EQ(both.capa_pieces, (Ids{"nuevo"}));
}

// Sets a debug flag, a seen intro and a cleared intro, then expects new_game to drop all three, in
// memory and, for the cleared intro, for a later reader too.
TEST_F(GameStateTest, NewGameAndRunOnlyFields) {
    GameState g(user_root());
    g.debug_unlock_galeria = true;
    g.mark_intro_seen("goma");
    g.mark_intro_cleared(61.5, 2);
    g.new_game();
    EXPECT_FALSE(g.intro_cleared);
    EXPECT_FALSE(g.debug_unlock_galeria);
    EXPECT_FALSE(g.has_seen_intro("goma"));
    GameState back(user_root());
    back.load_state();
    EXPECT_FALSE(back.intro_cleared);
}

TEST_F(GameStateTest, CorruptSaveLeftAsItWas) {
    // The section header and the list are both left open, and the control bytes at the end are why
    // the comparison below reads raw bytes.
    const std::string junk = "[progress\ndefeated=[\"acuarela\"\n\x01\x02";
    ASSERT_TRUE(files::write_atomic(file("save.cfg"), junk));
    SceneTree tree;
    // No load_state call is needed here: adding the service to the tree is enough for the save to
    // be tried and the failure logged once.
    GameState* g = tree.add_service(std::make_unique<GameState>(user_root()));
    EXPECT_TRUE(g->defeated.empty());
    EXPECT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(*files::read_bytes(file("save.cfg")), junk);
}

TEST_F(GameStateTest, EverySwitchIsReadOnceAndAnUnknownOneIsNamed) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> unknown;
    };
    // Names that the caller says belong to others, so read does not report them. The match is on
    // the whole name: "--sala=3" passes while "--salas" is reported.
    const std::vector<std::string> others = {"--sala", "--demo"};
    const Case cases[] = {
        {{"--vsync=off", "--oil=fast", "--oil-scale=0.5", "--no-hud", "--unlock-galeria"}, {}},
        {{"--sala=3", "--demo=climb", "--registry-dump=x.txt"}, {}},
        // A typo, a switch a tool of another program reads, and a loose word.
        {{"--nohud", "--galeria-demo", "suelto", "--oil-scales=2"}, {"--nohud", "--galeria-demo", "suelto", "--oil-scales=2"}},
        {{"--", "--salas"}, {"--salas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const StartOptions o = StartOptions::read(CommandLine(c.args), others);
        EXPECT_EQ(o.unknown, c.unknown);
        // Cleared for each row so the count covers this row's unknown arguments alone.
        log_lines.clear();
        o.log_unknown();
        ASSERT_EQ(log_lines.size(), c.unknown.size());
        // Lines come in argument order, and an unknown switch is quoted whole with its value, as
        // in "--oil-scales=2".
        for (size_t i = 0; i < c.unknown.size(); ++i)
            EXPECT_NE(log_lines[i].find("no conoce la opción «" + c.unknown[i] + "»"), std::string::npos) << log_lines[i];
    }
    // The level's switches are parsed here for every level to take.
    const StartOptions o =
        StartOptions::read(CommandLine({"--oil=off", "--oil-scale=0.5", "--oil=fast", "--no-hud", "--vsync=off", "--paso-fijo"}));
    // The later "--oil" wins over the earlier one, while the scales are kept as a list of unparsed
    // texts.
    EXPECT_EQ(o.level.oil_mode, "fast");
    EXPECT_EQ(o.level.oil_scales, std::vector<std::string>{"0.5"});
    EXPECT_TRUE(o.level.no_hud);
    EXPECT_TRUE(o.vsync_off);
    EXPECT_TRUE(o.fixed_step);
    EXPECT_TRUE(o.unknown.empty());
    // The window's size: a whole number of logical screens from 1 to 4; anything else opens it at
    // the default size, with a line that says so.
    const std::pair<const char*, int> sizes[] = {{"--ventana=1", 1}, {"--ventana=4", 4},  {"--ventana=0", 0},
                                                 {"--ventana=5", 0}, {"--ventana=2x", 0}, {"--ventana=", 0}};
    for (const auto& [arg, scale] : sizes) {
        log_lines.clear();
        const StartOptions w = StartOptions::read(CommandLine({arg}));
        EXPECT_EQ(w.window_scale, scale) << arg;
        // A bad value does not make the switch unknown; it is reported by its own log line and
        // leaves the scale at 0, which stands for the default size.
        EXPECT_TRUE(w.unknown.empty()) << arg;
        EXPECT_EQ(log_lines.size(), scale == 0 ? 1u : 0u) << arg;
    }
}

// Pins how a bare switch, an empty value and the "--" separator are read. A bare "--registry-dump"
// gives "-", and a value ends at a second equals sign, so "a=b" gives "a".
TEST_F(GameStateTest, StartUpSwitches) {
    struct Case {
        std::vector<std::string> args;
        bool unlock;
        std::string dump;
    };
    const Case cases[] = {
        {{}, false, ""},
        {{"--registry-dump="}, false, ""},  // an empty file name asks for nothing
        {{"--registry-dump"}, false, "-"},
        {{"--registry-dump=volcado.txt"}, false, "volcado.txt"},
        {{"--registry-dump=a=b"}, false, "a"},
        {{"--", "--unlock-galeria"}, true, ""},
        {{"--registry-dump=tarde.txt", "--", "--registry-dump=antes.txt"}, false, "antes.txt"},  // user arguments first
    };
    for (const Case& c : cases) {
        const StartOptions o = StartOptions::read(CommandLine(c.args));
        EXPECT_EQ(o.unlock_galeria, c.unlock) << c.args.size();
        // The first row has no arguments, and calling back() on an empty vector is undefined,
        // hence the test in the label.
        EXPECT_EQ(o.registry_dump, c.dump) << (c.args.empty() ? "" : c.args.back());
    }

    // The start-up hands the switch to the saved progress of the tree it fills.
    SceneTree tree;
    ClassRegistry classes;
    StartOptions unlock;
    unlock.unlock_galeria = true;
    add_game_services(tree, classes, GameRoots{KELVO_SOURCE_ROOT, user_root()}, unlock);
    // Found through the tree's root, as the service was created inside add_game_services and no
    // pointer to it came back.
    GameState* g = GameState::of(tree.root());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->debug_unlock_galeria);
    EXPECT_TRUE(g->is_galeria_unlocked());
}

// With background writes (the running game's way) an operation returns before the disk is done:
// the file holds every change once flushed, when asked whether a save exists, and when the
// service goes away; the unreadable file is still kept aside first.
TEST_F(GameStateTest, BackgroundWritesLandAndLoseNothing) {
    {
        GameState g(user_root());
        g.set_background_writes(true);
        EXPECT_FALSE(g.has_save());
        EXPECT_EQ(g.mark_defeated("acuarela"), ConfigFile::Error::Ok);
        // Asked right after the change with no flush between, so the answer has to account for the
        // write still under way.
        EXPECT_TRUE(g.has_save());
        for (const char* id : {"carboncillo", "musa_rota", "fauvo"}) g.mark_defeated(id);
        g.flush_writes();
        // Reads while g is still alive, so it is the flush, not the destructor, that must have put
        // all four defeats in the file.
        GameState read(user_root());
        read.load_state();
        EXPECT_EQ(read.defeated, (Ids{"acuarela", "carboncillo", "musa_rota", "fauvo"}));
        // Left unflushed on purpose of the check after the block: closing the scope destroys g,
        // and the pigment must still reach the disk.
        g.grant_pigment("lavado");
    }
    GameState back(user_root());
    back.load_state();
    EXPECT_EQ(back.pigments, Ids{"lavado"});

    files::write_atomic(back.path, "[progress\nroto");
    GameState unreadable(user_root());
    unreadable.load_state();
    unreadable.set_background_writes(true);
    unreadable.mark_defeated("dorada");
    unreadable.flush_writes();
    // The unreadable text was moved to a file beside the save before the new one was written, so
    // the load below succeeds and holds dorada alone.
    EXPECT_TRUE(files::exists(back.path + ".ilegible"));
    GameState after(user_root());
    EXPECT_EQ(after.load_state(), ConfigFile::Error::Ok);
    EXPECT_EQ(after.defeated, Ids{"dorada"});
}
