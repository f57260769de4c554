#pragma once
// UpdateNotice: the only face of the update service. A small card in the bottom-right corner of the
// title screen that offers a newer build, follows its download, verification and install, tells a
// failure, and drives the Updater with its buttons. With large text (above COMPACT_SCALE) it
// shrinks to a pill in the top-right corner that opens the card in the middle of the screen over a
// dim, with the focus held inside the card until back closes it. A full-screen widget that lets
// the pointer through everywhere except on its own controls. Without the Updater service it stays
// hidden and does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace kelvo {

class Button;
class ColorRect;
class Label;
class Panel;
class ProgressBar;
class TitleScreen;
class Updater;

class UpdateNotice : public Control {
public:
    static constexpr const char* NAME = "UpdateNotice";
    // Text scales above this one show the pill instead of the corner card.
    static constexpr float COMPACT_SCALE = 1.3f;
    static constexpr float CARD_WIDTH = 196.0f;
    static constexpr float CARD_WIDTH_EXPANDED = 360.0f;
    static constexpr int TITLE_SIZE = 11;
    static constexpr int BODY_SIZE = 9;
    static constexpr int BUTTON_SIZE = 9;

    explicit UpdateNotice(std::string name = NAME);
    ~UpdateNotice() override;

    // Makes the screen's notice and adds it above the menu and below the options overlay; its
    // `closed` gives the focus back to the screen's menu.
    static UpdateNotice* attach(TitleScreen& screen);

    // The pill, not the corner card: the Settings service says the text is larger than COMPACT_SCALE.
    bool is_compact() const;
    // The card or the pill shows.
    bool is_showing() const;
    // Opens the card from the pill; its first button takes the focus at the end of the frame.
    void expand();
    // Closes the open card back to the pill, which takes the focus at the end of the frame.
    void collapse();
    // Brings texts, buttons, layout and focus in line with the service's state.
    void refresh();
    // The text under the progress bar for `done` of `total` bytes: "50 % · 150 MB de 300 MB".
    static std::string progress_text(int64_t done, int64_t total);

    // Parts, built on entering the tree.
    Panel* card = nullptr;
    Button* pill = nullptr;
    ColorRect* dim = nullptr;
    Label* title_label = nullptr;
    Label* body_label = nullptr;
    ProgressBar* progress = nullptr;
    Button* update_button = nullptr;
    Button* later_button = nullptr;
    Button* skip_button = nullptr;
    Button* web_button = nullptr;
    // The card is open from the pill.
    bool expanded = false;

    // The notice stopped showing.
    Signal<> closed;

    void enter_tree() override;
    void unhandled_input(InputEvent& event) override;

private:
    void build();
    Button* add_button(Control& parent, const char* text, const char* name, void (UpdateNotice::*action)());
    void fill_texts();
    void lay_out();
    // The card's buttons that can take the focus now, in the order update, later, skip, web.
    std::vector<Button*> focus_ring() const;
    void link_focus_ring();
    // The focus was inside the notice: keep it there when what had it went away.
    void hold_focus();
    void on_progress(int64_t done, int64_t total);

    void press_update();
    void press_later();
    void press_skip();
    void press_web();

    Updater* updater() const;

    bool built_ = false;
    WeakRef<Updater> updater_;
    Connection state_connection_;
    Connection failed_connection_;
    Connection progress_connection_;
    Connection settings_connection_;
    // The last progress of the download under way (total 0: none yet).
    int64_t done_ = 0;
    int64_t total_ = 0;
    // The focus was inside the notice when its last button went away (verifying, installing): the
    // next button that shows takes it, so a pad or keyboard player is never left without focus.
    bool focus_owed_ = false;
};

}  // namespace kelvo
