// The stage select and its cards over the packaged painting records: what each card and the
// information line say, the redirect of a save without the workshop, the locked card's notice, the
// first focus, the gallery door, and where choosing leads (an unknown destination never blanks the
// screen).

#include "game/screens/stage_select.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/shader.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui.h"
#include "game/screens/cuadro_scene.h"
#include "game/screens/pause_menu.h"
#include "game/screens/stage_card.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using test::ScreenTest;

// Stands in for the painting level scene: remembers the painting it was told to play.
class LevelStandIn : public Node, public CuadroScene {
public:
    // The destination tests look for this type with a dynamic_cast on the current scene, so
    // finding it shows that the registered factory built the new scene.
    LevelStandIn() : Node("LevelStandIn") {}
    void set_cuadro_id(const std::string& id) override { cuadro_id = id; }
    std::string cuadro_id;
};

// The eight selectable paintings, in selector order; the first two have rooms, the rest none yet.
const std::vector<std::string> EIGHT = {"acuarela", "carboncillo", "musa_rota",   "coloso_fresco",
                                        "fauvo",    "grisalla",    "puntillista", "dorada"};

// Writes the ids as a bracketed list of quoted strings: {"a", "b"} gives ["a","b"] and an empty
// vector gives []. Nothing is escaped, so an id must not contain a quote or a backslash.
std::string list_text(const std::vector<std::string>& ids) {
    std::string out = "[";
    // The inner parentheses matter: they make the right-hand side a std::string first, so the
    // separator, a plain char pointer, can be added to it. The first id gets no comma.
    for (size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ("\"" + ids[i] + "\"");
    return out + "]";
}

// The same list fills both defeated and visit_order, so a save made here always says that the
// paintings were visited in the order in which they were beaten.
std::string save_text(bool intro_cleared, const std::vector<std::string>& defeated = {}) {
    return std::string("[progress]\nintro_cleared=") + (intro_cleared ? "true" : "false") + "\ndefeated=" + list_text(defeated) +
           "\nvisit_order=" + list_text(defeated) + "\n";
}

// The order of calls is fixed: start_select writes the save and starts the services, a test may
// then adjust the state, and open_select builds the screen from what it finds.
class StageSelectTest : public ScreenTest {
protected:
    // With level_registered false no factory is added for CuadroScene::CLASS_ID, which is how a
    // test gets a painting whose level cannot be made.
    void start_select(bool intro_cleared, const std::vector<std::string>& defeated = {}, bool level_registered = true,
                      const std::string& data_root = {}) {
        // The save has to be on disk before start() runs, because it carries the progress that the
        // screen is tested against.
        write_file("save.cfg", save_text(intro_cleared, defeated));
        if (level_registered) registry.add_factory(CuadroScene::CLASS_ID, [] { return std::make_unique<LevelStandIn>(); });
        test::ScreenServices with;
        with.game_data = true;
        with.data_root = data_root;
        start(with);
    }
    // A packaged root like the real one in which painting `id` has no rooms yet, so its card is
    // locked: the game's records copied (code left out), the art linked.
    std::string root_without_rooms(const std::string& id) {
        namespace fs = std::filesystem;
        // Everything is built below the test's own file folder, so the record can be edited
        // without touching the one in the source tree.
        const fs::path src = KELVO_SOURCE_ROOT, dst = file("datos");
        for (const auto& e : fs::recursive_directory_iterator(src / "game")) {
            const std::string ext = e.path().extension().string();
            // Directories are skipped here and made on demand for the files that are kept, so a
            // folder holding nothing but code does not appear in the copy.
            if (!e.is_regular_file() || ext == ".cpp" || ext == ".h" || e.path().filename() == "CMakeLists.txt") continue;
            // The path is taken relative to the source root, not to game/, so the copy keeps the
            // game/ prefix: src/game/cuadros/dorada/cuadro.json lands in
            // datos/game/cuadros/dorada/cuadro.json.
            const fs::path to = dst / fs::relative(e.path(), src);
            fs::create_directories(to.parent_path());
            // Without an overwrite option copy_file throws when the target exists, so a second
            // call over the same folder would fail the test.
            fs::copy_file(e.path(), to);
        }
        // The art is a link, not a copy: anything written below dst/assets would change the real
        // files.
        fs::create_directory_symlink(src / "assets", dst / "assets");
        const fs::path record = dst / "game/cuadros" / id / "cuadro.json";
        // The input stream is a temporary that closes at the end of this statement, before the
        // same path is opened again for writing. An id without a record makes the parse throw.
        nlohmann::json def = nlohmann::json::parse(std::ifstream(record));
        def.erase("rooms");
        // The output stream is a temporary too, so the shortened record is flushed and closed by
        // the end of the line, before any service reads it.
        std::ofstream(record) << def.dump(2);
        return dst.string();
    }
    // Opens the screen as a scene, with the switches set before it builds.
    StageSelect* open_select(bool auto_enter = true) {
        // The switch has to be set while the screen is still outside the tree, since a redirect is
        // decided as the scene opens.
        auto screen = std::make_unique<StageSelect>();
        screen->auto_enter = auto_enter;
        // Ownership moves to the tree on the next line, so the plain pointer is taken first. It is
        // valid for as long as the screen stays the current scene: after a redirect or a chosen
        // level it must not be followed.
        StageSelect* select = screen.get();
        tree.change_scene(std::move(screen));
        tree.flush_scene_change();
        frames(2);
        return select;
    }
    Control* focused() const { return ui->focus_owner(); }
};

// A row with the fields the information line needs. Scene, boss and portrait keep their defaults,
// and the id matches no packaged painting, so card tests that want a real portrait replace it.
StageRow row(bool playable) {
    StageRow r;
    r.id = "prueba";
    r.title = "Puerto";
    r.pigment = "Lavado";
    r.playable = playable;
    return r;
}

// The tests use levels 0 to 3, which read Seco, Escurre, Corrido and Empapado. Having no stain at
// all reads the same as level 0.
ManchaInfo stain(int level, const char* hour) {
    ManchaInfo m;
    m.level = level;
    m.hour = hour;
    return m;
}

// Both functions are static and work on plain values, so no services or screen are started. The
// playable flag is weighed first, then the defeat, and the stain matters just for a pending card.
TEST(StageSelectText, StateAndInformationLine) {
    struct Case {
        bool playable;
        bool defeated;
        std::optional<ManchaInfo> mancha;
        StageCard::State state;
        std::string info;
    };
    const std::vector<Case> cases = {
        {false, false, std::nullopt, StageCard::State::LOCKED, "Puerto · Pigmento: Lavado · Próximamente"},
        // A painting that cannot be visited stays locked even when its boss was beaten somehow.
        {false, true, std::nullopt, StageCard::State::LOCKED, "Puerto · Pigmento: Lavado · Próximamente"},
        {true, true, std::nullopt, StageCard::State::RESTORED, "Puerto · Pigmento: Lavado · Restaurado"},
        {true, false, std::nullopt, StageCard::State::PENDING, "Puerto · Pigmento: Lavado · Mancha: Seco"},
        // Level 0 names no hour, whatever the hour says.
        {true, false, stain(0, "noche"), StageCard::State::PENDING, "Puerto · Pigmento: Lavado · Mancha: Seco"},
        {true, false, stain(2, "noche"), StageCard::State::PENDING, "Puerto · Pigmento: Lavado · Mancha: Corrido · Noche"},
        {true, false, stain(3, "vela"), StageCard::State::PENDING,
         "Puerto · Pigmento: Lavado · Mancha: Empapado · A la luz de una vela"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // The computed state, not the expected one, goes into info_text, so the pair is checked as
        // the screen would chain it. For example, playable, not beaten and stain(2, "noche") gives
        // PENDING, then "Mancha: Corrido · Noche".
        const StageCard::State state = StageSelect::state_for(row(c.playable), c.defeated);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(StageSelect::info_text(row(c.playable), state, c.mancha), c.info);
    }
    // A row made by hand without the flag counts as playable only when it names a scene.
    StageRow bare;
    EXPECT_FALSE(StageCatalog::is_playable(bare));
    bare.scene = "game/levels/propia";
    EXPECT_TRUE(StageCatalog::is_playable(bare));
}

TEST_F(StageSelectTest, RowsFollowTheSelectorOrderAndNameThePigment) {
    start_select(true);
    const auto rows = StageCatalog::all(data->cuadros(), data->pigments());
    std::vector<std::string> ids;
    for (const StageRow& r : rows) ids.push_back(r.id);
    // Comparing whole vectors checks the order, the count and the absence of other ids at once.
    EXPECT_EQ(ids, EIGHT);  // neither the workshop nor the gallery
    EXPECT_EQ(StageCatalog::playable_ids(data->cuadros(), data->pigments()),
              EIGHT);  // every painting has its rooms now
    const StageRow acuarela = StageCatalog::find(data->cuadros(), data->pigments(), "acuarela");
    EXPECT_EQ(acuarela.pigment, "Lavado");  // the record names none: the pigment registry does
    EXPECT_EQ(acuarela.weakness_pigment, "trazo_carbon");
    EXPECT_EQ(StageCatalog::portrait_path(acuarela), "assets/retratos/acuarela.png");
    // An id outside the selector yields an empty row rather than an error, so callers have to test
    // empty() before using the result.
    EXPECT_TRUE(StageCatalog::find(data->cuadros(), data->pigments(), "taller").empty());
}

// The scene is the name of the current one after opening. The redirected and cards fields are
// compared only when that name is StageSelect, so in the first case below they are not read.
struct RedirectCase {
    bool cleared;
    bool auto_enter;
    bool redirected;
    std::string scene;
    size_t cards;
};

class Redirect : public StageSelectTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(Redirect, ASaveWithoutTheWorkshopIsSentThere) {
    const RedirectCase& c = GetParam();
    start_select(c.cleared);
    StageSelect* select = open_select(c.auto_enter);
    EXPECT_EQ(current_scene_name(), c.scene);
    // Once the workshop has replaced the screen, select no longer points to a live object, so the
    // test ends before following it.
    if (c.scene != "StageSelect") return;
    EXPECT_EQ(select->redirected, c.redirected);
    EXPECT_EQ(select->cards.size(), c.cards);
    // Redirected, the screen stays blank: nothing built, no music.
    EXPECT_EQ(select->child_count() == 0, c.redirected);
    EXPECT_EQ(audio->current_music, c.redirected ? "" : StageSelect::MUSIC);
}

INSTANTIATE_TEST_SUITE_P(
    Selector, Redirect,
    ::testing::Values(RedirectCase{false, true, true, test::INTRO_STAND_IN, 0},
                      RedirectCase{false, false, true, "StageSelect", 0}, RedirectCase{true, true, false, "StageSelect", 8}),
    [](const ::testing::TestParamInfo<RedirectCase>& info) {
        // The test framework needs names that are unique and made of letters, digits and
        // underscores. auto_enter takes part only when the workshop is not cleared, which is
        // enough to tell these three cases apart.
        const RedirectCase& c = info.param;
        return std::string(c.cleared ? "con_taller" : c.auto_enter ? "sin_taller_entra" : "sin_taller_espera");
    });

// The focused id also serves as the name of the test case, so no two cases may share it.
struct FocusCase {
    std::vector<std::string> defeated;
    std::string focused;
};

class FirstFocus : public StageSelectTest, public ::testing::WithParamInterface<FocusCase> {};

// The cases beat one more painting each time, in selector order, so the expected focus moves on by
// one card: with acuarela and carboncillo beaten it is musa_rota.
TEST_P(FirstFocus, IsSilentAndGoesToTheFirstPendingCard) {
    const FocusCase& c = GetParam();
    start_select(true, c.defeated);
    StageSelect* select = open_select();
    ASSERT_EQ(select->cards.size(), 8u);
    EXPECT_EQ(focused(), select->card_for(c.focused));
    // The name line follows the focus and shows the boss of the focused card, so it must be filled
    // even though the first focus makes no sound.
    EXPECT_EQ(select->name_line->text(), select->card_for(c.focused)->stage.boss);
    EXPECT_FALSE(played("menu_move"));
    // The next focus is the player's and sounds.
    select->card_for("dorada")->grab_focus();
    EXPECT_TRUE(played("menu_move"));
}

INSTANTIATE_TEST_SUITE_P(
    Selector, FirstFocus,
    ::testing::Values(FocusCase{{}, "acuarela"}, FocusCase{{"acuarela"}, "carboncillo"},
                      FocusCase{{"acuarela", "carboncillo"}, "musa_rota"},
                      FocusCase{{"acuarela", "carboncillo", "musa_rota"}, "coloso_fresco"},
                      FocusCase{{"acuarela", "carboncillo", "musa_rota", "coloso_fresco"}, "fauvo"},
                      FocusCase{{"acuarela", "carboncillo", "musa_rota", "coloso_fresco", "fauvo"}, "grisalla"},
                      FocusCase{{"acuarela", "carboncillo", "musa_rota", "coloso_fresco", "fauvo", "grisalla"}, "puntillista"}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.focused; });

TEST_F(StageSelectTest, ALockedCardShowsItsNoticeUntilTheFocusMoves) {
    // All eight packaged paintings have rooms, so a locked card needs a data root in which one of
    // them has lost its own.
    start_select(true, {}, true, root_without_rooms("dorada"));
    StageSelect* select = open_select();
    StageCard* locked = select->card_for("dorada");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->state, StageCard::State::LOCKED);
    EXPECT_EQ(select->card_for("acuarela")->state, StageCard::State::PENDING);

    // Pressed by the pointer without the focus: it takes the focus first, then refuses.
    audio->sfx_log.clear();
    locked->pressed.emit();
    EXPECT_EQ(focused(), locked);
    EXPECT_TRUE(played("menu_back"));
    EXPECT_FALSE(played("menu_ok"));
    EXPECT_EQ(select->notice_text, "Próximamente");
    EXPECT_TRUE(select->notice_line->is_visible());
    EXPECT_EQ(select->notice_line->text(), StageSelect::LOCKED_NOTICE);
    EXPECT_EQ(select->info_line->text(), "Retablo de pan de oro · Pigmento: Hoja de oro · Próximamente");
    // A scene change may wait for the next frame, so one is run before checking that the refusal
    // led nowhere.
    frame();
    EXPECT_EQ(current_scene_name(), "StageSelect");

    select->card_for("carboncillo")->grab_focus();
    EXPECT_EQ(select->notice_text, "");
    EXPECT_FALSE(select->notice_line->is_visible());
}

TEST_F(StageSelectTest, APaintingWithoutItsOwnSceneBecomesANewLevel) {
    start_select(true);
    StageSelect* select = open_select();
    std::vector<std::string> chosen;
    select->chosen.connect([&chosen](const std::string& id) { chosen.push_back(id); });
    // Watches the screen without owning it. The tap replaces the scene, so from then on select
    // must not be followed, and the last check asks this reference whether the screen was freed.
    WeakRef<StageSelect> gone(select);
    tap("ui_accept");  // on the first pending card
    // Comparing with a list of one id also proves that the signal fired exactly once.
    EXPECT_EQ(chosen, std::vector<std::string>{"acuarela"});
    EXPECT_TRUE(played("menu_ok"));
    auto* level = dynamic_cast<LevelStandIn*>(tree.current_scene());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->cuadro_id, "acuarela");
    EXPECT_EQ(gone.get(), nullptr);
}

// The press runs against the open screen, after the signal is connected and the log is cleared.
// The last field defaults to true, so a case names it only to take the level's factory away.
struct DestinationCase {
    const char* what;
    std::function<void(StageSelect&)> press;
    std::string chosen;
    bool level_registered = true;
};

class UnknownDestination : public StageSelectTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(UnknownDestination, LogsOneLineAndTheScreenStays) {
    const DestinationCase& c = GetParam();
    // All eight paintings are beaten so that the gallery door is open for its case. It also shows
    // that a restored card can still be chosen.
    start_select(true, EIGHT, c.level_registered);
    StageSelect* select = open_select();
    std::string chosen;
    select->chosen.connect([&chosen](const std::string& id) { chosen = id; });
    // Lines logged while starting and opening are dropped, so the count below covers the press
    // alone.
    log_lines.clear();
    c.press(*select);
    frames(2);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(log_lines.size(), 1u);
    // The pointers are compared, not the names, so a screen torn down and built again would not
    // pass.
    EXPECT_EQ(tree.current_scene(), select);
}

INSTANTIATE_TEST_SUITE_P(Selector, UnknownDestination,
                         ::testing::Values(DestinationCase{"escena_propia_sin_registrar",
                                                           [](StageSelect& s) {
                                                               // The card's own row is changed after the screen is
                                                               // built, so the scene is read at the moment of the
                                                               // press. The generic level is registered in this
                                                               // case, and staying on the screen shows that it is
                                                               // not used as a fallback.
                                                               s.card_for("acuarela")->stage.scene = "game/levels/no_existe";
                                                               s.card_for("acuarela")->pressed.emit();
                                                           },
                                                           "acuarela"},
                                           DestinationCase{"sin_escena_de_cuadro",
                                                           [](StageSelect& s) { s.card_for("carboncillo")->pressed.emit(); },
                                                           "carboncillo", false},
                                           // No gallery record is packaged yet: the door leads nowhere.
                                           DestinationCase{"puerta_de_la_galeria",
                                                           [](StageSelect& s) { s.galeria_button->pressed.emit(); }, "galeria"}),
                         [](const ::testing::TestParamInfo<DestinationCase>& info) { return std::string(info.param.what); });

// The counts take that many ids from the front of EIGHT, so neither may exceed 8. With 7 restored,
// dorada is the one left.
struct DoorCase {
    size_t restored;
    bool debug_unlock;
    size_t rematches;
    bool visible;
};

class GalleryDoor : public StageSelectTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(GalleryDoor, OpensWithTheEighthRestoration) {
    const DoorCase& c = GetParam();
    start_select(true, std::vector<std::string>(EIGHT.begin(), EIGHT.begin() + static_cast<long>(c.restored)));
    // The state is changed between starting the services and opening the screen, so the door is
    // built from these values and not from the save alone.
    state->debug_unlock_galeria = c.debug_unlock;
    state->rematches_cleared.assign(EIGHT.begin(), EIGHT.begin() + static_cast<long>(c.rematches));
    StageSelect* select = open_select();
    ASSERT_NE(select->galeria_button, nullptr);
    // The button exists in all the cases; a closed door is hidden, not missing. Focus is tried
    // only on a visible one.
    EXPECT_EQ(select->galeria_button->is_visible_in_tree(), c.visible);
    if (!c.visible) return;
    select->galeria_button->grab_focus();
    EXPECT_EQ(select->name_line->text(), "Difuso");
    EXPECT_EQ(select->info_line->text(),
              "Galería de Difuso · Tramo final y revancha de jefes (" + std::to_string(c.rematches) + " / 8)");
}

INSTANTIATE_TEST_SUITE_P(Selector, GalleryDoor,
                         ::testing::Values(DoorCase{7, false, 0, false}, DoorCase{8, false, 0, true}, DoorCase{8, false, 3, true},
                                           DoorCase{0, true, 0, true}),
                         [](const ::testing::TestParamInfo<DoorCase>& info) {
                             // Two cases restore all eight, so the rematch count is added when it
                             // is not zero: restaurados_8 and restaurados_8_revanchas_3 stay
                             // distinct.
                             const DoorCase& c = info.param;
                             return (c.debug_unlock ? std::string("abierta_a_mano")
                                                    : "restaurados_" + std::to_string(c.restored)) +
                                    (c.rematches ? "_revanchas_" + std::to_string(c.rematches) : "");
                         });

TEST_F(StageSelectTest, ThePauseButtonOpensTheScreensOwnMenu) {
    start_select(true);
    StageSelect* select = open_select();
    ASSERT_NE(select->pause_menu, nullptr);
    EXPECT_EQ(select->pause_menu->name(), "PauseMenu");
    select->pause_button->pressed.emit();
    EXPECT_TRUE(select->pause_menu->is_open());
    EXPECT_TRUE(tree.is_paused());
    // Pressed again (the pointer can reach it under nothing else): the open menu stays as it is.
    select->pause_button->pressed.emit();
    EXPECT_TRUE(select->pause_menu->is_open());
}

// The scale is changed on the open screen, so this also covers the layout being redone without
// building it again.
TEST_F(StageSelectTest, TheTitleIsCentredOverTheCardsAtEachTextSize) {
    start_select(true);
    StageSelect* select = open_select();
    ASSERT_EQ(select->cards.size(), 8u);
    auto* title = dynamic_cast<Label*>(select->find_child("Title", true));
    ASSERT_NE(title, nullptr);
    for (float scale : Settings::TEXT_SCALES) {
        settings->set_text_scale(scale);
        frames(2);
        // The span runs from the left edge of the first card to the right edge of the fourth. With
        // edges at 100 and 900 the middle would be 500.
        const float cards_mid =
            (select->cards.front()->global_rect().position.x + select->cards[3]->global_rect().end().x) / 2.0f;
        // The label's box can be wider than its words, so the text itself is measured, with the
        // font and size in use at this scale. Half of that width from the centre gives the right
        // end of the words.
        const float text_w = measure_text(*title->theme_font(), title->text(), title->font_size()).x;
        const Rect2 r = title->global_rect();
        EXPECT_NEAR(r.position.x + r.size.x / 2.0f, cards_mid, 1.0f) << scale;
        // The words stay clear of the button at the header's right end.
        EXPECT_LT(r.center().x + text_w / 2.0f, select->pause_button->global_rect().position.x) << scale;
    }
}

// --- the card ---

class StageCardTest : public ScreenTest {
protected:
    // The card is added under the root, which owns it. No container lays it out there, so the size
    // is given by hand and one frame is run before it is inspected.
    StageCard* make_card(const StageRow& r, StageCard::State s, std::optional<ManchaInfo> m) {
        auto* card = tree.root()->add<StageCard>();
        card->setup(r, s, std::move(m));
        card->set_size(StageCard::SIZE);
        frame();
        return card;
    }
};

// The state is passed in directly and the row stays playable throughout, so it is the state that
// greys the portrait, not the row. Restored alone has a stamp.
TEST_F(StageCardTest, StateAndStainDecideTheStripAndTheLooks) {
    struct Case {
        StageCard::State state;
        std::optional<ManchaInfo> mancha;
        std::string status;
        int drops;
        Vec2 marks;
        float grey;
        bool stamp;
    };
    const std::vector<Case> cases = {
        {StageCard::State::LOCKED, std::nullopt, "Próximamente", 0, {9, 11}, 1.0f, false},
        {StageCard::State::RESTORED, std::nullopt, "Restaurado", 0, {11, 11}, 0.0f, true},
        {StageCard::State::PENDING, std::nullopt, "Seco", 0, {30, 11}, 0.0f, false},
        {StageCard::State::PENDING, stain(1, "tarde"), "Escurre", 1, {30, 11}, 0.0f, false},
        {StageCard::State::PENDING, stain(3, "vela"), "Empapado", 3, {30, 11}, 0.0f, false},
        // A stain handed to a card that is not pending is dropped.
        {StageCard::State::RESTORED, stain(2, "noche"), "Restaurado", 0, {11, 11}, 0.0f, true},
    };
    start();
    StageRow r = row(true);
    r.id = "acuarela";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + " " + std::to_string(c.drops));
        StageCard* card = make_card(r, c.state, c.mancha);
        EXPECT_EQ(card->name(), "Card_acuarela");
        EXPECT_EQ(card->status_text, c.status);
        EXPECT_EQ(card->status_label->text(), c.status);
        EXPECT_EQ(card->filled_drops(), c.drops);
        // The marks keep the same width for a pending card however many drops are filled: 0, 1 and
        // 3 all give 30.
        EXPECT_EQ(card->marks->custom_minimum_size(), c.marks);
        EXPECT_EQ(card->stamp != nullptr, c.stamp);
        // Both shader parameters carry the same value: 1 for a locked card and 0 for the others.
        for (const char* p : {"amount", "darken"}) {
            const ShaderParam* param = card->portrait_material()->param(p);
            ASSERT_NE(param, nullptr) << p;
            EXPECT_FLOAT_EQ(param->v[0], c.grey) << p;
        }
        // All the cards here share the name Card_acuarela, so each is freed before the next is
        // added under the same root.
        card->free_now();
    }
}

TEST_F(StageCardTest, AMissingPortraitLeavesAPlainCardWithItsStrip) {
    start();
    StageRow r = row(true);
    r.id = "acuarela";
    // This card is the counterpart: with no portrait path of its own it finds its picture through
    // the id.
    StageCard* found = make_card(r, StageCard::State::PENDING, std::nullopt);
    EXPECT_NE(found->portrait->texture(), nullptr);

    r.id = "sin_retrato";
    r.portrait = "assets/retratos/no_existe.png";
    StageCard* plain = make_card(r, StageCard::State::PENDING, std::nullopt);
    EXPECT_EQ(plain->portrait->texture(), nullptr);
    EXPECT_EQ(plain->status_text, "Seco");
    EXPECT_GT(plain->strip->size().y, 0.0f);
    // The strip's top plus its height must equal the card's height, which is what keeps it on the
    // bottom edge without a picture.
    EXPECT_FLOAT_EQ(plain->strip->position().y + plain->strip->size().y, StageCard::SIZE.y);
}

TEST_F(StageCardTest, LargerTextMakesTheStripTallerOnTheBottomEdge) {
    start();
    StageRow r = row(true);
    r.id = "acuarela";
    // The restored state is needed here because it is the one that creates the stamp read at the
    // end.
    StageCard* card = make_card(r, StageCard::State::RESTORED, std::nullopt);
    const float before = card->strip->size().y;
    settings->set_text_scale(1.5);
    frames(2);
    EXPECT_GT(card->strip->size().y, before);
    EXPECT_FLOAT_EQ(card->strip->position().y + card->strip->size().y, card->size().y);
    // The stamp stays tilted, 6 px above the middle.
    EXPECT_FLOAT_EQ(card->stamp->rotation(), -0.16f);
    // Position plus half the height is the stamp's vertical middle. On a card 100 high it would
    // have to be 44.
    EXPECT_FLOAT_EQ(card->stamp->position().y + card->stamp->size().y * 0.5f, card->size().y * 0.5f - 6.0f);
}

}  // namespace
}  // namespace kelvo
