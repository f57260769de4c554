// The development runs the game's executable starts instead of the title screen: which switch opens
// which scene, and that the workshop's rooms are the level the player gets (post-process, HUD and
// overlays), started in the room asked for.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/command_line.h"
#include "engine/io/files.h"
#include "game/devtools/card_run.h"
#include "game/devtools/dev_start.h"
#include "game/devtools/enemy_room_preview.h"
#include "game/devtools/rooms_preview.h"
#include "game/devtools/test_room/demo_autoplay.h"
#include "game/devtools/test_room/routes_probe.h"
#include "game/levels/level_runner.h"
#include "game/player/player.h"
#include "game/register_all.h"
#include "game/screens/cuadro_level.h"
#include "game/screens/intro_level.h"
#include "game/ui/hud.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

TEST(DevStart, EachRunOpensOnItsSwitch) {
    enum class Scene { None, Rooms, EnemyRoom, Demo, Probe, Card };
    struct Case {
        std::vector<std::string> args;
        Scene scene;
    };
    const Case cases[] = {
        {{}, Scene::None},
        {{"--unlock-galeria", "--oil=fast"}, Scene::None},
        {{"--sala=4"}, Scene::Rooms},
        {{"--salas-shots=capturas"}, Scene::Rooms},
        {{"--rutas=rutas"}, Scene::Rooms},
        {{"--sala-enemigos"}, Scene::EnemyRoom},
        {{"--demo=climb"}, Scene::Demo},
        {{"--probe=3"}, Scene::Demo},
        // The painting probe also reads "--rutas=" and "--probe=": it is not taken for their runs.
        {{"--probe-cuadro=acuarela", "--rutas=rutas", "--probe=3"}, Scene::Probe},
        {{"--desde-tarjeta", "--cuadro=fauvo", "--rutas=rutas"}, Scene::Card},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const std::unique_ptr<Node> scene = dev_start::first_scene(CommandLine(c.args));
        switch (c.scene) {
            case Scene::None:
                EXPECT_EQ(scene, nullptr);
                break;
            case Scene::Rooms:
                EXPECT_NE(dynamic_cast<RoomsPreview*>(scene.get()), nullptr);
                break;
            case Scene::EnemyRoom:
                EXPECT_NE(dynamic_cast<EnemyRoomPreview*>(scene.get()), nullptr);
                break;
            case Scene::Demo:
                EXPECT_NE(dynamic_cast<DemoAutoplay*>(scene.get()), nullptr);
                break;
            case Scene::Probe: {
                const auto* probe = dynamic_cast<RoutesProbe*>(scene.get());
                ASSERT_NE(probe, nullptr);
                EXPECT_EQ(probe->cuadro_id, "acuarela");
                EXPECT_EQ(probe->routes_dir, "rutas");
                EXPECT_DOUBLE_EQ(probe->probe_seconds, 3.0);
                break;
            }
            case Scene::Card: {
                // It reads "--rutas=" too: it is not taken for the plain replay.
                const auto* start = dynamic_cast<CardRunStart*>(scene.get());
                ASSERT_NE(start, nullptr);
                EXPECT_EQ(start->options().cuadro_id, "fauvo");
                EXPECT_EQ(start->options().routes_dir, "rutas");
                break;
            }
        }
    }
    for (const char* name : {"--sala", "--rutas", "--salas-shots", "--probe-cuadro", "--demo", "--desde-tarjeta"})
        EXPECT_NE(std::find(dev_start::switch_names().begin(), dev_start::switch_names().end(), name),
                  dev_start::switch_names().end())
            << name;
}

// A run played as a player would gets a user folder of its own, fresh, and leaves nothing of it behind.
TEST(DevStart, ACardRunKeepsItsFilesInAFolderOfItsOwn) {
    // Every run that plays a painting keeps its files apart from the player's; the probes and the
    // game itself use the player's.
    const std::pair<std::vector<std::string>, bool> runs[] = {
        {{"--rutas=rutas", "--teclado"}, true},
        {{"--salas-shots=capturas"}, true},
        {{"--sala=3"}, true},
        {{"--pelea=taller", "--pelea-shots=x"}, true},
        {{"--probe=3"}, false},
        {{"--vsync=off"}, false},
        {{}, false},
    };
    for (const auto& [args, own] : runs) {
        const dev_start::OwnUserFolder folder{CommandLine(args)};
        EXPECT_EQ(folder.asked(), own) << testing::PrintToString(args);
        EXPECT_EQ(folder.path().empty(), !own) << testing::PrintToString(args);
    }
    std::string made;
    {
        const dev_start::OwnUserFolder own(CommandLine({"--desde-tarjeta", "--cuadro=fauvo"}));
        const dev_start::OwnUserFolder other(CommandLine({"--desde-tarjeta"}));
        ASSERT_TRUE(own.asked());
        ASSERT_FALSE(own.path().empty());
        EXPECT_NE(own.path(), other.path());
        EXPECT_TRUE(files::list_files(own.path()).empty());
        ASSERT_TRUE(files::make_dirs(files::join(own.path(), "updates")));
        ASSERT_TRUE(files::write_atomic(files::join(own.path(), "save.cfg"), "[progress]\n"));
        made = own.path();
    }
    EXPECT_FALSE(files::exists(made));
}

class RoomsRunTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_game();
    }
    RoomsPreview* run(std::vector<std::string> args) {
        std::unique_ptr<Node> scene = dev_start::first_scene(CommandLine(std::move(args)));
        auto* raw = dynamic_cast<RoomsPreview*>(scene.get());
        tree.change_scene(std::move(scene));
        tree.flush_scene_change();
        frame();
        return raw;
    }
};

TEST_F(RoomsRunTest, TheWorkshopsRoomIsTheLevelThePlayerGets) {
    struct Case {
        const char* sala;
        int room;  // from 0
    };
    // A room the workshop does not have starts in its first.
    for (const Case& c : {Case{"4", 3}, Case{"1", 0}, Case{"99", 0}, Case{"0", 0}}) {
        SCOPED_TRACE(c.sala);
        RoomsPreview* preview = run({std::string("--sala=") + c.sala});
        ASSERT_NE(preview, nullptr);
        auto* level = dynamic_cast<IntroLevel*>(preview->level());
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->runner, nullptr);
        EXPECT_EQ(level->runner->current, c.room);
        EXPECT_NE(level->oil, nullptr);
        ASSERT_NE(level->hud, nullptr);
        EXPECT_TRUE(level->hud->is_visible());
        EXPECT_NE(level->pause_menu, nullptr);
        EXPECT_NE(level->player, nullptr);
    }
}

// The kept routes played through the keyboard: the key events of the bound keys, not a scripted
// input, take the hero across the workshop's first room and its second.
TEST_F(RoomsRunTest, TheKeyboardTakesTheKeptRoutesAcrossTheWorkshop) {
    RoomsPreview* preview = run({"--rutas=" + std::string(KELVO_SOURCE_ROOT) + "/tests/game/levels/route/scripts/taller",
                                 "--teclado", "--cuadro=taller"});
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->options().keyboard);
    ASSERT_NE(preview->level(), nullptr);
    LevelRunner* runner = preview->level()->runner;
    ASSERT_NE(runner, nullptr);
    Player* hero = preview->level()->player;
    ASSERT_NE(hero, nullptr);
    const int deaths = hero->deaths;
    for (int f = 0; f < 60 * 40 && runner->current < 2; ++f) frame();
    EXPECT_EQ(runner->current, 2);
    EXPECT_EQ(hero->deaths, deaths);
    EXPECT_FALSE(tree.quit_requested()) << "a route did not reach its exit";
}

// The jungle's fifth room takes a capa piece from its easel on the way: the banner holds the game
// for a moment, and the keys must wait with the hero rather than play on.
TEST_F(RoomsRunTest, TheKeyboardWaitsWhileTheEaselsBannerHoldsTheGame) {
    RoomsPreview* preview = run({"--rutas=" + std::string(KELVO_SOURCE_ROOT) + "/tests/game/levels/route/scripts/fauvo",
                                 "--teclado", "--cuadro=fauvo", "--sala=5"});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->level(), nullptr);
    LevelRunner* runner = preview->level()->runner;
    ASSERT_NE(runner, nullptr);
    ASSERT_EQ(runner->current, 4);
    bool held = false;
    for (int f = 0; f < 60 * 30 && runner->current == 4 && !tree.quit_requested(); ++f) {
        frame();
        held = held || tree.is_paused();
    }
    EXPECT_TRUE(held) << "the easel's banner never held the game";
    EXPECT_EQ(runner->current, 5);
    EXPECT_FALSE(tree.quit_requested()) << "the route did not reach its exit";
}

// Every painting crossed through the keyboard, in the level the player gets, from its first room to
// its boss's arena (the gallery to its hall), by the routes its rooms keep: the rooms, the bindings
// and the level's own pauses agree with what the route finder proved. One case per painting.
const std::string KEPT_ROUTES = std::string(KELVO_SOURCE_ROOT) + "/tests/game/levels/route/scripts";

class PaintingByKeys : public RoomsRunTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PaintingByKeys, IsCrossedToItsBoss) {
    RoomsPreview* preview = run({"--rutas=" + files::join(KEPT_ROUTES, GetParam()), "--teclado", "--cuadro=" + GetParam()});
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->level(), nullptr);
    LevelRunner* runner = preview->level()->runner;
    ASSERT_NE(runner, nullptr);
    for (int f = 0; f < 60 * 60 * 4 && !tree.quit_requested(); ++f) frame();
    EXPECT_TRUE(tree.quit_requested()) << "the replay did not end";
    EXPECT_EQ(tree.exit_code(), 0) << "the route of room " << runner->current + 1 << " did not reach its exit";
    EXPECT_EQ(runner->current, runner->room_count() - 1);
}

INSTANTIATE_TEST_SUITE_P(Kept, PaintingByKeys, ::testing::ValuesIn(files::list_dirs(KEPT_ROUTES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every painting started where a player starts it, by keys: the title, the arrows to its card on the
// stage select (the gallery's door; the workshop's "Nueva partida" and its opening), then the kept
// routes in the level the stage select built, to the boss's door (the gallery to its hall). The
// stages' lines are what scripts read.
class PaintingFromItsCard : public RoomsRunTest, public ::testing::WithParamInterface<std::string> {
protected:
    CardRun* start_run(const std::string& id) {
        std::unique_ptr<Node> scene =
            dev_start::first_scene(CommandLine({"--desde-tarjeta", "--cuadro=" + id, "--rutas=" + files::join(KEPT_ROUTES, id)}));
        EXPECT_NE(dynamic_cast<CardRunStart*>(scene.get()), nullptr);
        tree.change_scene(std::move(scene));
        tree.flush_scene_change();
        frame();
        return tree.service_as<CardRun>("DesdeTarjeta");
    }
};

TEST_P(PaintingFromItsCard, IsPlayedByKeysToItsBoss) {
    const std::string id = GetParam();
    testing::internal::CaptureStdout();
    CardRun* run = start_run(id);
    for (int f = 0; f < 60 * 60 * 5 && run && !tree.quit_requested(); ++f) frame();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(tree.quit_requested()) << "the run did not end\n" << out;
    EXPECT_EQ(tree.exit_code(), 0) << out;
    // The level is the one the game built on the way in, not one the run made.
    CuadroLevel* level = run->level();
    ASSERT_NE(level, nullptr) << out;
    EXPECT_EQ(level->cuadro_id, id);
    EXPECT_EQ(level, tree.current_scene());
    ASSERT_NE(level->runner, nullptr);
    EXPECT_EQ(level->runner->current, level->runner->room_count() - 1);
    const bool hall = id == StageSelect::GALERIA_ID;
    EXPECT_EQ(run->reached_arena(), !hall) << out;
    const std::string tag = "TARJETA etapa=";
    const std::string of = " cuadro=" + id;
    std::vector<std::string> stages = {"titulo", "tarjeta", "nivel", "sala", "salida", "fin"};
    if (id == IntroLevel::INTRO_ID) stages = {"titulo", "apertura", "nivel", "sala", "salida", "fin"};
    if (!hall) stages.insert(stages.end() - 1, "arena");
    size_t at = 0;
    for (const std::string& s : stages) {
        const size_t found = out.find(tag + s + of, at);
        ASSERT_NE(found, std::string::npos) << "no line for " << s << " after the previous stages\n" << out;
        at = found;
    }
    EXPECT_NE(out.find(tag + "fin" + of + " codigo=0"), std::string::npos) << out;
    EXPECT_EQ(out.find(tag + "fallo"), std::string::npos) << out;
}

// A run that cannot start or play says where it stopped and ends with 1, never as a run that played.
struct CardRunFailure {
    const char* name;
    std::vector<std::string> args;
    const char* line;
};

const CardRunFailure CARD_RUN_FAILURES[] = {
    {"sin_rutas", {"--desde-tarjeta", "--cuadro=acuarela"}, "TARJETA etapa=fallo cuadro=acuarela en=titulo"},
    {"cuadro_desconocido",
     {"--desde-tarjeta", "--cuadro=ninguno", "--rutas=" + files::join(KEPT_ROUTES, "acuarela")},
     "TARJETA etapa=fallo cuadro=ninguno en=titulo"},
    // Another painting's routes: the level stands, and its first room has nothing to play.
    {"rutas_de_otro_cuadro",
     {"--desde-tarjeta", "--cuadro=fauvo", "--rutas=" + files::join(KEPT_ROUTES, "acuarela")},
     "TARJETA etapa=fallo cuadro=fauvo en=sala sala=1"},
};

class CardRunFails : public RoomsRunTest, public ::testing::WithParamInterface<CardRunFailure> {};

TEST_P(CardRunFails, OnItsLineWithCodeOne) {
    testing::internal::CaptureStdout();
    tree.change_scene(dev_start::first_scene(CommandLine(GetParam().args)));
    tree.flush_scene_change();
    for (int f = 0; f < 60 * 30 && !tree.quit_requested(); ++f) frame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(tree.quit_requested()) << out;
    EXPECT_EQ(tree.exit_code(), 1) << out;
    EXPECT_NE(out.find(GetParam().line), std::string::npos) << out;
    EXPECT_EQ(out.find("etapa=arena"), std::string::npos) << out;
    EXPECT_NE(out.find("etapa=fin cuadro=" + CommandLine(GetParam().args).value_or("--cuadro", "") + " codigo=1"),
              std::string::npos)
        << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, CardRunFails, ::testing::ValuesIn(CARD_RUN_FAILURES),
                         [](const ::testing::TestParamInfo<CardRunFailure>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Kept, PaintingFromItsCard, ::testing::ValuesIn(files::list_dirs(KEPT_ROUTES)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace kelvo
