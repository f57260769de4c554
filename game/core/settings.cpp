/*
 * Keeps the options in memory, converts and clamps what arrives by key, and mirrors them to a
 * config file. The first entry into a tree reads the file through set(), the same path that
 * assignments by key take, so stored values meet the same conversions and clamps as live ones.
 * Each setter ends in finish(), which reapplies the game speed where the option affects it, emits
 * changed and then saves. Loading turns autosave off around its loop, because each set() would
 * otherwise write the file again.
 */
#include "game/core/settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/core/audio.h"
#include "game/core/user_values.h"

namespace kelvo {

Settings::Settings(const std::string& user_folder)
    : Node(NAME), path(user_folder.empty() ? std::string{} : files::join(user_folder, "settings.cfg")) {}

void Settings::enter_tree() {
    // Loading runs once per service; a missing file leaves the defaults and writes nothing.
    if (loaded_) return;
    // Set whatever the load returns, so a node that leaves the tree and comes back keeps its
    // values in memory instead of reading the file again.
    loaded_ = true;
    load_settings();
}

void Settings::apply_game_speed() {
    if (!tree()) return;
    tree()->set_time_scale(game_speed());
    // Sound is never slowed with the game.
    if (Audio* audio = Audio::of(this)) audio->set_playback_speed(1.0);
}

// The order matters to listeners: when changed fires, the member and the time scale already hold
// the new value, but the file does not yet.
void Settings::finish(const char* key, bool applies_speed) {
    if (applies_speed) apply_game_speed();
    changed.emit(key);
    // A failed write is logged by the store; the new value stays in memory.
    if (autosave) save_settings();
}

void Settings::set_reduce_motion(bool v) {
    reduce_motion = v;
    finish("reduce_motion", false);
}
void Settings::set_text_scale(double v) {
    // The finite check comes first because a NaN compares false with both bounds and would pass
    // through the clamp. Otherwise the nearest bound wins: 3.0 is stored as 2.0 and 0.5 as 0.75.
    text_scale = static_cast<float>(std::clamp(user_values::finite_or(v, 1.0), 0.75, 2.0));
    finish("text_scale", false);
}
void Settings::set_volume_music(double v) {
    volume_music = static_cast<float>(std::clamp(user_values::finite_or(v, 1.0), 0.0, 1.0));
    finish("volume_music", false);
}
void Settings::set_volume_sfx(double v) {
    volume_sfx = static_cast<float>(std::clamp(user_values::finite_or(v, 1.0), 0.0, 1.0));
    finish("volume_sfx", false);
}
void Settings::set_volume_voice(double v) {
    volume_voice = static_cast<float>(std::clamp(user_values::finite_or(v, 1.0), 0.0, 1.0));
    finish("volume_voice", false);
}
void Settings::set_subtitles(bool v) {
    subtitles = v;
    finish("subtitles", false);
}
void Settings::set_assist_mode(bool v) {
    assist_mode = v;
    // game_speed() needs both assist_mode and assist_slow, so either setter has to reapply it.
    // With assist_slow already on, switching this on gives 0.8 and switching it off gives 1.0.
    finish("assist_mode", true);
}
void Settings::set_assist_damage(bool v) {
    assist_damage = v;
    finish("assist_damage", false);
}
void Settings::set_assist_rescue(bool v) {
    assist_rescue = v;
    finish("assist_rescue", false);
}
void Settings::set_assist_slow(bool v) {
    assist_slow = v;
    finish("assist_slow", true);
}
void Settings::set_touch_controls(std::string_view v) {
    // The match is exact, so "On" or an empty text also ends up as "auto".
    touch_controls = (v == "on" || v == "off" || v == "auto") ? std::string(v) : std::string("auto");
    finish("touch_controls", false);
}
void Settings::set_check_updates(bool v) {
    check_updates = v;
    finish("check_updates", false);
}
void Settings::set_skipped_update(std::string_view v) {
    skipped_update = std::string(v);
    finish("skipped_update", false);
}

void Settings::set_fullscreen(bool v) {
    fullscreen = v;
    finish("fullscreen", false);
}

namespace {
// Conversions used when a value arrives by key (from the file or the options form); flags and
// numbers read as in every user file.
bool to_bool(const Value& v, bool fallback) { return user_values::flag(v, fallback); }
double to_real(const Value& v, double fallback) { return user_values::real(v, fallback); }
// Null and the types not handled here give an empty text, which set_touch_controls then turns into
// "auto".
std::string to_text(const Value& v) {
    if (v.is_text()) return v.as_text();
    if (v.is_null()) return {};
    if (v.is_bool()) return v.as_bool() ? "true" : "false";
    if (v.is_int()) return std::to_string(v.as_int());
    if (v.is_real()) return std::to_string(v.as_real());
    return {};
}
}  // namespace

// The fallbacks repeat default_value and the member initialisers, and must stay equal to them. A
// new option needs a branch here, in get() and in default_value(), plus an entry in KEYS, since
// loading and saving walk KEYS through these three. True means that the key is known, not that the
// value was usable or differed from the old one.
bool Settings::set(std::string_view key, const Value& v) {
    if (key == "reduce_motion")
        set_reduce_motion(to_bool(v, false));
    else if (key == "text_scale")
        set_text_scale(to_real(v, 1.0));
    else if (key == "volume_music")
        set_volume_music(to_real(v, 1.0));
    else if (key == "volume_sfx")
        set_volume_sfx(to_real(v, 1.0));
    else if (key == "volume_voice")
        set_volume_voice(to_real(v, 1.0));
    else if (key == "subtitles")
        set_subtitles(to_bool(v, true));
    else if (key == "assist_mode")
        set_assist_mode(to_bool(v, false));
    else if (key == "assist_damage")
        set_assist_damage(to_bool(v, true));
    else if (key == "assist_rescue")
        set_assist_rescue(to_bool(v, true));
    else if (key == "assist_slow")
        set_assist_slow(to_bool(v, false));
    else if (key == "touch_controls")
        set_touch_controls(to_text(v));
    else if (key == "check_updates")
        set_check_updates(to_bool(v, true));
    else if (key == "skipped_update")
        set_skipped_update(to_text(v));
    else if (key == "fullscreen")
        set_fullscreen(to_bool(v, false));
    else
        return false;
    return true;
}

Value Settings::get(std::string_view key) const {
    if (key == "reduce_motion") return reduce_motion;
    if (key == "text_scale") return static_cast<double>(text_scale);
    if (key == "volume_music") return static_cast<double>(volume_music);
    if (key == "volume_sfx") return static_cast<double>(volume_sfx);
    if (key == "volume_voice") return static_cast<double>(volume_voice);
    if (key == "subtitles") return subtitles;
    if (key == "assist_mode") return assist_mode;
    if (key == "assist_damage") return assist_damage;
    if (key == "assist_rescue") return assist_rescue;
    if (key == "assist_slow") return assist_slow;
    if (key == "touch_controls") return touch_controls;
    if (key == "check_updates") return check_updates;
    if (key == "skipped_update") return skipped_update;
    if (key == "fullscreen") return fullscreen;
    return Value{};
}

Value Settings::default_value(std::string_view key) {
    if (key == "text_scale" || key == "volume_music" || key == "volume_sfx" || key == "volume_voice") return 1.0;
    if (key == "subtitles" || key == "assist_damage" || key == "assist_rescue" || key == "check_updates") return true;
    if (key == "touch_controls") return "auto";
    if (key == "skipped_update") return "";
    if (key == "reduce_motion" || key == "assist_mode" || key == "assist_slow" || key == "fullscreen") return false;
    return Value{};
}

int Settings::scale_damage(int amount) const {
    // Zero and negative amounts leave here unchanged, so the remainder below is never negative: 5
    // gives 2 + 1 = 3, 4 gives 2 and 1 gives 0 + 1 = 1.
    if (amount <= 0 || !assist_mode || !assist_damage) return amount;
    // Half, rounded up, without the overflow of (amount + 1) / 2 at the largest amount.
    return std::max(1, amount / 2 + amount % 2);
}

ConfigFile::Error Settings::load_settings() {
    ConfigFile cfg;
    ConfigFile::Error e = cfg.load(path);
    // Noted before the early return, because a failure recorded here is what makes save_settings
    // move the file aside. On any error the options keep the values they had.
    unreadable_.note_load(path, e);
    if (e != ConfigFile::Error::Ok) return e;
    bool saved_autosave = autosave;
    // Only the saving is held back: changed still fires for each key, in KEYS order, so listeners
    // pick up the loaded values.
    autosave = false;
    // A key that the file lacks is set to its default, not left at its current value.
    for (const char* key : KEYS) set(key, cfg.get_value(SECTION, key, default_value(key)));
    // Put back to what it was, not to true, since saving may have been switched off before the
    // load.
    autosave = saved_autosave;
    return ConfigFile::Error::Ok;
}

ConfigFile::Error Settings::save_settings() {
    ConfigFile cfg;
    if (path.empty()) return ConfigFile::Error::Ok;  // kept in memory only
    // The file is built from KEYS alone, without reading the old one, so other keys it held are
    // not carried over.
    for (const char* key : KEYS) cfg.set_value(SECTION, key, get(key));
    // A file that failed to load is kept aside first, never written over.
    if (!unreadable_.before_write(path)) return ConfigFile::Error::CantWrite;
    return cfg.save(path);
}

}  // namespace kelvo
