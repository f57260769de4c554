#pragma once
// Settings: the player's fourteen options, kept in the user file "settings.cfg". Every setter
// stores (after its clamp), applies, announces with `changed`, then saves, even when the value did
// not change. A service node named "Settings"; readers cope with its absence by using the defaults.

#include <array>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "engine/io/config_file.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/core/unreadable_file.h"

namespace kelvo {

class Settings : public Node {
public:
    static constexpr const char* NAME = "Settings";
    // This service in the tree `from` is in, or null.
    static Settings* of(const Node* from) { return service_of<Settings>(from); }
    // The reduced-motion choice of `from`'s tree, for what is no level code (screens, cinematics,
    // the feedback effects and the post-process): false without the service or outside a tree.
    static bool motion_reduced(const Node* from) {
        const Settings* s = of(from);
        return s && s->reduce_motion;
    }
    static constexpr const char* SECTION = "settings";
    // The text sizes the options form offers; the stored value may be anything in its clamp range.
    static constexpr std::array<float, 3> TEXT_SCALES{1.0f, 1.25f, 1.5f};
    static constexpr std::array<const char*, 3> TOUCH_MODES{"auto", "on", "off"};
    // Game speed of the assist mode's slow aid.
    static constexpr double SLOW_SPEED = 0.8;
    // Option keys in load, save and announce order.
    // "fullscreen" came last, so a file written before it reads as a window.
    static constexpr std::array<const char*, 14> KEYS{
        "reduce_motion", "text_scale",    "volume_music", "volume_sfx",     "volume_voice",  "subtitles",      "assist_mode",
        "assist_damage", "assist_rescue", "assist_slow",  "touch_controls", "check_updates", "skipped_update", "fullscreen"};

    // The settings file in `user_folder`; without one the settings are kept in memory only.
    explicit Settings(const std::string& user_folder = {});

    // --- options (read directly; assign through the setters) ---
    bool reduce_motion = false;
    float text_scale = 1.0f;
    float volume_music = 1.0f;
    float volume_sfx = 1.0f;
    float volume_voice = 1.0f;
    bool subtitles = true;
    bool assist_mode = false;
    bool assist_damage = true;
    bool assist_rescue = true;
    bool assist_slow = false;
    std::string touch_controls = "auto";
    bool check_updates = true;
    std::string skipped_update;
    // The window fills the screen; the platform follows the `changed` announcement, and F11 sets it.
    bool fullscreen = false;

    // The file read and written, and whether setters write it.
    std::string path;
    bool autosave = true;

    void set_reduce_motion(bool v);
    void set_text_scale(double v);
    void set_volume_music(double v);
    void set_volume_sfx(double v);
    void set_volume_voice(double v);
    void set_subtitles(bool v);
    void set_assist_mode(bool v);
    void set_assist_damage(bool v);
    void set_assist_rescue(bool v);
    void set_assist_slow(bool v);
    void set_touch_controls(std::string_view v);
    void set_check_updates(bool v);
    void set_skipped_update(std::string_view v);
    void set_fullscreen(bool v);

    // Assign by key, as the options form and the updater do; the value is converted to the option's
    // type (a NaN or an infinity reads as the option's default). False for an unknown key.
    bool set(std::string_view key, const Value& value);
    // The option's value by key (null for an unknown key).
    Value get(std::string_view key) const;
    // The table's default of an option (null for an unknown key).
    static Value default_value(std::string_view key);

    // The damage the hero really takes: halved (rounded up, at least 1) under the assist's damage aid.
    int scale_damage(int amount) const;
    bool rescue_enabled() const { return assist_mode && assist_rescue; }
    double game_speed() const { return assist_mode && assist_slow ? SLOW_SPEED : 1.0; }

    // Read and write the file. A file that exists but fails to load is kept aside as
    // "settings.cfg.ilegible" before the next save writes a new one.
    ConfigFile::Error load_settings();
    ConfigFile::Error save_settings();

    // Emitted by every setter with the option's key.
    Signal<const std::string&> changed;

    void enter_tree() override;

private:
    void finish(const char* key, bool applies_speed);
    void apply_game_speed();
    bool loaded_ = false;
    UnreadableFile unreadable_;
};

}  // namespace kelvo
