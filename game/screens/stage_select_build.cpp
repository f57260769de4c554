// StageSelect: building the screen, in drawing order.

#include <cstdio>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel.h"
#include "game/core/game_data.h"
#include "game/core/game_state.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/pause_menu.h"
#include "game/screens/stage_select.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color BACKDROP = Color::from_rgba8(0x10, 0x12, 0x2a);
constexpr int GRID_COLUMNS = 4;
constexpr int TITLE_SIZE = 13;
constexpr int PAUSE_SIZE = 10;
constexpr int DOOR_SIZE = 12;
constexpr Vec2 DOOR_MIN{240.0f, 28.0f};
constexpr int NAME_SIZE = 11;
constexpr int INFO_SIZE = 10;
constexpr Color DOOR_FILL = Color::from_rgba8(0x24, 0x14, 0x38);
constexpr Color DOOR_FILL_LIT = Color::from_rgba8(0x3a, 0x1f, 0x58);
constexpr Color DOOR_BORDER_LIT = Color::from_rgba8(0xff, 0xf6, 0xc8);

// One shape for both looks of the door: the lit one differs in fill, border colour and border
// width, 3 instead of 2.
StyleBox door_box(Color fill, float border, Color border_color) {
    StyleBox box = StyleBox::flat(fill, 4.0f);
    box.set_border(border, border_color);
    box.corner_radius = 3.0f;
    return box;
}

}  // namespace

// Children draw in the order they are added, so the backdrop goes first and the pause menu last,
// over everything else. The four parts of the column stand from top to bottom in call order. The
// information lines are made after the cards and the door that write to them; enter_tree gives the
// first focus from a deferred call, when those lines exist to be filled.
void StageSelect::build() {
    auto* backdrop = add<ColorRect>(BACKDROP, "Backdrop");
    backdrop->set_anchors_preset(AnchorPreset::FullRect);
    auto* margin = add<MarginContainer>(0.0f, "Margin");
    margin->set_margins(14.0f, 8.0f, 14.0f, 6.0f);
    margin->set_anchors_preset(AnchorPreset::FullRect);
    // The margin covers the whole screen and only arranges its contents, so it leaves the pointer
    // to the buttons inside.
    margin->set_mouse_filter(MouseFilter::Ignore);
    auto* column = margin->add<VBox>("Column");
    column->set_separation(4.0f);
    column->set_mouse_filter(MouseFilter::Ignore);
    build_header(*column);
    build_grid(*column);
    build_door(*column);
    build_info(*column);
    pause_menu = add<PauseMenu>();
}

void StageSelect::build_header(Control& column) {
    // The title spans the whole width, so it is centred over the cards; the button lies over its
    // right end in a row of its own.
    auto* header = column.add<MarginContainer>(0.0f, "Header");
    header->set_mouse_filter(MouseFilter::Ignore);
    auto* title = header->add_child(UiText::label("Elige un cuadro", TITLE_SIZE, UiText::GOLD, true));
    title->set_name("Title");
    title->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    auto* buttons = header->add<HBox>("Buttons");
    buttons->set_alignment(BoxAlign::End);
    buttons->set_mouse_filter(MouseFilter::Ignore);
    pause_button = buttons->add<Button>("Pausa", "PauseButton");
    UiText::bind(*pause_button, PAUSE_SIZE);
    // The menu is made after this button, at the end of build, so the handler looks it up when
    // pressed. A menu already open is not opened again.
    pause_button->pressed.connect(this, [this] {
        if (pause_menu && !pause_menu->is_open()) pause_menu->open();
    });
}

void StageSelect::build_grid(Control& column) {
    auto* area = column.add<CenterContainer>("GridArea");
    area->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    area->set_mouse_filter(MouseFilter::Ignore);
    auto* grid = area->add<GridContainer>(GRID_COLUMNS, "Grid");
    grid->set_separation(8.0f, 6.0f);
    const GameData* game = GameData::of(this);
    // The area is already in the column, so without game data the rest of the screen is still laid
    // out around an empty grid.
    if (!game) return;
    // The list keeps the catalogue's order, on which focus_first_card relies. The grid owns the
    // cards and the list only points to them, so it has to be cleared whenever the children are
    // freed.
    for (const StageRow& row : StageCatalog::all(game->cuadros(), game->pigments())) cards.push_back(add_card(*grid, row));
}

StageCard* StageSelect::add_card(Control& grid, const StageRow& stage) {
    const GameData* game = GameData::of(this);
    const GameState* progress = GameState::of(this);
    const StageCard::State state = state_for(stage, progress && progress->is_defeated(stage.id));
    std::optional<ManchaInfo> mancha;
    // Only a painting still to restore carries its stain; the order of defeats decides it.
    if (state == StageCard::State::PENDING && game)
        mancha = game->cuadros().resolve_mancha(stage.id, progress ? progress->visit_order : std::vector<std::string>{});
    auto* card = grid.add<StageCard>();
    card->setup(stage, state, mancha);
    // Hovering gives focus, so the pointer and the keys reach the same handler and the panel
    // follows either.
    card->set_focus_on_hover(true);
    card->focus_entered.connect(this, [this, card] {
        note_focus();
        describe(*card);
    });
    card->pressed.connect(this, [this, card] { press_card(*card); });
    return card;
}

void StageSelect::build_door(Control& column) {
    auto* row = column.add<HBox>("GaleriaRow");
    row->set_alignment(BoxAlign::Center);
    galeria_button = row->add<Button>(DOOR_TEXT, "GaleriaDoor");
    galeria_button->set_custom_minimum_size(DOOR_MIN);
    UiText::bind(*galeria_button, DOOR_SIZE);
    galeria_button->set_style_override("normal", door_box(DOOR_FILL, 2.0f, UiText::GOLD));
    for (const char* look : {"hover", "pressed", "focus"})
        galeria_button->set_style_override(look, door_box(DOOR_FILL_LIT, 3.0f, DOOR_BORDER_LIT));
    galeria_button->set_focus_on_hover(true);
    galeria_button->focus_entered.connect(this, [this] {
        note_focus();
        // The count is read at the moment of focus, 0 without a saved state; three cleared
        // rematches end the line with "(3 / 8)". The cast matches %d, which expects an int, and
        // snprintf would cut a text longer than the buffer.
        const GameState* state = GameState::of(this);
        char info[160];
        std::snprintf(info, sizeof info, DOOR_INFO_FORMAT, state ? static_cast<int>(state->rematches_cleared.size()) : 0);
        if (name_line) name_line->set_text("Difuso");
        if (info_line) info_line->set_text(info);
    });
    galeria_button->pressed.connect(this, [this] { press_door(); });
    // Decided once per build. The row is hidden rather than left out, so galeria_button is set
    // either way.
    row->set_visible(galeria_unlocked());
}

// Name and information start blank and are filled on focus, through describe for a card or by the
// door's own handler. The notice stays hidden until press_card shows it for a locked card, and
// note_focus hides it again.
void StageSelect::build_info(Control& column) {
    auto* panel = column.add<Panel>("Info");
    panel->set_style(UiText::panel_style());
    auto* lines = panel->add<VBox>("Lines");
    lines->set_separation(1.0f);
    name_line = lines->add_child(UiText::label("", NAME_SIZE, UiText::CREAM));
    name_line->set_name("Name");
    info_line = lines->add_child(UiText::label("", INFO_SIZE, UiText::CREAM));
    info_line->set_name("Info");
    info_line->set_wrap(true);
    notice_line = lines->add_child(UiText::label("", INFO_SIZE, UiText::GOLD));
    notice_line->set_name("Notice");
    notice_line->hide();
}

}  // namespace kelvo
