// The pause menu on a bare level: its pages and where each event leads, the hold it keeps on the
// tree's pause beside other overlays, the varnish slots, and the "Ir a cuadro:" grid that only
// debug builds carry.

#include "game/screens/pause_menu.h"

#include <gtest/gtest.h>

#include "engine/app/platform.h"
#include "engine/ui/ui.h"
#include "game/player/player.h"
#include "game/records/barniz_catalog.h"
#include "game/screens/input_remap_page.h"
#include "game/screens/options_panel.h"
#include "game/ui/banner.h"
#include "tests/game/ui/screen_fixture.h"

namespace kelvo {
namespace {

using Page = PauseMenu::Page;
using test::ScreenTest;

// A piece of the level that counts the frames it ran.
class Ticker : public Node {
public:
    Ticker() : Node("Ticker") {}
    void process(double) override { ++frames; }
    int frames = 0;
};

class PauseMenuTest : public ScreenTest {
public:
    using ScreenTest::back_request;
    using ScreenTest::frame;
    using ScreenTest::tap;

    // A level holding only the menu; `grid` decides the "Ir a cuadro:" grid before it builds.
    PauseMenu* start_menu(bool grid = false) {
        test::ScreenServices with;
        with.game_data = true;
        with.input_config = true;
        start(with);
        auto level = std::make_unique<Node>("Nivel");
        menu = level->add<PauseMenu>();
        menu->debug_grid = grid;
        // The grid stays empty while it is being built: set before the level enters the tree.
        tree.change_scene(std::move(level));
        tree.flush_scene_change();
        frame();
        menu->resumed.connect([this] { ++resumed; });
        menu->exit_requested.connect([this] { ++exits; });
        return menu;
    }
    void key(Key k, Scan s, bool echo = false) {
        InputEventKey e;
        e.key = k;
        e.physical = s;
        e.pressed = true;
        e.echo = echo;
        input->parse_event(e);
        frame();
    }
    Control* focused() const { return ui->focus_owner(); }

    PauseMenu* menu = nullptr;
    int resumed = 0;
    int exits = 0;
};

struct Transition {
    const char* what;
    std::optional<Page> from;  // none: hidden
    std::function<void(PauseMenuTest&, PauseMenu&)> event;
    std::optional<Page> to;
    bool paused;
    int resumed;
    std::string scene = "Nivel";
};

void tap_pause(PauseMenuTest& t, PauseMenu&) { t.tap("pause"); }
void back(PauseMenuTest& t, PauseMenu&) { t.back_request(); }
std::function<void(PauseMenuTest&, PauseMenu&)> press(Button* PauseMenu::*button) {
    return [button](PauseMenuTest& t, PauseMenu& m) {
        (m.*button)->pressed.emit();
        t.frame();
    };
}

const std::vector<Transition> TRANSITIONS = {
    {"pausa con el juego en marcha", std::nullopt, tap_pause, Page::MAIN, true, 0},
    {"atrás con el juego en marcha", std::nullopt, back, Page::MAIN, true, 0},
    // The pause key held down repeats: only its first press counts.
    {"repetición de la tecla", std::nullopt, [](PauseMenuTest& t, PauseMenu&) { t.key(Key::Escape, Scan::Escape, true); },
     std::nullopt, false, 0},
    {"open_page", std::nullopt, [](PauseMenuTest&, PauseMenu& m) { m.open_page(Page::CONTROLS); }, Page::CONTROLS, true, 0},
    {"Reanudar", Page::MAIN, press(&PauseMenu::resume_button), std::nullopt, false, 1},
    {"pausa en la principal", Page::MAIN, tap_pause, std::nullopt, false, 1},
    {"atrás en la principal", Page::MAIN, back, std::nullopt, false, 1},
    {"Capas y Barnices", Page::MAIN, press(&PauseMenu::capas_button), Page::CAPAS, true, 0},
    {"Opciones", Page::MAIN, press(&PauseMenu::options_button), Page::OPTIONS, true, 0},
    {"Controles", Page::MAIN, press(&PauseMenu::controls_button), Page::CONTROLS, true, 0},
    {"Salir al título", Page::MAIN, press(&PauseMenu::exit_button), Page::CONFIRM_EXIT, true, 0},
    {"Volver de capas", Page::CAPAS, press(&PauseMenu::capas_back), Page::MAIN, true, 0},
    {"Volver de opciones", Page::OPTIONS, press(&PauseMenu::options_back), Page::MAIN, true, 0},
    {"pausa en opciones", Page::OPTIONS, tap_pause, Page::MAIN, true, 0},
    {"atrás en controles", Page::CONTROLS, back, Page::MAIN, true, 0},
    {"No", Page::CONFIRM_EXIT, press(&PauseMenu::confirm_no), Page::MAIN, true, 0},
    {"atrás con reasignación", Page::CONTROLS,
     [](PauseMenuTest& t, PauseMenu& m) {
         m.controls->begin_capture("jump", "pad");
         t.back_request();
         EXPECT_FALSE(m.controls->is_capturing());
     },
     Page::CONTROLS, true, 0},
    {"Sí, salir", Page::CONFIRM_EXIT, press(&PauseMenu::confirm_yes), std::nullopt, false, 0, "TitleScreen"},
};

class PauseTransitions : public PauseMenuTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(PauseTransitions, LeadsWhereItShould) {
    const Transition& c = GetParam();
    start_menu();
    if (c.from) {
        menu->open_page(*c.from);
        frame();
    }
    audio->sfx_log.clear();
    c.event(*this, *menu);
    frame();
    EXPECT_EQ(current_scene_name(), c.scene);
    if (c.scene != "Nivel") {
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(tree.is_paused());
        return;
    }
    EXPECT_EQ(menu->is_open(), c.to.has_value());
    if (c.to) {
        EXPECT_EQ(menu->current_page(), *c.to);
    }
    EXPECT_EQ(tree.is_paused(), c.paused);
    EXPECT_EQ(resumed, c.resumed);
    // Closing sounds last, after any button's press.
    if (c.resumed) {
        EXPECT_EQ(audio->sfx_log.back(), "menu_back");
    }
    if (!c.from && c.to) {
        EXPECT_TRUE(played("pause"));
    }
}

INSTANTIATE_TEST_SUITE_P(Pausa, PauseTransitions, ::testing::ValuesIn(TRANSITIONS),
                         [](const ::testing::TestParamInfo<Transition>& info) { return "caso" + std::to_string(info.index); });

TEST_F(PauseMenuTest, EachPageFocusesItsFirstControlAndShowingOneEmptiesTheStatus) {
    start_menu();
    menu->open();
    frame();
    EXPECT_EQ(focused(), menu->resume_button);
    const std::vector<std::pair<Page, std::function<Control*()>>> pages = {
        {Page::CAPAS, [this] { return menu->capas_back; }},  // no varnishes owned
        {Page::OPTIONS, [this] { return menu->options->first_focus(); }},
        {Page::CONTROLS, [this] { return menu->controls->cell("jump", "kb"); }},
        {Page::CONFIRM_EXIT, [this] { return menu->confirm_no; }},
    };
    for (const auto& [page, first] : pages) {
        menu->show_page(page);
        frame();
        EXPECT_EQ(focused(), first()) << static_cast<int>(page);
        EXPECT_TRUE(menu->page(page)->is_visible());
        EXPECT_FALSE(menu->page(Page::MAIN)->is_visible());
    }
    menu->controls->begin_capture("dash", "kb");
    EXPECT_NE(menu->status_text(), "");
    menu->show_page(Page::MAIN);
    EXPECT_EQ(menu->status_text(), "");
    EXPECT_FALSE(menu->controls->is_capturing());
}

TEST_F(PauseMenuTest, AnotherOverlaysHoldIsNeverReleasedByTheMenu) {
    start_menu();
    auto* intro = tree.current_scene()->add<Node>("BossIntro");
    auto* level = tree.current_scene()->add<Ticker>();
    auto ran = [this, level] {
        const int before = level->frames;
        frames(3);
        return level->frames > before;
    };

    // Another overlay holds the game: "pause" does not open the menu under it.
    tree.pause(intro);
    tap("pause");
    EXPECT_FALSE(menu->is_open());
    back_request();
    EXPECT_FALSE(menu->is_open());
    EXPECT_FALSE(ran());
    tree.unpause(intro);
    EXPECT_TRUE(ran());

    // Opened first, then another overlay pauses too: closing the menu leaves the game paused.
    tap("pause");
    ASSERT_TRUE(menu->is_open());
    EXPECT_FALSE(ran());
    tree.pause(intro);
    menu->resume_button->pressed.emit();
    EXPECT_FALSE(menu->is_open());
    EXPECT_TRUE(tree.is_paused());
    EXPECT_FALSE(ran());
    tree.unpause(intro);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_TRUE(ran());

    // The menu going away with the level lets go of its hold.
    tap("pause");
    ASSERT_TRUE(tree.is_paused());
    menu->free_now();
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(PauseMenuTest, APausePressedDuringAPausingBannerOpensTheMenuAsItLetsGo) {
    start_menu();
    auto* banner = tree.current_scene()->add<Banner>();
    auto* level = tree.current_scene()->add<Ticker>();
    frame();
    // A found capa piece holds the game for 1.5 s; the player asks for the pause meanwhile.
    banner->show_text("Pieza de capa encontrada", 1.5, true);
    run_for(0.5);
    tap("pause");
    const int before = level->frames;
    run_for(1.2);
    EXPECT_FALSE(banner->is_open());
    EXPECT_TRUE(menu->is_open());
    EXPECT_EQ(menu->current_page(), Page::MAIN);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(level->frames, before) << "the game ran between the banner and the menu";
    tap("pause");
    EXPECT_FALSE(menu->is_open());
    EXPECT_FALSE(tree.is_paused());

    // A banner that does not hold the game leaves "pause" as it always was: the menu at once.
    banner->show_text("Boceto rescatado", 2.0, false);
    tap("pause");
    EXPECT_TRUE(menu->is_open());
    tap("pause");

    // A boss introduction taking the game over from the banner keeps the last word.
    auto* intro = tree.current_scene()->add<Node>("BossIntro");
    banner->show_text("Pieza de capa encontrada", 0.5, true);
    tap("pause");
    tree.pause(intro);
    run_for(1.0);
    EXPECT_FALSE(menu->is_open());
    tree.unpause(intro);
    frames(3);
    EXPECT_FALSE(menu->is_open());
}

TEST_F(PauseMenuTest, ThreeEquippedVarnishesLeaveNoRoomForAFourth) {
    start_menu();
    state->barnices = {"iman_gotas", "marea_serena", "tinta_viva", "grafito_firme"};
    state->barnices_equipped = {"iman_gotas", "marea_serena", "tinta_viva"};
    auto* hero = tree.current_scene()->add<Player>();
    hero->sync_barnices_from_state(*state);
    menu->open_page(Page::CAPAS);
    frame();
    ASSERT_EQ(menu->varnish_buttons.size(), 4u);
    EXPECT_EQ(focused(), menu->varnish_button("iman_gotas"));
    EXPECT_EQ(menu->varnish_button("iman_gotas")->text().rfind("[Equipado] ", 0), 0u);
    EXPECT_EQ(menu->varnish_button("grafito_firme")->text().rfind("[ ] ", 0), 0u);

    menu->varnish_button("grafito_firme")->pressed.emit();
    EXPECT_EQ(menu->status_text(), "Las 3 ranuras están llenas. Desequipa un Barniz primero.");
    EXPECT_EQ(state->barnices_equipped.size(), 3u);
    EXPECT_FALSE(state->has_barniz_equipped("grafito_firme"));

    // Unequipping one makes room; each toggle rebuilds the page and keeps the focus on that varnish.
    Button* old_button = menu->varnish_button("tinta_viva");
    old_button->pressed.emit();
    frame();
    EXPECT_EQ(menu->status_text(), "Desequipado: " + BarnizCatalog::display_name("tinta_viva") + ".");
    EXPECT_NE(menu->varnish_button("tinta_viva"), old_button);
    EXPECT_EQ(focused(), menu->varnish_button("tinta_viva"));
    menu->varnish_button("grafito_firme")->pressed.emit();
    frame();
    EXPECT_EQ(menu->status_text(), "Equipado: " + BarnizCatalog::display_name("grafito_firme") + ".");
    EXPECT_TRUE(state->has_barniz_equipped("grafito_firme"));
    EXPECT_EQ(focused(), menu->varnish_button("grafito_firme"));
    // The hero wears what the progress says.
    EXPECT_TRUE(hero->has_barniz("grafito_firme"));
    EXPECT_FALSE(hero->has_barniz("tinta_viva"));

    menu->show_page(Page::MAIN);
    EXPECT_EQ(menu->status_text(), "");
}

TEST_F(PauseMenuTest, TheMainPageCountsTheHerosDeathsInTheLevel) {
    start_menu();
    menu->open();
    EXPECT_EQ(menu->deaths_text(), "") << "no hero (the stage select's menu): no line";
    menu->close();
    auto* hero = tree.current_scene()->add<Player>();
    frame();
    menu->open();
    EXPECT_EQ(menu->deaths_text(), "Muertes: 0");
    menu->close();
    hero->take_damage(99, 0.0f);
    hero->take_damage(0, 0.0f);  // refused: the respawn's invulnerability
    menu->open();
    EXPECT_EQ(menu->deaths_text(), "Muertes: 1");
    // Back on the main page from another, the count is read again.
    menu->show_page(Page::OPTIONS);
    hero->iframes = 0.0f;
    hero->take_damage(99, 0.0f);
    menu->show_page(Page::MAIN);
    EXPECT_EQ(menu->deaths_text(), "Muertes: 2");
    EXPECT_EQ(focused(), menu->resume_button) << "the line takes no focus";
}

TEST(PauseMenuBuild, TheGoToGridFollowsTheDebugBuildFlag) {
    PauseMenu plain;
    EXPECT_EQ(plain.debug_grid, platform::is_debug_build());
}

TEST_F(PauseMenuTest, ReleaseBuildsHaveNoGoToGrid) {
    start_menu(false);
    EXPECT_EQ(menu->go_to_grid, nullptr);
    EXPECT_EQ(menu->page(Page::MAIN)->find_child("GoToHeading", true), nullptr);
}

TEST_F(PauseMenuTest, TheGoToGridLeavesForAPaintingWithoutResuming) {
    start_menu(true);
    ASSERT_NE(menu->go_to_grid, nullptr);
    // The workshop has a scene of its own.
    const auto entries = PauseMenu::go_to_scenes(data->cuadros());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(menu->go_to_grid->child_count(), entries.size());
    menu->open();
    auto* go = dynamic_cast<Button*>(menu->go_to_grid->find_child("Ir" + entries.front().text, false));
    ASSERT_NE(go, nullptr);
    // A scene nobody registered is told in one line, and the menu stays open over the level.
    missing_scenes.insert(entries.front().scene);
    log_lines.clear();
    go->pressed.emit();
    frame();
    EXPECT_EQ(log_lines.size(), 1u);
    EXPECT_EQ(current_scene_name(), "Nivel");
    EXPECT_TRUE(menu->is_open());
    EXPECT_TRUE(tree.is_paused());

    missing_scenes.clear();
    go->pressed.emit();
    frame();
    EXPECT_EQ(current_scene_name(), test::INTRO_STAND_IN);
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(resumed, 0);
}

}  // namespace
}  // namespace kelvo
