/*
 * Presents the updater's offer of a newer build over the title screen, either as a card or, with
 * large text, as a small button that opens into one. On entering the tree it builds its widgets
 * once and then listens to the settings and the updater. Apart from download progress, changes go
 * through refresh, which works out visibility, texts, layout and focus links again from the
 * updater's state, the text scale and the expanded flag. The card's buttons change no widget
 * themselves: they call the updater, and its signals lead back to refresh. Without an updater
 * nothing is shown.
 */
#include "game/screens/update_notice.h"

#include <cstdio>

#include "engine/input/input.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_manager.h"
#include "game/core/audio.h"
#include "game/core/settings.h"
#include "game/core/update_manifest.h"
#include "game/core/updater.h"
#include "game/screens/title_screen.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr Color DIM{0.03f, 0.03f, 0.08f, 0.8f};
constexpr float SEPARATION = 5.0f;
constexpr float ROW_SEPARATION = 6.0f;
constexpr float CARD_MARGIN = 10.0f;
constexpr float PILL_MARGIN = 8.0f;
// Title and body are this much narrower than the card (its content margins).
constexpr float TEXT_INSET = 20.0f;
constexpr float BAR_HEIGHT = 8.0f;

// The pattern must contain exactly one %s and no other conversion. Results over 511 bytes are cut,
// so this suits short titles and version strings, not free text.
std::string format(const char* pattern, const std::string& a) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, a.c_str());
    return buf;
}

using State = Updater::State;

}  // namespace

// Covers the whole screen so that the card and the pill can be anchored to its corners, and
// ignores the mouse so that the menu below stays clickable.
UpdateNotice::UpdateNotice(std::string name) : Control(std::move(name)) {
    set_anchors_preset(AnchorPreset::FullRect);
    set_mouse_filter(MouseFilter::Ignore);
}

UpdateNotice::~UpdateNotice() = default;

// Call it after the screen has built its overlay. Taking the overlay's index pushes the overlay
// one place up: with the screen's five children the overlay is at 4, so the notice moves from 5 to
// 4 and the overlay ends at 5. Without an overlay the notice simply stays last.
UpdateNotice* UpdateNotice::attach(TitleScreen& screen) {
    auto* notice = screen.add<UpdateNotice>(NAME);
    // Above the menu, below the options overlay.
    if (Control* overlay = screen.options_overlay; overlay && overlay->parent() == &screen)
        screen.move_child(notice, overlay->index_in_parent());
    // Once the notice is gone its buttons can't hold the focus, so the menu takes it;
    // focus_default declines by itself while another view is open.
    notice->closed.connect(&screen, [&screen] { screen.focus_default(); });
    return notice;
}

// Null when enter_tree found no service, so callers check it. fill_texts is the exception, because
// refresh has already checked.
Updater* UpdateNotice::updater() const { return updater_.get(); }

// Without settings the text counts as normal size. The comparison is strict: a scale equal to
// COMPACT_SCALE still gets the full card.
bool UpdateNotice::is_compact() const {
    const Settings* settings = Settings::of(this);
    return settings && settings->text_scale > COMPACT_SCALE;
}

// The null checks let this be asked before build() has run.
bool UpdateNotice::is_showing() const { return (card && card->is_visible()) || (pill && pill->is_visible()); }

// The widgets come before the connections because the handlers write to them. The settings are
// connected even without an updater, in which case refresh returns at once.
void UpdateNotice::enter_tree() {
    Control::enter_tree();
    if (built_) return;
    built_ = true;
    build();
    if (Settings* settings = Settings::of(this))
        settings_connection_ = settings->changed.connect(this, [this](const std::string& key) {
            // The text scale is the one setting that matters here, since it decides between card
            // and pill.
            if (key == "text_scale") refresh();
        });
    Updater* service = Updater::of(this);
    if (!service) return;
    updater_ = service;
    state_connection_ = service->state_changed.connect(this, [this](Updater::State) { refresh(); });
    // A retry can fail again without leaving "error": the card must still tell the new reason.
    failed_connection_ = service->failed.connect(this, [this](const std::string&) { refresh(); });
    progress_connection_ =
        service->download_progress.connect(this, [this](int64_t done, int64_t total) { on_progress(done, total); });
    // The signals report only later changes, so the state the updater is already in is drawn
    // first, and only then is it asked to check.
    refresh();
    service->auto_check();
}

// The dim is added before the card so that it lies beneath it. Dim, card and pill all start
// hidden; refresh decides which of them appear.
void UpdateNotice::build() {
    dim = add<ColorRect>(DIM, "Dim");
    dim->set_anchors_preset(AnchorPreset::FullRect);
    // Visible only behind the expanded card, where it keeps clicks away from the menu.
    dim->set_mouse_filter(MouseFilter::Stop);
    dim->hide();

    card = add<Panel>("Card");
    card->set_style(UiText::panel_style());
    card->hide();
    auto* column = card->add<VBox>("Column");
    column->set_separation(SEPARATION);
    column->set_mouse_filter(MouseFilter::Ignore);

    title_label = column->add<Label>("", "Title");
    UiText::style(*title_label, TITLE_SIZE, UiText::GOLD);
    title_label->set_wrap(true);
    body_label = column->add<Label>("", "Body");
    UiText::style(*body_label, BODY_SIZE, UiText::CREAM);
    body_label->set_wrap(true);

    progress = column->add<ProgressBar>("Progress");
    // Values are percentages, as on_progress and fill_texts set them.
    progress->set_range(0.0, 100.0);
    progress->set_show_percentage(false);
    progress->set_custom_minimum_size({0.0f, BAR_HEIGHT});
    progress->hide();

    auto* row = column->add<HBox>("Row");
    row->set_separation(ROW_SEPARATION);
    row->set_mouse_filter(MouseFilter::Ignore);
    update_button = add_button(*row, "Actualizar", "Update", &UpdateNotice::press_update);
    later_button = add_button(*row, "Más tarde", "Later", &UpdateNotice::press_later);
    for (Button* b : {update_button, later_button}) b->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    skip_button = add_button(*column, "No avisar de esta versión", "Skip", &UpdateNotice::press_skip);
    web_button = add_button(*column, "Abrir la web de descarga", "Web", &UpdateNotice::press_web);
    for (Button* b : {skip_button, web_button}) b->set_wrap(true);

    pill = add<Button>("", "Pill");
    UiText::bind(*pill, BUTTON_SIZE);
    pill->set_anchors_preset(AnchorPreset::TopRight);
    // The four offsets describe a single point, 8 units in from the top and right edges, so the
    // pill's size comes from its content.
    pill->set_offsets(-PILL_MARGIN, PILL_MARGIN, -PILL_MARGIN, PILL_MARGIN);
    pill->pressed.connect(this, [this] {
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
        expand();
    });
    pill->hide();
}

// The name is separate from the text because fill_texts changes the labels with the state, for
// example "Actualizar" to "Reintentar".
Button* UpdateNotice::add_button(Control& parent, const char* text, const char* name, void (UpdateNotice::*action)()) {
    auto* b = parent.add<Button>(text, name);
    b->set_focus_mode(FocusMode::All);
    UiText::bind(*b, BUTTON_SIZE);
    b->pressed.connect(this, [this, action] {
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
        (this->*action)();
    });
    return b;
}

void UpdateNotice::expand() {
    if (!pill || !pill->is_visible()) return;
    expanded = true;
    // Has to come before the ring is read: focus_ring lists only visible buttons, and the card
    // becomes visible here. If the offer has lapsed meanwhile, refresh clears expanded, the ring
    // is empty and no focus moves.
    refresh();
    const std::vector<Button*> ring = focus_ring();
    if (!ring.empty()) ring.front()->grab_focus_deferred();
}

// Folds the card back into the pill without telling the updater, so the offer and any running
// download are untouched.
void UpdateNotice::collapse() {
    if (!expanded) return;
    expanded = false;
    refresh();
    if (pill->is_visible()) pill->grab_focus_deferred();
}

void UpdateNotice::refresh() {
    Updater* service = updater();
    if (!service || !built_) return;
    // Both values are read before any visibility changes, since hiding the focused button could
    // lose the answer. A focus still owed from an earlier state counts as held.
    const bool had_focus = has_focus_within() || focus_owed_;
    const bool was_showing = is_showing();

    const bool show = service->should_show_notice();
    const bool compact = is_compact();
    // Only the compact form can be expanded. If the text scale drops while the card is open, the
    // card moves to its corner and the dim goes away.
    if (!compact || !show) expanded = false;
    // Three outcomes when there is something to show: normal text gives the corner card without
    // dim, compact gives the pill, and compact with expanded gives the centred card over the dim.
    const bool card_shows = show && (!compact || expanded);
    card->set_visible(card_shows);
    pill->set_visible(show && compact && !expanded);
    dim->set_visible(card_shows && expanded);

    // closed is emitted only on the step from showing to hidden; a further refresh finds
    // was_showing false and stays silent. The owed focus is dropped because the title screen takes
    // over from here.
    if (!show) {
        focus_owed_ = false;
        if (was_showing) closed.emit();
        return;
    }
    // The order matters: fill_texts decides which buttons are visible, link_focus_ring links just
    // those, and hold_focus picks its target among them.
    fill_texts();
    lay_out();
    link_focus_ring();
    if (had_focus) hold_focus();
}

void UpdateNotice::fill_texts() {
    const Updater& service = *updater();
    const UpdateInfo& info = service.info();
    const State state = service.state();
    const bool android = service.platform_key() == "android";
    const std::string& version = info.version;

    pill->set_text(format(state == State::Available ? "Actualización disponible: %s" : "Actualización %s: ver", version));

    // Defaults for the two main buttons; each state below overrides only what differs.
    bool update_shows = true, later_shows = true;
    const char* update_text = "Actualizar";
    const char* later_text = "Más tarde";
    switch (state) {
        case State::Available: {
            title_label->set_text(format("Hay una versión nueva: %s", version));
            // Notes run to 400 code points, up to four bytes each: built whole, never cut by a buffer.
            std::string body = "Tienes la " + service.current_version() + ". Descarga de " + update_rules::human_size(info.size) +
                               "; tu partida se conserva.";
            if (!info.notes.empty()) body += "\nNovedades: " + info.notes;
            body_label->set_text(body);
            break;
        }
        case State::Downloading:
            title_label->set_text(format("Descargando la versión %s", version));
            // Until the first progress event total_ is 0, and the size from the update information
            // stands in for it.
            body_label->set_text(progress_text(done_, total_ > 0 ? total_ : info.size));
            update_shows = false;
            later_text = "Cancelar";
            break;
        case State::Verifying:
            title_label->set_text("Comprobando la descarga…");
            body_label->set_text("Verificando que llegó completa y sin daños.");
            // No progress events set the bar in this state, so it is filled here.
            progress->set_value(100.0);
            update_shows = later_shows = false;
            break;
        case State::Ready:
            title_label->set_text(format("Versión %s lista", version));
            body_label->set_text(android ? "Se abrirá el instalador de Android: confirma «Actualizar». Tu partida se conserva."
                                         : "El juego se cerrará y se abrirá solo, ya actualizado. Tu partida se conserva.");
            update_text = android ? "Instalar" : "Reiniciar y actualizar";
            break;
        case State::Applying:
            title_label->set_text("Actualizando…");
            body_label->set_text("No cierres el juego; se volverá a abrir en unos segundos.");
            update_shows = later_shows = false;
            break;
        case State::Error:
            title_label->set_text("No se pudo actualizar");
            body_label->set_text(service.last_error());
            update_text = "Reintentar";
            later_text = "Cerrar";
            break;
        case State::Idle:
        case State::Checking:
            break;
    }
    // Leaving the download clears the counts, so a retry doesn't open with the figures of the
    // previous attempt.
    if (state != State::Downloading) done_ = total_ = 0;
    // Empties a bar that an earlier attempt left filled. Once total_ is known, on_progress owns
    // the value, and a refresh in mid-download must not reset it.
    if (state == State::Downloading && total_ <= 0) progress->set_value(0.0);
    update_button->set_text(update_text);
    later_button->set_text(later_text);
    update_button->set_visible(update_shows);
    later_button->set_visible(later_shows);
    // Hidden along with its two buttons, so that no empty row is left in the column.
    if (Control* row = update_button->parent_control()) row->set_visible(update_shows || later_shows);
    progress->set_visible(state == State::Downloading || state == State::Verifying);
    skip_button->set_visible(state == State::Available);
    // The web page is the way out after an error; on Android it is offered in every state.
    web_button->set_visible(state == State::Error || android);
}

// The cast drops the fraction: 3 of 8 bytes is 37.5 and prints as 37 %. A total of zero or less
// gives 0 % instead of a division by zero.
std::string UpdateNotice::progress_text(int64_t done, int64_t total) {
    const double value = total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 0.0;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %% · %s de %s", static_cast<int>(value), update_rules::human_size(done).c_str(),
                  update_rules::human_size(total).c_str());
    return buf;
}

// Updates the bar and the text directly instead of calling refresh, so visibility, layout and
// focus stay as they are. An event without a usable total is ignored, which also protects the
// division below.
void UpdateNotice::on_progress(int64_t done, int64_t total) {
    if (total <= 0) return;
    done_ = done;
    total_ = total;
    progress->set_value(100.0 * static_cast<double>(done) / static_cast<double>(total));
    const Updater* service = updater();
    // A progress event that arrives in another state must not overwrite that state's message.
    if (service && service->state() == State::Downloading) body_label->set_text(progress_text(done, total));
}

void UpdateNotice::lay_out() {
    const float width = expanded ? CARD_WIDTH_EXPANDED : CARD_WIDTH;
    card->set_custom_minimum_size({width, 0.0f});
    // Both labels wrap, so their width has to follow the card's each time it changes between the
    // two sizes.
    for (Label* l : {title_label, body_label}) l->set_custom_minimum_size({width - TEXT_INSET, 0.0f});
    if (expanded) {
        card->set_anchors_preset(AnchorPreset::Center);
    } else {
        // Pinned by its bottom-right corner; it grows up and to the left.
        card->set_anchors_preset(AnchorPreset::BottomRight);
        card->set_offsets(-CARD_MARGIN, -CARD_MARGIN, -CARD_MARGIN, -CARD_MARGIN);
    }
    queue_layout();
}

// Buttons in the order they appear on the card. Visibility is tested through the ancestors, so a
// hidden card or row yields an empty ring.
std::vector<Button*> UpdateNotice::focus_ring() const {
    std::vector<Button*> ring;
    for (Button* b : {update_button, later_button, skip_button, web_button})
        if (b && b->is_visible_in_tree() && !b->is_disabled()) ring.push_back(b);
    return ring;
}

void UpdateNotice::link_focus_ring() {
    const std::vector<Button*> ring = focus_ring();
    // All four are cleared, hidden ones included, because a link made for an earlier state could
    // still lead to a button that is now hidden.
    for (Button* b : {update_button, later_button, skip_button, web_button}) {
        b->set_focus_next(nullptr);
        b->set_focus_previous(nullptr);
        for (FocusDirection d : {FocusDirection::Left, FocusDirection::Up, FocusDirection::Right, FocusDirection::Down})
            b->set_focus_neighbor(d, nullptr);
    }
    // The corner card shares the screen with the menu, so its buttons are not closed into a ring;
    // only the expanded card keeps the focus to itself.
    if (!expanded) return;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        // Wraps at both ends: with three buttons, index 2 leads on to 0 and index 0 back to 2.
        // Adding n before subtracting keeps the unsigned index from going below zero, and a lone
        // button links to itself.
        Button* next = ring[(i + 1) % n];
        Button* previous = ring[(i + n - 1) % n];
        ring[i]->set_focus_next(next);
        ring[i]->set_focus_previous(previous);
        ring[i]->set_focus_neighbor(FocusDirection::Down, next);
        ring[i]->set_focus_neighbor(FocusDirection::Right, next);
        ring[i]->set_focus_neighbor(FocusDirection::Up, previous);
        ring[i]->set_focus_neighbor(FocusDirection::Left, previous);
    }
}

void UpdateNotice::hold_focus() {
    const UiManager* ui = UiManager::of(*this);
    const Control* owner = ui ? ui->focus_owner() : nullptr;
    // The focus is still on a visible widget of the notice, so it is left there; moving it would
    // throw the player back to the first button on each refresh.
    if (owner && is_ancestor_of(owner) && owner->is_visible_in_tree()) {
        focus_owed_ = false;
        return;
    }
    Control* target = nullptr;
    if (pill->is_visible()) {
        target = pill;
    } else if (const std::vector<Button*> ring = focus_ring(); !ring.empty()) {
        target = ring.front();
    }
    // Nothing to take it now (verifying, installing): the next button that shows takes it.
    focus_owed_ = target == nullptr;
    if (target) target->grab_focus_deferred();
}

// Claims a back only while the expanded card is open. For the corner card or the pill the event
// passes on, and the title screen applies its own rule.
void UpdateNotice::unhandled_input(InputEvent& event) {
    if (!expanded || !card || !card->is_visible()) return;
    if (event_as<InputEventBackRequest>(event)) {
        collapse();
        event.handled = true;
        return;
    }
    // Repeats from a key held down don't count as a new cancel.
    if (const auto* key = event_as<InputEventKey>(event); key && key->echo) return;
    const Input* input = Input::of(*this);
    if (input && input->map().match(event, "ui_cancel").pressed) {
        if (Audio* audio = Audio::of(this)) audio->sfx("menu_back");
        collapse();
        event.handled = true;
    }
}

// One button, two actions: it applies a finished download, and otherwise starts one, also as the
// retry after an error. The state is read at the press, and in any other state the press does
// nothing.
void UpdateNotice::press_update() {
    Updater* service = updater();
    if (!service) return;
    if (service->state() == State::Ready)
        service->apply_update();
    else if (service->state() == State::Available || service->state() == State::Error)
        service->start_download();
}

// Matches the label set in fill_texts: "Cancelar" stops a running download, while "Más tarde" and
// "Cerrar" dismiss the notice.
void UpdateNotice::press_later() {
    Updater* service = updater();
    if (!service) return;
    if (service->state() == State::Downloading)
        service->cancel_download();
    else
        service->dismiss();
}

void UpdateNotice::press_skip() {
    if (Updater* service = updater()) service->skip_this_version();
}

void UpdateNotice::press_web() {
    if (Updater* service = updater()) service->open_web();
}

}  // namespace kelvo
