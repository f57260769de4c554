/*
 * Builds the options form and keeps it in step with the Settings service in both directions. A
 * widget's handler writes its value under a settings key; the service's change signal runs
 * refresh(), which sets every widget from the stored values. `syncing_` breaks that circle: while
 * refresh() is setting widgets, their handlers write nothing. build() must run before refresh(),
 * which uses the widgets without checking them.
 */
#include "game/screens/options_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/app/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/audio.h"
#include "game/core/settings.h"
#include "game/ui/ui_text.h"

namespace kelvo {

namespace {

constexpr float CHECK_MIN_WIDTH = 300.0f;
constexpr float AID_INDENT = 16.0f;
constexpr float SLIDER_NAME_WIDTH = 70.0f;
constexpr float SLIDER_PERCENT_WIDTH = 40.0f;
constexpr Vec2 SLIDER_MIN{160.0f, 16.0f};
constexpr double SLIDER_STEP = 5.0;

// Rounds to the nearest whole number, so 34.9999 reads "35 %" where a plain cast would give 34.
std::string percent_text(double value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d %%", static_cast<int>(std::lround(value)));
    return buf;
}

}  // namespace

int OptionsPanel::nearest_scale_index(float scale) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(Settings::TEXT_SCALES.size()); ++i)
        if (std::fabs(Settings::TEXT_SCALES[i] - scale) < std::fabs(Settings::TEXT_SCALES[best] - scale)) best = i;
    return best;
}

std::string OptionsPanel::version_text(const std::string& version) {
    char buf[96];
    std::snprintf(buf, sizeof buf, VERSION_FORMAT, version.empty() ? "—" : version.c_str());
    return buf;
}

OptionsPanel::OptionsPanel(std::string name) : VBox(std::move(name)) { set_separation(6.0f); }

// Null until the panel has first entered the tree.
Control* OptionsPanel::first_focus() const { return reduce_check; }

void OptionsPanel::enter_tree() {
    VBox::enter_tree();
    // Building, finding the service and connecting to it happen on the first entry only; later
    // entries keep the widgets and the connection as they are.
    if (built_) return;
    built_ = true;
    build();
    settings_ = Settings::of(this);
    if (Settings* s = settings_.get()) s->changed.connect(this, [this](const std::string&) { refresh(); });
    // The widgets start with their own defaults, so the stored values are brought in at once
    // instead of at the first change.
    refresh();
}

void OptionsPanel::menu_ok() {
    if (Audio* audio = Audio::of(this)) audio->sfx("menu_ok");
}

void OptionsPanel::write(const char* key, const Value& value) {
    // The service clamps, saves and announces; the announcement brings the form back in line.
    if (Settings* s = settings_.get()) s->set(key, value);
}

void OptionsPanel::add_heading(const char* text) { add_child(UiText::label(text, UiText::THEME_BASE, UiText::GOLD)); }

// `key` names the node and is also the setting written. The handler keeps the bare pointer, so it
// must outlive the panel; build() passes string literals.
Toggle* OptionsPanel::add_check(Control& parent, const char* text, const char* key) {
    auto* check = parent.add<Toggle>(text, key);
    check->set_custom_minimum_size({CHECK_MIN_WIDTH, 0.0f});
    check->pressed.connect(this, [this, check, key] {
        // A change made by refresh() is no choice of the player's: it gets no sound and no write.
        if (syncing_) return;
        menu_ok();
        write(key, Value(check->is_pressed()));
    });
    return check;
}

Slider* OptionsPanel::add_slider_row(const char* text, const char* key) {
    auto* row = add<HBox>(key);
    row->set_separation(8.0f);
    auto* name = row->add<Label>(text, "Name");
    name->set_custom_minimum_size({SLIDER_NAME_WIDTH, 0.0f});
    name->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    auto* slider = row->add<Slider>("Slider");
    slider->set_range(0.0, 100.0);
    slider->set_step(SLIDER_STEP);
    slider->set_focus_mode(FocusMode::All);
    slider->set_custom_minimum_size(SLIDER_MIN);
    slider->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    auto* percent = row->add<Label>(percent_text(slider->value()), "Percent");
    percent->set_custom_minimum_size({SLIDER_PERCENT_WIDTH, 0.0f});
    percent->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    // The label follows every change, including those refresh() makes, while the write is for the
    // player's own. The slider runs from 0 to 100 and the setting from 0 to 1: 35 shows "35 %" and
    // stores 0.35.
    slider->value_changed.connect(this, [this, percent, key](double v) {
        percent->set_text(percent_text(v));
        if (!syncing_) write(key, Value(v / 100.0));
    });
    return slider;
}

void OptionsPanel::build() {
    reduce_check = add_check(*this, REDUCE_TEXT, "reduce_motion");

    add_heading("Tamaño del texto");
    auto* sizes = add<HBox>("TextScale");
    sizes->set_separation(6.0f);
    // The buttons share one group so that they act as a single choice; refresh() presses the right
    // one and leaves releasing the others to the group.
    auto size_group = std::make_shared<ButtonGroup>();
    for (size_t i = 0; i < SCALE_LABELS.size(); ++i) {
        auto* b = sizes->add<Button>(SCALE_LABELS[i], SCALE_LABELS[i]);
        b->set_toggle_mode(true);
        b->set_button_group(size_group);
        // SCALE_LABELS, TEXT_SCALES and `scale_buttons` share their index, so a new size needs its
        // entry at the same place in each.
        const float scale = Settings::TEXT_SCALES[i];
        b->pressed.connect(this, [this, scale] {
            if (syncing_) return;
            menu_ok();
            write("text_scale", Value(static_cast<double>(scale)));
        });
        scale_buttons[i] = b;
    }
    fullscreen_check = add_check(*this, FULLSCREEN_TEXT, "fullscreen");

    add_heading("Volumen");
    music_slider = add_slider_row("Música", "volume_music");
    sfx_slider = add_slider_row("Efectos", "volume_sfx");
    voice_slider = add_slider_row("Voz", "volume_voice");
    subs_check = add_check(*this, "Subtítulos", "subtitles");

    add_heading("Controles táctiles");
    auto* touch = add<HBox>("Touch");
    touch->set_separation(6.0f);
    auto touch_group = std::make_shared<ButtonGroup>();
    for (size_t i = 0; i < TOUCH_LABELS.size(); ++i) {
        auto* b = touch->add<Button>(TOUCH_LABELS[i], TOUCH_LABELS[i]);
        b->set_toggle_mode(true);
        b->set_button_group(touch_group);
        // The touch row pairs TOUCH_LABELS with TOUCH_MODES by index in the same way: the label is
        // shown, the mode is stored.
        const char* mode = Settings::TOUCH_MODES[i];
        b->pressed.connect(this, [this, mode] {
            if (syncing_) return;
            menu_ok();
            write("touch_controls", Value(mode));
        });
        touch_buttons[i] = b;
    }

    add_heading("Asistencia");
    auto* note = add<Label>(ASSIST_TEXT, "AssistNote");
    note->set_wrap(true);
    note->set_custom_minimum_size({CHECK_MIN_WIDTH, 0.0f});
    assist_check = add_check(*this, "Modo Asistencia", "assist_mode");
    // Wraps a check in a container of its own, whose left margin sets it under the assist mode it
    // depends on. The "_row" ending keeps the container's name apart from the check's, which is
    // the bare key.
    auto indented = [this](const char* text, const char* key) {
        auto* margin = add<MarginContainer>(0.0f, std::string(key) + "_row");
        margin->set_margins(AID_INDENT, 0.0f, 0.0f, 0.0f);
        return add_check(*margin, text, key);
    };
    damage_check = indented("Recibir la mitad del daño", "assist_damage");
    rescue_check = indented("Rescate al caer en un foso (una vez por vida)", "assist_rescue");
    slow_check = indented("Velocidad del juego al 80 %", "assist_slow");

    add_heading("Actualizaciones");
    updates_check = add_check(*this, "Buscar actualizaciones al abrir el juego", "check_updates");
    version_label = add<Label>(version_text(platform::version()), "VersionLabel");
}

void OptionsPanel::enable_aids() {
    // Off, the aids grey out and navigation passes them by; their stored values stay.
    const bool on = assist_check->is_pressed();
    for (Toggle* aid : {damage_check, rescue_check, slow_check}) aid->set_disabled(!on);
}

void OptionsPanel::refresh() {
    const Settings* s = settings_.get();
    // Without the service the form keeps its initial state, and write() does nothing either.
    if (!s || !built_) return;
    // Held over all the setters below. Were it left out, each widget's handler could write its
    // value back while the later widgets still show old ones.
    syncing_ = true;
    reduce_check->set_pressed(s->reduce_motion);
    fullscreen_check->set_pressed(s->fullscreen);
    subs_check->set_pressed(s->subtitles);
    assist_check->set_pressed(s->assist_mode);
    damage_check->set_pressed(s->assist_damage);
    rescue_check->set_pressed(s->assist_rescue);
    slow_check->set_pressed(s->assist_slow);
    updates_check->set_pressed(s->check_updates);
    scale_buttons[static_cast<size_t>(nearest_scale_index(s->text_scale))]->set_pressed(true);
    // A stored mode that matches no entry presses nothing, and the row stays as it was.
    for (size_t i = 0; i < touch_buttons.size(); ++i)
        if (s->touch_controls == Settings::TOUCH_MODES[i]) touch_buttons[i]->set_pressed(true);
    // Rounded because a stored fraction times 100 can land just off the whole percentage, such as
    // 0.35 held in a float.
    music_slider->set_value(std::round(s->volume_music * 100.0));
    sfx_slider->set_value(std::round(s->volume_sfx * 100.0));
    voice_slider->set_value(std::round(s->volume_voice * 100.0));
    syncing_ = false;
    // Comes last, since it reads the assist check that was set above. The player's own click on
    // that check gets here too, through the write and the change it announces.
    enable_aids();
}

}  // namespace kelvo
