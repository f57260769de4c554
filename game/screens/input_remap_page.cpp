/*
 * Keeps a table of buttons, one for each action and device, and runs one capture at a time through
 * it. Pressing a cell sets `capture`; input() then watches the events until one fits, and commit()
 * hands it to InputConfig, saves and reports the outcome. `capture` is the page's whole state:
 * while it is empty, input() lets everything through. Cell texts are written only by refill(),
 * which reads the bindings and `capture` afresh, so a change to either needs a refill() after it.
 */
#include "game/screens/input_remap_page.h"

#include <cmath>
#include <cstdio>

#include "engine/input/input_events.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_area.h"
#include "game/core/audio.h"
#include "game/core/input_config.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr float HINT_WIDTH = 300.0f;
constexpr float LABEL_WIDTH = 150.0f;
constexpr float CELL_WIDTH = 110.0f;

// build() stores and cell() looks up through this same key: "jump" and "kb" give "jump|kb".
std::string cell_key(const std::string& action, const std::string& device) { return action + "|" + device; }

// `fmt` must hold exactly one %s. The result is cut at 255 bytes, so an overlong label shortens
// the line instead of overrunning the buffer.
std::string format1(const char* fmt, const std::string& a) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a.c_str());
    return buf;
}

std::string format2(const char* fmt, const std::string& a, const std::string& b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str());
    return buf;
}

// Either match is enough, so Escape cancels by its place on the keyboard and also by its meaning
// where a layout moves it.
bool is_escape(const InputEventKey& key) { return key.physical == Scan::Escape || key.key == Key::Escape; }

}  // namespace

InputRemapPage::InputRemapPage(std::string name) : VBox(std::move(name)) { set_separation(6.0f); }

Button* InputRemapPage::cell(const std::string& action, const std::string& device) const {
    // find() rather than operator[], so an unknown pair gives null and leaves no empty entry in
    // the map.
    auto it = cells.find(cell_key(action, device));
    return it == cells.end() ? nullptr : it->second;
}

// Null until the page has entered the tree once, since build() fills the map.
Control* InputRemapPage::first_focus() const { return cell("jump", "kb"); }

void InputRemapPage::enter_tree() {
    VBox::enter_tree();
    // The widgets are made on the first entry only; a second build() would double the table. The
    // watch and the texts below are renewed on every entry, because exit_tree() drops the watch
    // and bindings may change while the page is out.
    if (!built_) {
        built_ = true;
        build();
    }
    if (InputConfig* config = InputConfig::of(this))
        bindings_watch_ = config->bindings_changed.connect(this, [this] { refill(); });
    refill();
}

void InputRemapPage::exit_tree() {
    // A capture never outlives the page, nor does the watch on the bindings.
    capture.reset();
    // Entering again makes a new connection; with the old one still in place each change would run
    // refill() twice.
    bindings_watch_.disconnect();
    VBox::exit_tree();
}

void InputRemapPage::menu_ok() {
    if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
}

void InputRemapPage::status(const std::string& text) {
    if (on_status) on_status(text);
}

void InputRemapPage::build() {
    auto* hint = add_child(UiText::label(HINT, UiText::THEME_BASE));
    hint->set_name("Hint");
    hint->set_wrap(true);
    hint->set_custom_minimum_size({HINT_WIDTH, 0.0f});

    auto* scroll = add<ScrollArea>("Scroll");
    scroll->set_horizontal_enabled(false);
    scroll->set_follow_focus(true);
    scroll->set_v_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    scroll->set_custom_minimum_size({0.0f, 60.0f});
    auto* grid = scroll->add<GridContainer>(3, "Table");
    grid->set_separation(8.0f, 3.0f);
    grid->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
    for (const char* heading : {"Acción", "Teclado", "Mando"})
        grid->add_child(UiText::label(heading, UiText::THEME_BASE, UiText::GOLD));
    // ACTIONS and LABELS run in parallel: index i is the same action in both.
    for (size_t i = 0; i < InputConfig::ACTIONS.size(); ++i) {
        const std::string action = InputConfig::ACTIONS[i];
        auto* label = grid->add_child(UiText::label(InputConfig::LABELS[i], UiText::THEME_BASE));
        label->set_wrap(true);
        label->set_custom_minimum_size({LABEL_WIDTH, 0.0f});
        label->set_h_size_flags(SizeFlags::FILL | SizeFlags::EXPAND);
        label->set_v_size_flags(SizeFlags::SHRINK_CENTER);
        for (const char* device : InputConfig::DEVICES) {
            auto* b = grid->add<Button>("", "Cell_" + action + "_" + device);
            // As wide as its bindings need, so the pad's pairs of d-pad and stick read in full;
            // the action names give way instead, by wrapping.
            b->set_custom_minimum_size({CELL_WIDTH, 0.0f});
            // The action and device are captured as copies, since the press comes long after these
            // loop variables are gone.
            b->pressed.connect(this, [this, action, dev = std::string(device)] {
                menu_ok();
                begin_capture(action, dev);
            });
            cells[cell_key(action, device)] = b;
        }
    }

    // Under the cells it acts on, so moving down from the table lands on it.
    auto* row = add<HBox>("Bottom");
    row->set_separation(8.0f);
    row->set_alignment(BoxAlign::End);
    reset_button = row->add<Button>("Restaurar valores por defecto", "Reset");
    reset_button->pressed.connect(this, [this] {
        menu_ok();
        reset_defaults();
    });
    back_button = row->add<Button>("Volver", "Back");
    back_button->pressed.connect(this, [this] {
        menu_ok();
        if (on_back) on_back();
    });
}

void InputRemapPage::refill() {
    const InputConfig* config = InputConfig::of(this);
    for (const char* action : InputConfig::ACTIONS) {
        for (const char* device : InputConfig::DEVICES) {
            Button* b = cell(action, device);
            if (!b) continue;
            // `capture` holds std::string, so these comparisons are by text and not by pointer.
            if (capture && capture->action == action && capture->device == device)
                b->set_text(capture->device == "kb" ? PROMPT_KB : PROMPT_PAD);
            else
                b->set_text(config ? config->describe_slot(action, device) : std::string());
        }
    }
}

void InputRemapPage::begin_capture(const std::string& action, const std::string& device) {
    // This comes first because it empties the status line and `capture`; run later, it would wipe
    // the new capture and its message.
    cancel_capture();
    capture = Capture{action, device};
    refill();
    status(format1(CAPTURE_FORMAT, InputConfig::label_of(action)));
}

void InputRemapPage::cancel_capture() {
    // Without this return, begin_capture() would redraw the table and blank the status line even
    // when nothing was being captured.
    if (!capture) return;
    capture.reset();
    refill();
    status("");
}

void InputRemapPage::reset_defaults() {
    InputConfig* config = InputConfig::of(this);
    if (!config) return;
    config->reset_defaults();
    refill();
    status(RESET_DONE);
}

void InputRemapPage::input(InputEvent& event) {
    if (!capture || event.handled) return;
    const bool keyboard = capture->device == "kb";
    if (const auto* key = event_as<InputEventKey>(event)) {
        // Releases and repeats are left alone. The key that pressed the cell may still be down
        // when the capture starts, and its repeats would otherwise bind it at once.
        if (!key->pressed || key->echo) return;
        // Marked before the choice below, so during a gamepad capture an ordinary key is used up
        // too: it binds nothing, and no widget acts on it.
        event.handled = true;
        // Tested before the binding, so Escape can't be assigned to an action from here.
        if (is_escape(*key))
            cancel_capture();
        else if (keyboard)
            commit(event);
        return;
    }
    if (keyboard) return;
    if (const auto* button = event_as<InputEventGamepadButton>(event)) {
        if (!button->pressed) return;
        event.handled = true;
        commit(event);
        return;
    }
    if (const auto* axis = event_as<InputEventGamepadAxis>(event)) {
        // The limit itself is not enough and the sign doesn't matter: 0.5 is ignored, -0.75 is
        // taken. Small stick drift therefore can't end a capture.
        if (std::fabs(axis->value) <= AXIS_THRESHOLD) return;
        event.handled = true;
        commit(event);
    }
}

// Needs a capture under way, which input() has checked, and an event of the kind that capture
// waits for: rebind() is given the action and the event but not the device.
void InputRemapPage::commit(const InputEvent& event) {
    // Copied out before the reset destroys it. Ending the capture ahead of rebind() means that any
    // refill() from here on shows the cell's binding instead of its prompt.
    const Capture done = *capture;
    capture.reset();
    InputConfig* config = InputConfig::of(this);
    if (!config) return;
    // The action that lost this input, or empty when none did.
    const std::string loser = config->rebind(done.action, event);
    const bool saved = config->save_config() == ConfigFile::Error::Ok;
    refill();
    std::string line;
    // The loser fills the first gap of the format and the new owner the second. A steal that was
    // saved shows this line alone; with a failed write, NOT_SAVED follows it after a space.
    // Without a steal the line is just SAVED or NOT_SAVED.
    if (!loser.empty()) line = format2(STEAL_FORMAT, InputConfig::label_of(loser), InputConfig::label_of(done.action));
    // The steal matters most, so it stays first; a failed write is told after it.
    if (!saved)
        line = line.empty() ? NOT_SAVED : line + " " + NOT_SAVED;
    else if (line.empty())
        line = SAVED;
    status(line);
}

}  // namespace kelvo
