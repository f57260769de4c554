// The level runner: layout, exits and pans, rebuilding after deaths, and completion.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "room_probes.h"

namespace kelvo {
namespace {

using test::ProbeObject;

// A room `w` cells wide and `h` high: floor along the bottom, entry near the left, exit at the right.
RoomRows room(int w, int h = 23, std::initializer_list<std::pair<Cell, char>> cells = {}) {
    // Preconditions: `h` of at least 2 and `w` of at least 3, since the marks go into the row
    // above the floor, at column 2 and at the last column. Row 0 is the top, so in the default
    // 23-row room the floor is row 22 and things standing on it are at row 21.
    RoomRows rows(h, std::string(w, '.'));
    rows[h - 1] = std::string(w, '#');
    rows[h - 2][2] = 'S';
    rows[h - 2][w - 1] = 'E';
    // Applied last, so an entry here can replace the floor, the entry or the exit. The indices are
    // not range checked: each cell must lie within `w` by `h`.
    for (auto [cell, c] : cells) rows[cell.row][cell.col] = c;
    return rows;
}

// Builds a small scene with a runner, a hero and a camera under one parent. Tests drive it by
// emitting hero or encounter signals and stepping the tree, then read the runner's state. SetUp
// leaves the runner without a level, so each test calls configure() before start().
class LevelRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game service is moved out of the probes here, so from now on tests reach its data
        // through GameData::of(runner).
        tree.add_service(std::move(probes.game));
        auto* world = tree.root()->add<Node2D>("World");
        runner = world->add<LevelRunner>();
        hero = world->add<LevelHero>();
        camera = world->add<RoomCamera>();
    }

    // Hands over the services before configuring, and returns the runner's own verdict. It can be
    // called again in the same test to swap in another level.
    bool configure(std::vector<RoomRows> rooms) {
        std::vector<RoomSource> sources;
        for (auto& r : rooms) sources.push_back(RoomSource::text(std::move(r)));
        runner->services = probes.services;
        return runner->configure(std::move(sources), hero, camera);
    }

    // Deferred calls are flushed after each physics step, so work the runner puts off until the
    // end of a frame is done before the next step begins.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.step_physics();
            tree.flush_deferred();
        }
    }

    // Puts the hero on the current room's exit.
    void touch_exit() { hero->place_at(runner->current_room()->exit_rects.front().center()); }

    // Declared before `services`, which is bound to an object the probes hold, and before `tree`,
    // so that the tree is destroyed first.
    test::ProbeWorld probes;
    test::FakeLevelServices& services = *probes.services;
    SceneTree tree;
    LevelRunner* runner = nullptr;
    LevelHero* hero = nullptr;
    RoomCamera* camera = nullptr;
};

// Origins are running sums of the widths at 16 px a cell: 20 cells give 320, and 25 more give 320
// + 400 = 720. The heights 23, 30 and 12 play no part.
TEST_F(LevelRunnerTest, RoomsLieSideBySideWhateverTheirHeights) {
    ASSERT_TRUE(configure({room(20, 23), room(25, 30), room(30, 12)}));
    EXPECT_EQ(runner->room_count(), 3);
    EXPECT_EQ(runner->room_origin_x(0), 0.0f);
    EXPECT_EQ(runner->room_origin_x(1), 320.0f);
    EXPECT_EQ(runner->room_origin_x(2), 720.0f);
    runner->start(1);
    EXPECT_EQ(runner->current_room()->position(), (Vec2{320, 0}));
    // The current room and the one after it are loaded; room 0, behind the start, is not.
    EXPECT_EQ(runner->loaded_indices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(hero->global_position(), runner->current_room()->entry_pos);
    EXPECT_EQ(hero->checkpoint, hero->global_position());
    EXPECT_EQ(hero->room_bottom, 30.0f * 16.0f);
}

// One missing file and one bad character, with a good room between them, show that checking goes
// on past the first failure. The good room still counts in the numbering, so the stray one is the
// third.
TEST_F(LevelRunnerTest, ConfigureCollectsEveryRoomsErrorsBeforeLogging) {
    std::vector<std::string> logged;
    LogSink old = set_log_sink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    RoomRows stray = room(10);
    // Indices here are zero-based while the message counts from one: row 3, column 4 is reported
    // as fila 4, columna 5.
    stray[3][4] = '%';
    std::vector<RoomSource> sources = {RoomSource::file("game/cuadros/no_existe/sala_01.txt"), RoomSource::text(room(10)),
                                       RoomSource::text(stray)};
    EXPECT_FALSE(runner->configure(sources, hero, camera));
    // The sink captures the local `logged`, so it has to be put back before the test can return.
    // That is why no ASSERT stands between the two calls.
    set_log_sink(old);
    const std::vector<std::string> want = {"game/cuadros/no_existe/sala_01.txt: la sala no existe o está vacía",
                                           "sala 3: fila 4, columna 5: carácter desconocido «%»"};
    EXPECT_EQ(runner->errors, want);
    EXPECT_EQ(logged, want);
    EXPECT_EQ(runner->find_child("TelegraphAudio", false), nullptr);  // nothing connected or added
    EXPECT_FALSE(hero->died.has_connections());
}

TEST_F(LevelRunnerTest, AnExitPansTheCameraToTheNextRoomIn045Seconds) {
    ASSERT_TRUE(configure({room(50), room(60), room(45)}));
    std::vector<std::string> events;
    runner->transition_started.connect(
        [&](int a, int b) { events.push_back("started " + std::to_string(a) + ">" + std::to_string(b)); });
    runner->transition_finished.connect([&](int i) { events.push_back("finished " + std::to_string(i)); });
    runner->room_changed.connect([&](int i) { events.push_back("room " + std::to_string(i)); });
    runner->start(0);
    // Three steps before the exit is touched, plus the one that touches it, make the 4/60 s
    // expected on the clock below.
    step(3);
    // Shots in flight do not follow the hero into the next room; other nodes stay.
    Node* shot = tree.root()->add<Node2D>("Disparo");
    shot->add_to_group("projectiles");
    WeakRef<Node> shot_ref(shot);
    Node* other = tree.root()->add<Node2D>("Otro");
    WeakRef<Node> other_ref(other);
    touch_exit();
    // Read before the step that starts the pan, so it is the curve's starting point.
    const Vec2 from = camera->position();
    Vec2 at_finish;
    // Captures the position at the moment of the signal, which shows that the camera has already
    // arrived when listeners are told.
    runner->transition_finished.connect([&](int) { at_finish = camera->position(); });
    step();
    // The step that touched the exit still counts; the pan's steps do not.
    const double before = runner->elapsed;
    EXPECT_NEAR(before, 4.0 / 60.0, 1e-9);
    ASSERT_TRUE(runner->panning());
    EXPECT_FALSE(shot_ref.get());
    EXPECT_TRUE(other_ref.get());
    EXPECT_TRUE(hero->frozen);
    // The hero is moved to the next room's entry as the pan starts, while the room is still
    // reached by index because `current` changes only at the end.
    EXPECT_EQ(hero->global_position(), runner->room_at(1)->entry_pos);
    EXPECT_EQ(camera->target(), nullptr);
    // The limits span both rooms during the pan, (50 + 60) * 16 = 1760 px wide, so that the camera
    // can cross the border between them.
    EXPECT_EQ(camera->limits(), (Rect2{0, 0, 50 * 16 + 60 * 16, 23 * 16}));
    const Vec2 to = runner->camera_point(runner->room_at(1)->entry_pos, 1);

    // 27 fixed steps of 1/60 s make 0.45 s; the camera eases in and out along the way.
    for (int k = 1; k < 27; ++k) {
        // Steps 1 to 26 must all still be panning; the 27th, after the loop, ends it. The expected
        // curve is 3u² - 2u³: at k = 9, u is 1/3 and the camera has covered about 0.26 of the way.
        step();
        ASSERT_TRUE(runner->panning()) << k;
        const float u = k / 27.0f;
        const Vec2 want = from + (to - from) * (3 * u * u - 2 * u * u * u);
        EXPECT_NEAR(camera->position().x, want.x, 0.05f) << k;
        EXPECT_NEAR(camera->position().y, want.y, 0.05f) << k;
    }
    step();
    EXPECT_FALSE(runner->panning());
    EXPECT_EQ(runner->current, 1);
    EXPECT_FALSE(hero->frozen);
    EXPECT_EQ(camera->target(), hero);
    EXPECT_EQ(at_finish, runner->camera_point(hero->global_position(), 1));
    EXPECT_EQ(runner->elapsed, before);  // the clock stands still during pans
    EXPECT_EQ(runner->loaded_indices(), (std::vector<int>{1, 2}));
    // "room 0" comes from start(). At the end of the pan the room change is announced before the
    // finish, so a finish listener already sees the new room.
    EXPECT_EQ(events, (std::vector<std::string>{"room 0", "started 0>1", "room 1", "finished 1"}));
}

TEST_F(LevelRunnerTest, TransitionsThatMustNotHappen) {
    ASSERT_TRUE(configure({room(40)}));
    runner->start(0);
    touch_exit();  // the last room's exits do nothing
    step(5);
    EXPECT_FALSE(runner->panning());
    runner->begin_transition(1);  // outside the level
    runner->begin_transition(-1);
    EXPECT_FALSE(runner->panning());

    ASSERT_TRUE(configure({room(40), room(40), room(40)}));
    runner->start(0);
    int started = 0;
    runner->transition_started.connect([&](int, int) { ++started; });
    runner->begin_transition(1);
    // Ignored rather than queued: after the pan the runner is in room 1, and only one start was
    // signalled.
    runner->begin_transition(2);  // during a pan
    EXPECT_EQ(started, 1);
    // More than the 27 steps a pan takes, so a second pan, had one been queued, would show up in
    // `current` or in the count.
    step(30);
    EXPECT_EQ(runner->current, 1);
}

TEST_F(LevelRunnerTest, CameraPointKeepsHalfAScreenInsideTheRoom) {
    ASSERT_TRUE(configure({room(40), room(25), room(60, 40)}));
    runner->start(1);  // room 1 is 400 px wide, from x = 640
    // The room is narrower than two half screens of 320 px, so both sides cannot be respected. The
    // left one wins, and every x gives 640 + 320 = 960.
    for (float x : {640.0f, 800.0f, 1039.0f}) EXPECT_EQ(runner->camera_point({x, 100}, 1).x, 640.0f + 320.0f) << x;
    // A tall room follows the point, less the camera's upward bias, within half a screen of its sides.
    const struct {
        // Room 2 starts at 640 + 400 = 1040 and measures 960 by 640 px, so the result stays within
        // x 1360 to 1680 and y 180 to 460. Only the middle case is free of the clamps, and it
        // shows the bias: y 400 becomes 390.
        Vec2 p;
        Vec2 want;
    } cases[] = {
        {{1100, 0}, {1360, 180}},
        {{1500, 400}, {1500, 390}},
        {{2000, 1000}, {1680, 640 - 180}},
    };
    for (auto& c : cases) EXPECT_EQ(runner->camera_point(c.p, 2), c.want) << c.p.x << "," << c.p.y;
}

TEST_F(LevelRunnerTest, ADeathRebuildsTheRoomFromItsTextWithTheSameSeeds) {
    // The definition is set before configure() so that the `m` marks in the rows can be turned
    // into enemies.
    runner->cuadro_def = GameData::of(runner)->cuadros().get_def("prueba");
    ASSERT_TRUE(runner->cuadro_def);
    ASSERT_TRUE(configure({room(40, 23, {{{10, 21}, 'm'}, {{20, 21}, 'm'}}), room(40)}));
    runner->start(0);
    LevelRoom* first = runner->current_room();
    std::vector<uint32_t> seeds;
    for (const auto& e : first->enemies) seeds.push_back(static_cast<ProbeObject*>(e.get())->placement.seed);
    ASSERT_EQ(seeds.size(), 2u);
    first->erase_cells({{5, 22}}, 30.0f);
    // The seeds were copied beforehand, as this enemy can no longer be read. Comparing the full
    // list later also proves that the beaten enemy is back.
    static_cast<ProbeObject*>(first->enemies[0].get())->free_now();  // beaten
    // A weak reference, because the rebuild is expected to destroy this room and `first` must not
    // be followed after that.
    WeakRef<LevelRoom> old(first);

    int changes = 0;
    runner->room_changed.connect([&](int) { ++changes; });
    hero->died.emit();
    hero->respawned.emit();
    EXPECT_EQ(runner->current_room(), first);  // waits for the end of the frame
    tree.flush_deferred();
    LevelRoom* rebuilt = runner->current_room();
    EXPECT_FALSE(old);
    EXPECT_EQ(rebuilt->erased_count(), 0);
    EXPECT_TRUE(rebuilt->layer->has_tile(5, 22));
    std::vector<uint32_t> again;
    for (const auto& e : rebuilt->enemies) again.push_back(static_cast<ProbeObject*>(e.get())->placement.seed);
    EXPECT_EQ(again, seeds);
    // The death and the respawn together cause one rebuild, not two.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(runner->loaded_indices(), (std::vector<int>{0, 1}));
}

TEST_F(LevelRunnerTest, EnemyTableKeysTheRoomPlacesItselfAreReported) {
    // A copy, so that the added entries do not alter the shared definition.
    auto def = std::make_shared<CuadroDef>(*GameData::of(runner)->cuadros().get_def("prueba"));
    def->enemy_set.emplace_back("C", EnemyEntry{"test/enemy", "", EnemyEntry::ANCHOR_FLOOR});
    // `.` fills most of the room, so if this entry were honoured the room would be full of
    // enemies.
    def->enemy_set.emplace_back(".", EnemyEntry{"test/enemy", "", EnemyEntry::ANCHOR_FLOOR});
    runner->cuadro_def = def;
    std::vector<std::string> logged;
    LogSink old = set_log_sink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    const bool ok = configure({room(20, 23, {{{6, 21}, 'C'}})});
    set_log_sink(old);
    // The clashes are logged but do not make configure() fail.
    ASSERT_TRUE(ok);
    ASSERT_EQ(logged.size(), 2u);
    for (const auto& [line, marker] : {std::pair{logged[0], "«C»"}, std::pair{logged[1], "«.»"}}) {
        EXPECT_NE(line.find("«prueba»"), std::string::npos) << line;
        EXPECT_NE(line.find(marker), std::string::npos) << line;
    }
    runner->start(0);
    EXPECT_EQ(runner->current_room()->checkpoints.size(), 1u);  // the room's own meaning stands
    EXPECT_TRUE(runner->current_room()->enemies.empty());
}

// Rooms are 640 px wide, so x = 100 lies in room 0 although the runner started in room 2. The room
// is chosen from the hero's position, and positions left of the level clamp to the first room.
TEST_F(LevelRunnerTest, RespawnEntersTheRoomUnderTheHero) {
    ASSERT_TRUE(configure({room(40), room(40), room(40), room(40)}));
    runner->start(2);
    EXPECT_EQ(runner->loaded_indices(), (std::vector<int>{2, 3}));
    // A checkpoint back in room 0; a pit fall (no death) outside a fight rebuilds like a death does.
    hero->place_at(Vec2{100, 300});
    hero->respawned.emit();
    tree.flush_deferred();
    EXPECT_EQ(runner->current, 0);
    EXPECT_EQ(runner->loaded_indices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(camera->target(), hero);
    // Left of the level: room 0.
    hero->place_at(Vec2{-50, 300});
    hero->respawned.emit();
    tree.flush_deferred();
    EXPECT_EQ(runner->current, 0);
}

// Adds a second, last room with a boss encounter and starts in it. `enc` and `boss` point into
// that loaded room, so they must not be used once it has been rebuilt.
class LevelRunnerBossTest : public LevelRunnerTest {
protected:
    void SetUp() override {
        LevelRunnerTest::SetUp();
        runner->cuadro_def = GameData::of(runner)->cuadros().get_def("prueba");
        RoomRows arena = room(44, 23, {{{4, 19}, 'B'}, {{4, 20}, 'B'}, {{4, 21}, 'B'}, {{30, 21}, 'G'}});
        ASSERT_TRUE(configure({room(40), arena}));
        runner->start(1);
        enc = static_cast<test::ProbeEncounter*>(runner->current_room()->encounter.get());
        boss = static_cast<test::ProbeBoss*>(runner->current_room()->boss.get());
        // A fatal failure in SetUp keeps the test body from running, so tests may use both
        // pointers unchecked.
        ASSERT_TRUE(enc && boss);
        runner->level_completed.connect([this](double s, int d) { completions.push_back({s, d}); });
        runner->reward_granted.connect([this](const std::string& p) { rewards.push_back(p); });
    }
    test::ProbeEncounter* enc = nullptr;
    test::ProbeBoss* boss = nullptr;
    std::vector<std::pair<double, int>> completions;
    std::vector<std::string> rewards;
};

TEST_F(LevelRunnerBossTest, ClearingTheWorkshopsBossRecordsTheIntroOnce) {
    services.progress = true;
    hero->deaths = 2;
    // 30 steps of 1/60 s give the 0.5 s that is reported and recorded.
    step(30);
    enc->cleared.emit();
    enc->cleared.emit();  // a second clear changes nothing
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0].first, 0.5, 1e-9);
    EXPECT_EQ(completions[0].second, 2);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(services.calls, (std::vector<std::string>{"mark_intro_cleared 0.500 2"}));
    EXPECT_TRUE(runner->completed);
    step(10);
    EXPECT_NEAR(runner->elapsed, 0.5, 1e-9);  // the clock stops at completion
}

TEST_F(LevelRunnerBossTest, ABossWithAnIdGrantsItsPigment) {
    boss->id = "acuarela";
    boss->reward = "aguada";
    for (bool with_state : {false, true}) {
        services.progress = with_state;
        services.calls.clear();
        // Cleared by hand because a completed runner ignores further clears, and the second pass
        // would record nothing.
        runner->completed = false;
        completions.clear();
        rewards.clear();
        enc->cleared.emit();
        EXPECT_EQ(rewards, (std::vector<std::string>{"aguada"}));
        EXPECT_EQ(runner->last_reward, "aguada");
        EXPECT_EQ(completions.size(), 1u);
        // Without progress the reward and the completion are still signalled, but no service is
        // called. With it, the defeat is recorded before the pigment.
        const std::vector<std::string> calls =
            with_state ? std::vector<std::string>{"mark_defeated acuarela", "grant_pigment aguada"} : std::vector<std::string>{};
        EXPECT_EQ(services.calls, calls);
    }
}

TEST_F(LevelRunnerBossTest, ABossFreedAtItsDefeatStillRecordsItsDefeatAndPigment) {
    services.progress = true;
    boss->id = "carboncillo";
    boss->reward = "trazo_carbon";
    // The id and reward are set before this signal, since the boss is gone by the time the
    // encounter clears and can no longer be asked.
    enc->started.emit();
    boss->free_now();  // a boss that frees itself on its last hit, before the encounter clears
    enc->cleared.emit();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"mark_defeated carboncillo", "grant_pigment trazo_carbon"}));
    EXPECT_EQ(rewards, (std::vector<std::string>{"trazo_carbon"}));
}

TEST_F(LevelRunnerBossTest, EncounterSignalsReachTheLevelAndItsCamera) {
    int resets = 0;
    Node* started = nullptr;
    runner->boss_reset.connect([&] { ++resets; });
    runner->boss_started.connect([&](Node* b) { started = b; });
    enc->started.emit();
    enc->reset_done.emit();
    EXPECT_EQ(started, boss);
    EXPECT_EQ(resets, 1);
    ASSERT_TRUE(enc->camera_region_cb);
    enc->camera_region_cb(enc->camera_region);
    EXPECT_EQ(camera->limits(), enc->camera_region);
    // An empty rectangle means no special region, so the limits fall back to the whole room.
    enc->camera_region_cb(Rect2{});
    EXPECT_EQ(camera->limits(), runner->current_room()->world_rect());
    boss->shake_requested.emit(2.5f);
    EXPECT_EQ(camera->shake_strength(), 2.5f);
    EXPECT_FLOAT_EQ(camera->shake_time_left(), 0.2f);

    // A pit during an active fight only re-frames the camera: the room goes on.
    enc->active = true;
    LevelRoom* during = runner->current_room();
    // Respawning without a preceding `died` is how a pit fall looks to the runner; with the
    // encounter active, the same room object must survive the flush.
    hero->respawned.emit();
    tree.flush_deferred();
    EXPECT_EQ(runner->current_room(), during);
    // A death during the fight rebuilds it.
    hero->died.emit();
    hero->respawned.emit();
    tree.flush_deferred();
    EXPECT_NE(runner->current_room(), during);
}

}  // namespace
}  // namespace kelvo
