// TitleScreen: building the widgets, in drawing order.

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/canvas.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/draw_control.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/spacer.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/opening_cinematic.h"
#include "game/core/game_state.h"
#include "game/screens/options_panel.h"
#include "game/screens/title_screen.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color BACKDROP = Color::from_rgba8(0x0a, 0x0a, 0x14);
// Half transparent, so the painting still shows through behind the title and the menu.
constexpr Color VEIL{0.03f, 0.03f, 0.08f, 0.5f};
constexpr Color OPTIONS_DIM{0.04f, 0.05f, 0.1f, 0.86f};
constexpr Color BADGE_FILL{0.14f, 0.1f, 0.24f, 0.88f};
constexpr float MENU_BUTTON_WIDTH = 190.0f;
constexpr int MENU_BUTTON_SIZE = 14;
constexpr float CONFIRM_TEXT_WIDTH = 260.0f;
constexpr float CONFIRM_BUTTON_WIDTH = 80.0f;
constexpr int CONFIRM_BUTTON_SIZE = 13;
constexpr float STAR_SIZE = 14.0f;

// The badge's star: ten points 36 degrees apart from straight up, long and short in turn.
void paint_star(Canvas& canvas, const DrawControl& /*self*/) {
    // The centre is half of STAR_SIZE on both axes, and 7.0 - 6.5 leaves 0.5 around the tips,
    // which is half the width of the 1.0 outline. Change these numbers together with STAR_SIZE, or
    // the outline no longer fits the box.
    constexpr float OUTER = 6.5f, INNER = 2.8f;
    const Vec2 center{7.0f, 7.0f};
    std::array<Vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
        // With y growing downwards, -90 degrees points up: i = 0 lands at (7, 0.5), the top tip,
        // and i = 1 at -54 degrees on the inner radius.
        const float angle = -std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? OUTER : INNER;
        points[static_cast<size_t>(i)] = center + Vec2{std::cos(angle), std::sin(angle)} * r;
    }
    canvas.draw_polygon(points, UiText::GOLD);
    canvas.draw_polyline(points, UiText::INK, 1.0f, true);
}

// The rectangle ignores the mouse, so a backdrop or veil never takes a click meant for a widget. A
// caller that wants clicks blocked changes the filter on the returned pointer, as the options dim
// does.
ColorRect* add_full_rect(Control& parent, Color color, const char* name) {
    auto* rect = parent.add<ColorRect>(color, name);
    rect->set_anchors_preset(AnchorPreset::FullRect);
    rect->set_mouse_filter(MouseFilter::Ignore);
    return rect;
}

}  // namespace

// Runs once, from enter_tree behind built_, and has to finish before UpdateNotice::attach, which
// looks up options_overlay to find its own place among the children. The overlay is added last so
// that it covers the menu.
void TitleScreen::build() {
    add_full_rect(*this, BACKDROP, "Backdrop");
    background = add<CinePanel>("Background");
    // Image 0 drifting right matches the starting image_index of 0 and the rule in advance(), so
    // the first swap, after BACKGROUND_SECONDS, goes to image 1 drifting left.
    background->show_image(std::string(OpeningCinematic::IMAGES[0]), true, BACKGROUND_SECONDS, {1.0f, 0.0f});
    add_full_rect(*this, VEIL, "Veil");
    build_column(*this);
    build_options_overlay();
}

// The margin, centre and column span far more than the buttons, so each ignores the mouse. The
// badge and the confirmation panel are built here too, because the visibility lines at the end
// write to completion_badge.
void TitleScreen::build_column(Control& parent) {
    auto* margin = parent.add<MarginContainer>(12.0f, "Margin");
    margin->set_anchors_preset(AnchorPreset::FullRect);
    margin->set_mouse_filter(MouseFilter::Ignore);
    auto* center = margin->add<CenterContainer>("Center");
    center->set_mouse_filter(MouseFilter::Ignore);
    auto* column = center->add<VBox>("Column");
    column->set_separation(10.0f);
    column->set_mouse_filter(MouseFilter::Ignore);

    column->add_child(UiText::label("KELVO", 38, UiText::GOLD, true))->set_name("Title");
    column->add_child(UiText::label("Plataformas pintadas al óleo", 12, UiText::CREAM, true))->set_name("Tagline");
    build_badge(*column);
    column->add<Spacer>(false, Vec2{0.0f, 6.0f}, "Gap");

    // The buttons get a box of their own so that show_confirm and open_options can hide them all
    // at once. The confirmation panel is a sibling in the column, not a child, and so stays
    // visible while the menu is hidden.
    menu_ = column->add<VBox>("Menu");
    menu_->set_separation(5.0f);
    new_button = add_menu_button(*menu_, "Nueva partida", &TitleScreen::press_new);
    continue_button = add_menu_button(*menu_, "Continuar", &TitleScreen::press_continue);
    options_button = add_menu_button(*menu_, "Opciones", &TitleScreen::press_options);
    quit_button = add_menu_button(*menu_, "Salir", &TitleScreen::press_quit);

    build_confirm(*column);

    // Decided once: the screen does not follow later changes of the progress.
    const GameState* state = GameState::of(this);
    // Without a GameState both widgets stay hidden. close_confirm relies on this flag as well: it
    // gives the focus back to this button only while it is visible, and otherwise to new_button.
    continue_button->set_visible(state && state->has_save());
    completion_badge->set_visible(state && state->game_completed);
}

// The text doubles as the widget's name. The member pointer is copied into the handler and called
// on this screen after the sound, since the action may change the scene or quit.
Button* TitleScreen::add_menu_button(VBox& menu, const char* text, void (TitleScreen::*action)()) {
    auto* b = menu.add<Button>(text, text);
    b->set_custom_minimum_size({MENU_BUTTON_WIDTH, 0.0f});
    UiText::bind(*b, MENU_BUTTON_SIZE);
    b->focus_entered.connect(this, [this] { sfx("menu_move"); });
    b->pressed.connect(this, [this, action] {
        sfx("menu_ok");
        (this->*action)();
    });
    return b;
}

void TitleScreen::build_badge(VBox& column) {
    completion_badge = column.add<Panel>("CompletionBadge");
    // Keeps the badge at the width of its own content, centred, instead of stretching it across
    // the column.
    completion_badge->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    StyleBox box = StyleBox::flat(BADGE_FILL);
    box.set_border(2.0f, UiText::GOLD);
    box.corner_radius = 4.0f;
    box.content_margin = {10.0f, 3.0f, 10.0f, 3.0f};
    completion_badge->set_style(box);
    auto* row = completion_badge->add<HBox>("Row");
    row->set_separation(6.0f);
    row->set_alignment(BoxAlign::Center);
    auto* star = row->add<DrawControl>(paint_star, "Star");
    star->set_custom_minimum_size({STAR_SIZE, STAR_SIZE});
    star->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    row->add_child(UiText::label("Gran Lienzo restaurado", 11, UiText::GOLD, true))->set_name("Text");
    // Hidden until build_column has looked at game_completed.
    completion_badge->hide();
}

// The answer row and the single back button live in the same box, and show_confirm shows one of
// them and sets the matching text. As built, the panel is in its question form: question text,
// answers visible, back button hidden.
void TitleScreen::build_confirm(VBox& column) {
    confirm_box = column.add<Panel>("ConfirmBox");
    confirm_box->set_style(UiText::panel_style());
    auto* inner = confirm_box->add<VBox>("Column");
    inner->set_separation(8.0f);
    confirm_label = inner->add_child(UiText::label(CONFIRM_TEXT, 12, UiText::CREAM, true));
    confirm_label->set_name("Question");
    confirm_label->set_wrap(true);
    confirm_label->set_custom_minimum_size({CONFIRM_TEXT_WIDTH, 0.0f});

    auto* row = inner->add<HBox>("Answers");
    row->set_separation(10.0f);
    row->set_alignment(BoxAlign::Center);
    confirm_row_ = row;
    // Wires only the focus sound, because the two answers do different things when pressed. The
    // inner handler captures this alone, so nothing refers to the local row once building is over.
    auto answer = [this, row](const char* text) {
        auto* b = row->add<Button>(text, text);
        b->set_custom_minimum_size({CONFIRM_BUTTON_WIDTH, 0.0f});
        UiText::bind(*b, CONFIRM_BUTTON_SIZE);
        b->focus_entered.connect(this, [this] { sfx("menu_move"); });
        return b;
    };
    // show_confirm puts the focus on this answer, so confirming without reading closes the panel
    // and leaves the save alone.
    confirm_no = answer("No");
    confirm_no->pressed.connect(this, [this] {
        sfx("menu_back");
        close_confirm();
    });
    confirm_yes = answer("Sí");
    // Goes straight to start_new_game; press_new would find the save again and reopen the same
    // question.
    confirm_yes->pressed.connect(this, [this] {
        sfx("menu_ok");
        start_new_game();
    });

    notice_back = inner->add<Button>("Volver", "NoticeBack");
    notice_back->set_custom_minimum_size({CONFIRM_BUTTON_WIDTH, 0.0f});
    notice_back->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    UiText::bind(*notice_back, CONFIRM_BUTTON_SIZE);
    notice_back->focus_entered.connect(this, [this] { sfx("menu_move"); });
    // Shares close_confirm with "No"; confirm_opener_ tells it which menu button gets the focus
    // back.
    notice_back->pressed.connect(this, [this] {
        sfx("menu_back");
        close_confirm();
    });
    notice_back->hide();
    // Must start hidden: view() would otherwise report Confirm, and focus_default would refuse to
    // focus the menu.
    confirm_box->hide();
}

// The heading and the back button sit outside the scroll area, so they stay in place however long
// the form is.
void TitleScreen::build_options_overlay() {
    options_overlay = add<Control>("OptionsOverlay");
    options_overlay->set_anchors_preset(AnchorPreset::FullRect);
    // Takes the mouse, unlike the other full-screen rectangles. open_options hides the menu but
    // not the update notice, which lies underneath and would otherwise still receive clicks beside
    // the panel.
    add_full_rect(*options_overlay, OPTIONS_DIM, "Dim")->set_mouse_filter(MouseFilter::Stop);
    auto* margin = options_overlay->add<MarginContainer>(10.0f, "Margin");
    margin->set_anchors_preset(AnchorPreset::FullRect);
    margin->set_mouse_filter(MouseFilter::Ignore);
    auto* panel = margin->add<Panel>("Panel");
    panel->set_style(UiText::panel_style());
    auto* column = panel->add<VBox>("Column");
    column->set_separation(8.0f);
    column->add_child(UiText::label("Opciones", UiText::THEME_BASE, UiText::GOLD, true))->set_name("Heading");
    auto* scroll = column->add<ScrollArea>("Scroll");
    scroll->set_horizontal_enabled(false);
    // Moving the focus with keys can reach a row outside the visible part; the scroll then follows
    // it.
    scroll->set_follow_focus(true);
    scroll->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    scroll->set_custom_minimum_size({0.0f, 60.0f});
    options = scroll->add<OptionsPanel>("Options");
    options->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    auto* back = column->add<Button>("Volver", "Back");
    back->set_h_size_flags(SizeFlags::SHRINK_CENTER);
    back->set_custom_minimum_size({CONFIRM_BUTTON_WIDTH, 0.0f});
    back->focus_entered.connect(this, [this] { sfx("menu_move"); });
    // The same sound and call as handle_back uses for this view, so the button and the back key
    // behave alike.
    back->pressed.connect(this, [this] {
        sfx("menu_back");
        close_options();
    });
    UiText::bind_theme(*options_overlay, UiText::THEME_BASE);
    options_overlay->hide();
}

}  // namespace kelvo
