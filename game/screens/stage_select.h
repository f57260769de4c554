#pragma once
// StageSelect: the hub between levels. A grid of cards, one per selectable painting, from which the
// player enters a painting's level; below it, once all eight paintings are restored, the door to
// the final gallery; at the bottom a panel that describes the card in focus. A full-screen widget
// built in code every time it enters the tree: states, stains, the door and every text are decided
// then and not refreshed while it stays open. It carries its own pause menu.
//
// A player who has not cleared the workshop is sent there instead, and nothing is built. Entering a
// painting goes through the class registry: the painting's own scene id, or else a new painting
// level scene (CuadroScene) told the painting's id. An id nobody registered is logged in one line
// and the screen stays, never a blank one. Missing services are tolerated: without the game data
// there are no cards, without the saved progress every playable card is pending and dry.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/records/mancha_info.h"
#include "game/screens/stage_card.h"

namespace kelvo {

class Button;
class Label;
class PauseMenu;

class StageSelect : public Control {
public:
    static constexpr const char* SCENE_ID = "game/screens/stage_select";
    static constexpr const char* INTRO_SCENE = "game/screens/intro_level";
    static constexpr const char* GALERIA_ID = "galeria";
    static constexpr const char* MUSIC = "select";
    static constexpr const char* LOCKED_NOTICE = "Próximamente: este cuadro aún no se puede visitar.";
    static constexpr const char* DOOR_TEXT = "Galería de Difuso";
    static constexpr const char* DOOR_INFO_FORMAT = "Galería de Difuso · Tramo final y revancha de jefes (%d / 8)";

    StageSelect();
    ~StageSelect() override;

    // Off: choosing emits `chosen` but changes no scene, and neither does the redirect.
    bool auto_enter = true;
    // Send a player who has not cleared the workshop to the workshop level.
    bool redirect_if_locked = true;
    // Show the gallery door whatever the progress.
    bool debug_unlock_galeria = false;

    // The cards in grid order.
    std::vector<StageCard*> cards;
    // The gallery door (its row hidden until the gallery opens).
    Button* galeria_button = nullptr;
    PauseMenu* pause_menu = nullptr;
    Button* pause_button = nullptr;
    Label* name_line = nullptr;
    Label* info_line = nullptr;
    Label* notice_line = nullptr;
    // "Próximamente" right after a locked card was pressed; "" after any change of focus.
    std::string notice_text;
    // The screen sent the player to the workshop instead of building itself.
    bool redirected = false;

    // The card of a painting, or null.
    StageCard* card_for(const std::string& id) const;
    // Fills the information panel for a card.
    void describe(const StageCard& card);
    // The state a painting's card takes from its row and the saved progress.
    static StageCard::State state_for(const StageRow& stage, bool defeated);
    // The information line of a card: title, pigment and the state's part(s), joined by " · ".
    static std::string info_text(const StageRow& stage, StageCard::State state, const std::optional<ManchaInfo>& mancha);
    // Whether the gallery door shows.
    bool galeria_unlocked() const;

    // The painting id, or "galeria" for the door, once the player chooses, before any scene change.
    Signal<const std::string&> chosen;

    void enter_tree() override;

private:
    // Building (stage_select_build.cpp).
    void build();
    void build_header(Control& column);
    void build_grid(Control& column);
    void build_door(Control& column);
    void build_info(Control& column);
    StageCard* add_card(Control& grid, const StageRow& stage);

    // The sound rule and the notice's end, on every focus of a card or the door.
    void note_focus();
    void press_card(StageCard& card);
    void press_door();
    void enter(const StageRow& stage);
    void focus_first_card();

    bool built_ = false;
    // The first focus after building is silent: the screen gives it, the player did not move.
    bool moved_once_ = false;
};

}  // namespace kelvo
