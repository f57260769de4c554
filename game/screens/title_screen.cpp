#include "game/screens/title_screen.h"

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_manager.h"
#include "game/cinematics/cine_panel.h"
#include "game/cinematics/opening_cinematic.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/screens/options_panel.h"
#include "game/screens/update_notice.h"

namespace kelvo {

TitleScreen::TitleScreen() : Control("TitleScreen") { set_anchors_preset(AnchorPreset::FullRect); }

TitleScreen::~TitleScreen() = default;

void TitleScreen::enter_tree() {
    Control::enter_tree();
    if (built_) return;
    built_ = true;
    build();
    update_notice = UpdateNotice::attach(*this);
    if (Audio* audio = Audio::of(this)) audio->play_music(MUSIC);
    tree()->push_deferred([self = WeakRef<TitleScreen>(this)] {
        if (TitleScreen* s = self.get()) s->focus_default();
    });
}

void TitleScreen::process(double dt) { advance(dt); }

void TitleScreen::sfx(const char* id) {
    if (Audio* audio = Audio::of(this)) audio->sfx(id);
}

TitleScreen::View TitleScreen::view() const {
    if (options_overlay && options_overlay->is_visible()) return View::Options;
    if (confirm_box && confirm_box->is_visible()) return View::Confirm;
    return View::Menu;
}

void TitleScreen::focus_default() {
    if (view() != View::Menu || !new_button) return;
    new_button->grab_focus();
}

// Views change focus at once, so keys pressed right after one opens reach it; at the end of the
// frame the control takes it only if nothing that shows holds it then.
void TitleScreen::focus_now(Control* c) {
    c->grab_focus();
    if (!is_inside_tree()) return;
    tree()->push_deferred([w = WeakRef<Control>(c)] {
        Control* target = w.get();
        UiManager* ui = target ? UiManager::of(*target) : nullptr;
        if (!ui || !target->is_visible_in_tree()) return;
        Control* owner = ui->focus_owner();
        if (!owner || !owner->is_visible_in_tree()) target->grab_focus();
    });
}

void TitleScreen::open_options() {
    options_overlay->show();
    menu_->hide();
    focus_now(options->first_focus());
}

void TitleScreen::close_options() {
    options_overlay->hide();
    menu_->set_visible(!confirm_box->is_visible());
    focus_now(options_button);
}

void TitleScreen::show_confirm(bool notice) {
    // One panel, two uses: the question before a new game, or the notice of an unreadable save.
    confirm_label->set_text(notice ? LOAD_FAILED_TEXT : CONFIRM_TEXT);
    confirm_row_->set_visible(!notice);
    notice_back->set_visible(notice);
    // Back in the menu, the focus returns to the button that asked.
    confirm_opener_ = notice ? continue_button : new_button;
    confirm_box->show();
    menu_->hide();
    focus_now(notice ? notice_back : confirm_no);
}

void TitleScreen::close_confirm() {
    confirm_box->hide();
    menu_->show();
    Button* back_to = confirm_opener_ && confirm_opener_->is_visible() ? confirm_opener_ : new_button;
    focus_now(back_to);
}

bool TitleScreen::handle_back() {
    switch (view()) {
        case View::Options:
            sfx("menu_back");
            close_options();
            return true;
        case View::Confirm:
            sfx("menu_back");
            close_confirm();
            return true;
        case View::Menu:
            break;
    }
    return false;
}

void TitleScreen::unhandled_input(InputEvent& event) {
    bool back = event_as<InputEventBackRequest>(event) != nullptr;
    if (!back) {
        if (const auto* key = event_as<InputEventKey>(event); key && key->echo) return;
        const Input* input = Input::of(*this);
        back = input && input->map().match(event, "ui_cancel").pressed;
    }
    // Only a back that closed something is used up; on the bare menu it stays for others.
    if (back && handle_back()) event.handled = true;
}

void TitleScreen::advance(double delta) {
    background_clock += delta;
    if (background_clock < BACKGROUND_SECONDS) return;
    background_clock = 0.0;
    image_index = 1 - image_index;
    const Vec2 drift = image_index == 0 ? Vec2{1.0f, 0.0f} : Vec2{-1.0f, 0.0f};
    background->show_image(std::string(OpeningCinematic::IMAGES[static_cast<size_t>(image_index)]), true, BACKGROUND_SECONDS,
                           drift);
}

void TitleScreen::press_new() {
    const GameState* state = GameState::of(this);
    if (state && state->has_save())
        show_confirm(false);
    else
        start_new_game();
}

void TitleScreen::start_new_game() {
    if (GameState* state = GameState::of(this)) state->new_game();
    action_taken.emit("new");
    navigate(OPENING_SCENE);
}

void TitleScreen::press_continue() {
    GameState* state = GameState::of(this);
    // Playing on after a failed load would run on empty progress and the next save would write it
    // over the player's file: stay here and say so.
    if (state && state->load_state() != ConfigFile::Error::Ok) {
        show_confirm(true);
        return;
    }
    action_taken.emit("continue");
    navigate(state && state->intro_cleared ? SELECT_SCENE : INTRO_SCENE);
}

void TitleScreen::press_quit() {
    action_taken.emit("quit");
    if (auto_navigate && is_inside_tree()) tree()->quit(0);
}

void TitleScreen::navigate(const char* scene_id) {
    if (!auto_navigate || !is_inside_tree()) return;
    // An id nobody registered is logged by the tree; this screen then stays, never a blank one.
    tree()->change_scene_to(scene_id);
}

}  // namespace kelvo
