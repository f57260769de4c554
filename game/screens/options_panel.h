#pragma once
// OptionsPanel: the one form through which the player changes the settings (reduced motion, text
// size, full screen, volumes, subtitles, touch controls, the assist mode and its aids, the update check), with
// the installed version at the bottom. It keeps no setting of its own: every change goes straight
// into the Settings service, and every announcement from it makes the form read everything back,
// so two forms open at once stay in step. Without the service it builds and writes nothing. Its
// host puts it in a scroll area and gives it its text size (UiText::bind_theme).

#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/ui/box_container.h"

namespace kelvo {

class Button;
class Label;
class Settings;
class Slider;
class Toggle;

class OptionsPanel : public VBox {
public:
    static constexpr std::array<const char*, 3> SCALE_LABELS{"100 %", "125 %", "150 %"};
    static constexpr std::array<const char*, 3> TOUCH_LABELS{"Automático", "Siempre", "Nunca"};
    static constexpr const char* ASSIST_TEXT = "Ajusta el juego a tu manera de jugar.";
    static constexpr const char* REDUCE_TEXT = "Reducir movimiento (apaga el flujo del lienzo y los temblores)";
    // Also F11, which stays in step with it.
    static constexpr const char* FULLSCREEN_TEXT = "Pantalla completa";
    static constexpr const char* VERSION_FORMAT = "Versión instalada: %s";

    // The entry of Settings::TEXT_SCALES nearest to a stored scale; on a tie the earlier one.
    static int nearest_scale_index(float scale);
    // The version line for a version string ("—" when it is empty).
    static std::string version_text(const std::string& version);

    explicit OptionsPanel(std::string name = "OptionsPanel");

    Toggle* reduce_check = nullptr;
    std::array<Button*, 3> scale_buttons{};
    Toggle* fullscreen_check = nullptr;
    std::array<Button*, 3> touch_buttons{};
    Slider* music_slider = nullptr;
    Slider* sfx_slider = nullptr;
    Slider* voice_slider = nullptr;
    Toggle* subs_check = nullptr;
    Toggle* assist_check = nullptr;
    Toggle* damage_check = nullptr;
    Toggle* rescue_check = nullptr;
    Toggle* slow_check = nullptr;
    Toggle* updates_check = nullptr;
    Label* version_label = nullptr;

    // The control a host focuses first.
    Control* first_focus() const;
    // Sets every control from the Settings service.
    void refresh();

    void enter_tree() override;

private:
    void build();
    Toggle* add_check(Control& parent, const char* text, const char* key);
    Slider* add_slider_row(const char* text, const char* key);
    void add_heading(const char* text);
    void write(const char* key, const Value& value);
    void enable_aids();
    void menu_ok();

    bool built_ = false;
    bool syncing_ = false;
    WeakRef<Settings> settings_;
};

}  // namespace kelvo
