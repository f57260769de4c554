#include "game/screens/pause_menu.h"

#include <cstdio>

#include "engine/app/platform.h"
#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_manager.h"
#include "game/core/audio.h"
#include "game/core/draw_order.h"
#include "game/core/game_state.h"
#include "game/levels/banner_receiver.h"
#include "game/player/player.h"
#include "game/records/barniz_catalog.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/input_remap_page.h"
#include "game/screens/options_panel.h"
#include "game/ui/banner.h"

namespace kelvo {

std::vector<PauseMenu::GoTo> PauseMenu::go_to_scenes(const CuadroRegistry& cuadros) {
    std::vector<GoTo> out;
    for (const auto& def : cuadros.debug_menu_defs()) out.push_back({def->effective_short_label(), def->scene_path});
    return out;
}

PauseMenu::PauseMenu() : CanvasLayer(NAME, draw_order::canvas::PAUSE_MENU), debug_grid(platform::is_debug_build()) {
    set_process_mode(ProcessMode::Always);
    set_visible(false);
}

PauseMenu::~PauseMenu() = default;

void PauseMenu::enter_tree() {
    if (built_) return;
    built_ = true;
    build();
    set_shown(false);
}

bool PauseMenu::is_open() const { return root && root->is_visible(); }

std::string PauseMenu::status_text() const { return status_line ? status_line->text() : std::string(); }

std::string PauseMenu::deaths_text() const {
    return deaths_line && deaths_line->is_visible() ? deaths_line->text() : std::string();
}

void PauseMenu::refresh_deaths() {
    if (!deaths_line) return;
    // The stage select's menu has no hero: the line stays hidden there.
    const auto* hero = tree() ? dynamic_cast<const LevelHero*>(tree()->first_node_in_group("player")) : nullptr;
    deaths_line->set_visible(hero != nullptr);
    if (!hero) return;
    char text[64];
    std::snprintf(text, sizeof text, DEATHS_FORMAT, hero->deaths);
    deaths_line->set_text(text);
}

void PauseMenu::set_shown(bool shown) {
    set_visible(shown);
    // The layer is no widget: its root must hide too, so the focus and the pointer leave the menu.
    if (root) root->set_visible(shown);
}

void PauseMenu::set_status(const std::string& text) {
    if (!status_line) return;
    status_line->set_text(text);
    // An empty line takes no room, so the small pages stay small.
    status_line->set_visible(!text.empty());
}

void PauseMenu::open() {
    if (!root) return;
    if (!is_open()) {
        UiManager* ui = UiManager::of(*this);
        focus_before_ = ui ? ui->focus_owner() : nullptr;
        opener_ = nullptr;
        set_shown(true);
        if (tree()) tree()->pause(this);
        if (Audio* audio = Audio::of(this)) audio->sfx("pause");
    }
    show_page(Page::MAIN);
}

void PauseMenu::open_page(Page p) {
    open();
    show_page(p);
}

void PauseMenu::close() {
    if (controls) controls->cancel_capture();
    set_shown(false);
    if (tree()) tree()->unpause(this);
    if (Audio* audio = Audio::of(this)) audio->sfx("menu_back");
    if (Control* before = focus_before_.get()) before->grab_focus_deferred();
    focus_before_ = nullptr;
    resumed.emit();
}

void PauseMenu::show_page(Page p) {
    if (!root) return;
    if (controls) controls->cancel_capture();
    // Leaving the main page remembers the button that did it: coming back lands there.
    if (page_ == Page::MAIN && p != Page::MAIN) {
        UiManager* ui = UiManager::of(*this);
        Control* owner = ui ? ui->focus_owner() : nullptr;
        opener_ = owner && pages_[static_cast<size_t>(Page::MAIN)]->is_ancestor_of(owner) ? owner : nullptr;
    }
    page_ = p;
    for (int i = 0; i < PAGE_COUNT; ++i) pages_[i]->set_visible(i == static_cast<int>(p));
    set_status("");
    const bool fills = p == Page::OPTIONS || p == Page::CONTROLS || p == Page::CAPAS;
    const unsigned flags = fills ? SizeFlags::FILL : SizeFlags::SHRINK_CENTER;
    panel->set_h_size_flags(flags);
    panel->set_v_size_flags(flags);
    if (p == Page::CAPAS) rebuild_capas();
    if (p == Page::MAIN) refresh_deaths();
    // At once, so keys pressed right after the page opens reach it; again at the end of the frame
    // in case a slot of this press moved the focus elsewhere meanwhile.
    if (is_open()) focus_first_control();
    tree()->push_deferred([self = WeakRef<PauseMenu>(this)] {
        PauseMenu* m = self.get();
        if (!m || !m->is_open()) return;
        UiManager* ui = UiManager::of(*m);
        Control* owner = ui ? ui->focus_owner() : nullptr;
        if (!owner || !m->pages_[static_cast<size_t>(m->page_)]->is_ancestor_of(owner)) m->focus_first_control();
    });
}

void PauseMenu::focus_first_control() {
    Control* first = nullptr;
    switch (page_) {
        case Page::MAIN:
            first = opener_ && opener_->can_take_focus() ? opener_.get() : resume_button;
            break;
        case Page::CAPAS:
            first = varnish_buttons.empty() ? capas_back : varnish_buttons.front().second;
            break;
        case Page::OPTIONS:
            first = options->first_focus();
            break;
        case Page::CONTROLS:
            first = controls->first_focus();
            break;
        case Page::CONFIRM_EXIT:
            first = confirm_no;
            break;
    }
    if (first) first->grab_focus();
}

void PauseMenu::unhandled_input(InputEvent& event) {
    bool wanted = event_as<InputEventBackRequest>(event) != nullptr;
    if (!wanted) {
        const Input* input = Input::of(*this);
        wanted = input && input->map().is_action_pressed(event, "pause");
    }
    if (!wanted || !root) return;
    if (controls && controls->is_capturing()) {
        controls->cancel_capture();
    } else if (!is_open()) {
        // A boss introduction or the result screen holds the game: they decide when it runs again.
        // A banner's hold is over in a moment: the menu opens as it lets go, never lost.
        if (tree()->is_paused_by_other(this)) {
            Banner* banner = banner_holding_pause();
            if (!banner) return;
            if (!open_when_free_) {
                open_when_free_ = true;
                // On the banner's own closing step, so not one frame of the game runs in between.
                banner->finished.connect(
                    this, [this] { open_if_free(); }, CONNECT_ONE_SHOT);
            }
            event.handled = true;
            return;
        }
        open();
    } else if (page_ == Page::MAIN) {
        close();
    } else {
        show_page(Page::MAIN);
    }
    event.handled = true;
}

Banner* PauseMenu::banner_holding_pause() const {
    for (Node* n : tree()->nodes_in_group(BannerReceiver::GROUP))
        if (tree()->holds_pause(n))
            if (auto* banner = dynamic_cast<Banner*>(n)) return banner;
    return nullptr;
}

void PauseMenu::open_if_free() {
    if (!open_when_free_) return;
    open_when_free_ = false;
    // Someone else may have taken the game over meanwhile (a boss introduction): it decides.
    if (!is_open() && tree() && !tree()->is_paused_by_other(this)) open();
}

void PauseMenu::go_to(const std::string& scene) {
    // An id nobody registered is told by the tree in one line; the menu then stays as it was.
    if (!tree()->change_scene_to(scene)) return;
    if (controls) controls->cancel_capture();
    set_shown(false);
    tree()->unpause(this);
}

void PauseMenu::confirm_exit() {
    exit_requested.emit();
    if (!auto_exit || !is_inside_tree()) return;
    if (!tree()->change_scene_to(TITLE_SCENE)) return;
    set_shown(false);
    tree()->unpause(this);
}

void PauseMenu::toggle_barniz(const std::string& id) {
    GameState* state = GameState::of(this);
    if (!state) return;
    if (!state->toggle_barniz(id)) {
        char buf[128];
        std::snprintf(buf, sizeof buf, FULL_SLOTS_FORMAT, GameState::BARNIZ_SLOTS);
        set_status(buf);
        return;
    }
    tree()->call_group_as<Player>("player", [state](Player& hero) { hero.sync_barnices_from_state(*state); });
    const std::string name = BarnizCatalog::display_name(id);
    set_status((state->has_barniz_equipped(id) ? "Equipado: " : "Desequipado: ") + name + ".");
    rebuild_capas();
    tree()->push_deferred([self = WeakRef<PauseMenu>(this), id] {
        PauseMenu* m = self.get();
        if (!m || !m->is_open()) return;
        if (Button* b = m->varnish_button(id)) b->grab_focus();
    });
}

Button* PauseMenu::varnish_button(const std::string& id) const {
    for (const auto& [vid, b] : varnish_buttons)
        if (vid == id) return b;
    return nullptr;
}

}  // namespace kelvo
