// Focus: directional choice, explicit neighbours, next / previous, deferred grabs, rebuilding
// in place, and which controls the focus skips.

#include "tests/engine/ui/ui_fixture.h"

namespace kelvo {
namespace {

using test::UiTree;

// A 3x3 grid of focusable buttons (row-major), 40x20 each, 8 px apart, at the screen's top-left.
struct Grid3 {
    UiTree t;
    std::vector<Button*> cell;
    explicit Grid3(int disabled = -1) {
        auto* grid = t.layer->add<GridContainer>(3);
        grid->set_separation(8, 8);
        for (int i = 0; i < 9; ++i) {
            auto* b = grid->add<Button>("", "Celda" + std::to_string(i));
            b->set_custom_minimum_size({40, 20});
            if (i == disabled) b->set_disabled(true);
            cell.push_back(b);
        }
        t.frame();
    }
    int focused() const {
        for (int i = 0; i < 9; ++i)
            if (cell[static_cast<size_t>(i)]->has_focus()) return i;
        return -1;
    }
};

TEST(UiFocus, DirectionPicksTheNearestCellThatWayAndSkipsTheDisabledOne) {
    struct Case {
        int from;
        Key key;
        int want;  // -1: the focus stays where it was
    };
    // The middle cell (4) is disabled.
    const Case
        cases[] =
            {
                {0, Key::Right, 1}, {0, Key::Down, 3}, {0, Key::Up, 0},   {0, Key::Left, 0},
                {3, Key::Right, 5},  // straight over the disabled cell beats the diagonal neighbours
                {1, Key::Down, 7},  {7, Key::Up, 1},   {5, Key::Left, 3}, {8, Key::Up, 5},
                {6, Key::Right, 7}, {2, Key::Left, 1}, {8, Key::Down, 8},
            };
    for (const Case& c : cases) {
        Grid3 g(4);
        g.cell[static_cast<size_t>(c.from)]->grab_focus();
        g.t.tap_key(c.key);
        EXPECT_EQ(g.focused(), c.want) << "from " << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST(UiFocus, AcrossRowsOfUnequalWidthsTheOneMostInLineWinsThenReadingOrder) {
    // An options-like column: a wide check box over three small buttons, a full-width button over
    // a pair that shares the width, a small button over a wide one and a wide one over a pair
    // of which only the right one lies under it.
    UiTree t;
    auto place = [&](const char* name, float x, float y, float w) {
        auto* b = t.layer->add<Button>("", name);
        b->set_rect({x, y, w, 20});
        return b;
    };
    Button* check = place("Casilla", 0, 0, 300);
    Button* s100 = place("100", 0, 30, 44);
    Button* s125 = place("125", 50, 30, 44);
    Button* s150 = place("150", 100, 30, 44);
    Button* wide = place("Capas", 0, 60, 300);
    Button* left = place("Opciones", 0, 90, 147);
    Button* right = place("Controles", 153, 90, 147);
    Button* narrow = place("Estrecho", 200, 120, 60);
    Button* under = place("Ancho", 0, 150, 300);
    t.frame();
    struct Case {
        Button* from;
        Key key;
        Button* want;
    };
    const Case cases[] = {
        {check, Key::Down, s100},  // all three lie under it: the first in reading order
        {s150, Key::Up, check},   {s150, Key::Down, wide},
        {s125, Key::Right, s150}, {wide, Key::Down, left},  // both halves lie under it: the left one
        {right, Key::Up, wide},   {right, Key::Down, narrow},
        {left, Key::Down, under},  // nothing straight below the left half but the wide one further on
        {narrow, Key::Up, right},  // the one it lies under, not the nearer edge of the left one
        {under, Key::Up, narrow},
    };
    for (const Case& c : cases) {
        c.from->grab_focus();
        t.tap_key(c.key);
        EXPECT_EQ(t.ui->focus_owner(), c.want) << c.from->name() << " key " << static_cast<int>(c.key);
    }
}

TEST(UiFocus, KeysRightAfterAPageOpensMeasureItsNewLayout) {
    // The page is shown and focused within one frame; its layout is still pending when the next
    // key arrives.
    UiTree t;
    auto* menu = t.root<VBox>();
    auto* open = menu->add<Button>("Opciones");
    auto* page = t.root<VBox>();
    page->hide();
    t.frame();
    Button* second = nullptr;
    open->pressed.connect([&] {
        // Built afresh each time it is shown, as the upgrades page is.
        menu->hide();
        page->show();
        Button* first = page->add<Button>("Reducir movimiento");
        second = page->add<Button>("Subtítulos");
        first->grab_focus();
    });
    open->grab_focus();
    t.tap_key(Key::Return);
    t.tap_key(Key::Down);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->has_focus());
}

TEST(UiFocus, AListScrolledPastItsEdgeIsEnteredWhereItShowsAndWalkedToItsEnd) {
    // A scrolling list of ten rows and a "Volver" button under its edge: from inside the list
    // the rows below its visible part are reached (the list then follows); from outside, only
    // what shows.
    UiTree t;
    auto* page = t.root<VBox>();
    auto* area = page->add<ScrollArea>();
    area->set_follow_focus(true);
    area->set_custom_minimum_size({200, 100});
    area->set_h_size_flags(SizeFlags::SHRINK_BEGIN);
    area->set_v_size_flags(SizeFlags::SHRINK_BEGIN);
    auto* list = area->add<VBox>();
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(list->add<Button>("Fila " + std::to_string(i)));
    // Just under the list, half beside it.
    auto* back = t.layer->add<Button>("Volver");
    back->set_rect({150, 110, 100, 20});
    t.frame();
    rows[0]->grab_focus();
    for (int i = 1; i < 10; ++i) {
        t.tap_key(Key::Down);
        t.frame();
        ASSERT_TRUE(rows[static_cast<size_t>(i)]->has_focus()) << "fila " << i;
    }
    t.tap_key(Key::Down);
    EXPECT_TRUE(back->has_focus());
    t.tap_key(Key::Up);
    EXPECT_TRUE(rows[9]->has_focus());
    // Scrolled back to the top, up from "Volver" lands on the lowest row in view, not on the
    // hidden last one.
    rows[0]->grab_focus();
    t.frame();
    back->grab_focus();
    t.tap_key(Key::Up);
    Control* landed = t.ui->focus_owner();
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(area->global_rect().intersects(landed->global_rect()));
    EXPECT_NE(landed, rows[9]);
    // The rows hidden below the list reach lower than "Volver": down does not dive into them.
    rows[0]->grab_focus();
    t.frame();
    back->grab_focus();
    t.tap_key(Key::Down);
    EXPECT_TRUE(back->has_focus());
}

TEST(UiFocus, GamepadDpadAndStickNavigateLikeKeys) {
    Grid3 g;
    g.cell[0]->grab_focus();
    g.t.pad(PAD_DPAD_RIGHT);
    g.t.pad(PAD_DPAD_RIGHT, false);
    EXPECT_EQ(g.focused(), 1);
    // A stick held past the dead zone sends many values: it moves the focus once per push.
    for (float v : {0.3f, 0.7f, 0.9f, 1.0f, 0.8f}) g.t.stick(PAD_LEFT_Y, v);
    EXPECT_EQ(g.focused(), 4);
    g.t.stick(PAD_LEFT_Y, 0.1f);
    g.t.stick(PAD_LEFT_Y, 0.9f);
    EXPECT_EQ(g.focused(), 7);
    // Synthetic action presses (on-screen buttons, scripts) navigate too.
    g.t.input->action_press("ui_up");
    g.t.input->action_release("ui_up");
    EXPECT_EQ(g.focused(), 4);
}

TEST(UiFocus, HiddenAndUnfocusableControlsAreSkipped) {
    // Two rows of three placed by hand (a grid would close up around a hidden cell).
    UiTree t;
    std::vector<Button*> b;
    for (int i = 0; i < 6; ++i) {
        b.push_back(t.layer->add<Button>("", "B" + std::to_string(i)));
        b.back()->set_rect({static_cast<float>(50 * (i % 3)), static_cast<float>(30 * (i / 3)), 40, 20});
    }
    b[1]->hide();
    b[4]->set_focus_mode(FocusMode::Click);
    t.frame();
    b[0]->grab_focus();
    t.tap_key(Key::Right);
    EXPECT_TRUE(b[2]->has_focus());
    b[3]->grab_focus();
    t.tap_key(Key::Right);
    EXPECT_TRUE(b[5]->has_focus());
    // Straight up is disabled; of the two diagonal cells at equal distance the earlier one wins.
    b[1]->show();
    b[1]->set_disabled(true);
    b[4]->set_focus_mode(FocusMode::All);
    b[4]->grab_focus();
    t.tap_key(Key::Up);
    EXPECT_TRUE(b[0]->has_focus());
}

TEST(UiFocus, ExplicitNeighboursWinAndCanTrapTheFocusInADialog) {
    Grid3 g;
    // A "dialog" of cells 4 and 5: their neighbours point only at each other.
    Button* yes = g.cell[4];
    Button* no = g.cell[5];
    for (FocusDirection d : {FocusDirection::Left, FocusDirection::Right}) {
        yes->set_focus_neighbor(d, no);
        no->set_focus_neighbor(d, yes);
    }
    for (FocusDirection d : {FocusDirection::Up, FocusDirection::Down}) {
        yes->set_focus_neighbor(d, yes);
        no->set_focus_neighbor(d, no);
    }
    yes->grab_focus();
    for (Key k : {Key::Up, Key::Down, Key::Left}) {
        g.t.tap_key(k);
        EXPECT_TRUE(yes->has_focus() || no->has_focus());
    }
    EXPECT_TRUE(no->has_focus());
    // A neighbour that cannot take the focus is passed over along its own link.
    g.cell[0]->set_focus_neighbor(FocusDirection::Right, g.cell[1]);
    g.cell[1]->set_focus_neighbor(FocusDirection::Right, g.cell[8]);
    g.cell[1]->set_disabled(true);
    g.cell[0]->grab_focus();
    g.t.tap_key(Key::Right);
    EXPECT_EQ(g.focused(), 8);
}

TEST(UiFocus, NextAndPreviousFollowLinksElseTreeOrderAndWrap) {
    Grid3 g;
    g.cell[8]->grab_focus();
    g.t.tap_key(Key::Tab);
    EXPECT_EQ(g.focused(), 0);
    g.cell[0]->set_focus_next(g.cell[6]);
    g.t.tap_key(Key::Tab);
    EXPECT_EQ(g.focused(), 6);
    EXPECT_EQ(g.t.ui->find_next_focus(g.cell[0], false), g.cell[8]);
}

TEST(UiFocus, SignalsAndTheSubtreeQuery) {
    UiTree t;
    auto* outer = t.root<VBox>();
    auto* dialog = outer->add<VBox>("Dialogo");
    auto* inside = dialog->add<Button>("Sí");
    auto* outside = outer->add<Button>("Salir");
    t.frame();
    std::vector<std::string> log;
    inside->focus_entered.connect([&] { log.push_back("entra Sí"); });
    inside->focus_exited.connect([&] { log.push_back("sale Sí"); });
    outside->focus_entered.connect([&] { log.push_back("entra Salir"); });
    inside->grab_focus();
    EXPECT_TRUE(dialog->has_focus_within());
    EXPECT_TRUE(outer->has_focus_within());
    outside->grab_focus();
    EXPECT_FALSE(dialog->has_focus_within());
    EXPECT_EQ(log, (std::vector<std::string>{"entra Sí", "sale Sí", "entra Salir"}));
    outside->release_focus();
    EXPECT_EQ(t.ui->focus_owner(), nullptr);
}

TEST(UiFocus, DeferredGrabLandsAtTheEndOfTheFrameAndOnlyIfStillThere) {
    UiTree t;
    auto* col = t.root<VBox>();
    auto* a = col->add<Button>("A");
    auto* b = col->add<Button>("B");
    t.frame();
    a->grab_focus();
    b->grab_focus_deferred();
    EXPECT_TRUE(a->has_focus());
    t.frame();
    EXPECT_TRUE(b->has_focus());

    auto* c = col->add<Button>("C");
    c->grab_focus_deferred();
    c->free_now();
    t.frame();  // must not touch the freed button
    EXPECT_TRUE(b->has_focus());
}

TEST(UiFocus, RebuildingChildrenInPlaceKeepsFocusWorking) {
    UiTree t;
    auto* page = t.root<VBox>();
    auto build = [&](int n) {
        page->free_children();
        std::vector<Button*> out;
        for (int i = 0; i < n; ++i) out.push_back(page->add<Button>("Barniz " + std::to_string(i)));
        return out;
    };
    auto first = build(3);
    t.frame();
    first[1]->grab_focus();
    // Rebuilding frees the focused button: the focus is let go, not left dangling.
    auto second = build(3);
    EXPECT_EQ(t.ui->focus_owner(), nullptr);
    second[1]->grab_focus_deferred();
    t.frame();
    ASSERT_TRUE(second[1]->has_focus());
    t.tap_key(Key::Down);
    EXPECT_TRUE(second[2]->has_focus());
}

TEST(UiFocus, HidingTheFocusedControlsParentLetsTheFocusGo) {
    UiTree t;
    auto* overlay = t.root<VBox>();
    auto* back = overlay->add<Button>("Volver");
    t.frame();
    back->grab_focus();
    overlay->hide();
    EXPECT_EQ(t.ui->focus_owner(), nullptr);
}

TEST(UiFocus, WhilePausedOnlyLayersThatKeepRunningTakeInput) {
    UiTree t;
    auto* game = t.root<VBox>();
    auto* game_button = game->add<Button>("Juego");
    auto* pause_layer = t.tree.root()->add<CanvasLayer>("Pausa", 110);
    pause_layer->set_process_mode(ProcessMode::Always);
    auto* menu = pause_layer->add<VBox>();
    auto* resume = menu->add<Button>("Reanudar");
    auto* options = menu->add<Button>("Opciones");
    t.frame();
    int game_presses = 0, resume_presses = 0;
    game_button->pressed.connect([&] { ++game_presses; });
    resume->pressed.connect([&] { ++resume_presses; });
    t.tree.set_paused(true);

    game_button->grab_focus();
    t.tap_key(Key::Return);
    EXPECT_EQ(game_presses, 0);
    EXPECT_FALSE(game_button->can_take_focus());

    resume->grab_focus();
    t.tap_key(Key::Down);
    EXPECT_TRUE(options->has_focus());
    t.tap_key(Key::Up);
    t.tap_key(Key::Return);
    EXPECT_EQ(resume_presses, 1);
}

}  // namespace
}  // namespace kelvo
