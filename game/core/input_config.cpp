/*
 * Keeps the table of keys, buttons and axes bound to each action, names them for display, and
 * stores them in a file. A binding is a small map, the spec, whose "t" gives its kind: rebind
 * makes one from an event, load_config filters stored ones and describe turns them into text. The
 * table goes by action and then device, while the file has a section per device and a key per
 * action. Rebinding, restoring defaults and start-up end their table changes with apply; saving is
 * a separate call.
 */
#include "game/core/input_config.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/buttons.h"
#include "engine/input/keys.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"

namespace kelvo {

namespace {

// Physical key codes, as stored in the file.
constexpr int code(Scan s) { return static_cast<int>(s); }
// Compile-time constants, so that key_table_name can use them as case labels.
constexpr int KEY_A = code(Scan::A), KEY_C = code(Scan::C), KEY_S = code(Scan::S), KEY_X = code(Scan::X), KEY_Z = code(Scan::Z);
constexpr int KEY_ENTER = code(Scan::Return), KEY_ESCAPE = code(Scan::Escape), KEY_BACKSPACE = code(Scan::Backspace);
constexpr int KEY_TAB = code(Scan::Tab), KEY_SPACE = code(Scan::Space);
constexpr int KEY_RIGHT = code(Scan::Right), KEY_LEFT = code(Scan::Left), KEY_DOWN = code(Scan::Down), KEY_UP = code(Scan::Up);
constexpr int KEY_LCTRL = code(Scan::LCtrl), KEY_LSHIFT = code(Scan::LShift), KEY_LALT = code(Scan::LAlt);
constexpr int KEY_RCTRL = code(Scan::RCtrl), KEY_RSHIFT = code(Scan::RShift), KEY_RALT = code(Scan::RAlt);

// Left and right modifiers share one name. Null means the key has no fixed name here, and describe
// then asks the platform.
const char* key_table_name(int code) {
    switch (code) {
        case KEY_LEFT:
            return "←";
        case KEY_RIGHT:
            return "→";
        case KEY_UP:
            return "↑";
        case KEY_DOWN:
            return "↓";
        case KEY_LSHIFT:
        case KEY_RSHIFT:
            return "Mayús";
        case KEY_SPACE:
            return "Espacio";
        case KEY_ESCAPE:
            return "Esc";
        case KEY_ENTER:
            return "Intro";
        case KEY_LCTRL:
        case KEY_RCTRL:
            return "Ctrl";
        case KEY_LALT:
        case KEY_RALT:
            return "Alt";
        case KEY_TAB:
            return "Tab";
        case KEY_BACKSPACE:
            return "Retroceso";
        default:
            return nullptr;
    }
}

// The button number is the index, so the order matters. Entries 11 to 14 are the directional pad,
// which describe shows without the word "Botón".
constexpr std::array<const char*, 15> BUTTON_NAMES{
    "A",  "B",  "X",         "Y",         "Atrás",     "Guía",     "Inicio", "Stick izq. (clic)", "Stick der. (clic)",
    "LB", "RB", "Cruceta ↑", "Cruceta ↓", "Cruceta ←", "Cruceta →"};
// Indexed by axis number; the first name is for the negative direction, the second for the
// positive. The last two rows give the same name for both.
constexpr std::array<std::pair<const char*, const char*>, 6> AXIS_NAMES{{{"Stick izq. ←", "Stick izq. →"},
                                                                         {"Stick izq. ↑", "Stick izq. ↓"},
                                                                         {"Stick der. ←", "Stick der. →"},
                                                                         {"Stick der. ↑", "Stick der. ↓"},
                                                                         {"LT", "LT"},
                                                                         {"RT", "RT"}}};

// The format must take exactly one long long, as "Tecla %lld" does; text beyond 63 characters is
// cut.
std::string format_int(const char* fmt, long long v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// A spec usable for an event: one of the three kinds with its number present.
bool spec_is_usable(const Value& spec) {
    if (!spec.is_map()) return false;
    const std::string& t = spec["t"].as_text();
    // A key needs only one of its two codes, physical "k" or logical "l".
    if (t == "key") return spec["k"].is_number() || spec["l"].is_number();
    if (t == "btn") return spec["b"].is_number();
    // Both numbers are required: an axis without its direction could not tell left from right.
    if (t == "axis") return spec["a"].is_number() && spec["v"].is_number();
    return false;
}

}  // namespace

// input_config_engine.cpp
std::string platform_key_name(int physical_code);
std::string platform_logical_key_name(int logical_code);

Value key_spec(int code) {
    Value v = Value::make_map();
    v.set("t", "key");
    v.set("k", code);
    return v;
}

// Stored under "l" instead of "k", so a logical code is never read as a physical one.
Value logical_key_spec(int code) {
    Value v = Value::make_map();
    v.set("t", "key");
    v.set("l", code);
    return v;
}

Value button_spec(int button) {
    Value v = Value::make_map();
    v.set("t", "btn");
    v.set("b", button);
    return v;
}

// Only the sign of the direction is kept: 0.4 is stored as 1.0, and both -0.4 and 0 as -1.0.
Value axis_spec(int axis, float direction) {
    Value v = Value::make_map();
    v.set("t", "axis");
    v.set("a", axis);
    v.set("v", direction > 0.0f ? 1.0 : -1.0);
    return v;
}

InputConfig::InputConfig(const std::string& user_folder)
    : Node(NAME), path(user_folder.empty() ? std::string{} : files::join(user_folder, "input.cfg")) {}

bool InputConfig::is_action(const std::string& action) {
    return std::find(ACTIONS.begin(), ACTIONS.end(), action) != ACTIONS.end();
}

// LABELS runs parallel to ACTIONS, so the two must keep the same order. An unknown action gives an
// empty text.
std::string InputConfig::label_of(const std::string& action) {
    for (size_t i = 0; i < ACTIONS.size(); ++i)
        if (action == ACTIONS[i]) return LABELS[i];
    return {};
}

InputConfig::Table InputConfig::default_bindings() {
    Table t;
    // Fills both devices of an action. The names "kb" and "pad" must match what device_of_spec
    // returns, or rebind would edit a different slot.
    auto set = [&](const char* action, SpecList kb, SpecList pad) {
        t[action]["kb"] = std::move(kb);
        t[action]["pad"] = std::move(pad);
    };
    set("move_left", {key_spec(KEY_LEFT)}, {button_spec(PAD_DPAD_LEFT), axis_spec(PAD_LEFT_X, -1.0f)});
    set("move_right", {key_spec(KEY_RIGHT)}, {button_spec(PAD_DPAD_RIGHT), axis_spec(PAD_LEFT_X, 1.0f)});
    set("move_up", {key_spec(KEY_UP)}, {button_spec(PAD_DPAD_UP), axis_spec(PAD_LEFT_Y, -1.0f)});
    set("move_down", {key_spec(KEY_DOWN)}, {button_spec(PAD_DPAD_DOWN), axis_spec(PAD_LEFT_Y, 1.0f)});
    set("jump", {key_spec(KEY_Z)}, {button_spec(PAD_A)});
    set("shoot", {key_spec(KEY_X)}, {button_spec(PAD_X)});
    set("melee", {key_spec(KEY_C)}, {button_spec(PAD_Y)});
    set("dash", {key_spec(KEY_LSHIFT)}, {button_spec(PAD_RIGHT_SHOULDER)});
    set("weapon_prev", {key_spec(KEY_A)}, {button_spec(PAD_LEFT_SHOULDER)});
    set("weapon_next", {key_spec(KEY_S)}, {axis_spec(PAD_TRIGGER_RIGHT, 1.0f)});
    set("pause", {key_spec(KEY_ESCAPE)}, {button_spec(PAD_START)});
    return t;
}

// Whatever is not a key counts as pad, even an unknown kind, so rebind checks the spec before
// asking.
std::string InputConfig::device_of_spec(const Value& spec) { return spec["t"].as_text() == "key" ? "kb" : "pad"; }

std::string InputConfig::describe(const Value& spec) {
    const std::string& t = spec["t"].as_text();
    if (t == "key") {
        // The logical code is used only when there is no physical one; a spec holding both is
        // described by its physical key.
        if (!spec["k"].is_number() && spec["l"].is_number()) {
            const int logical = static_cast<int>(spec["l"].as_int());
            std::string name = platform_logical_key_name(logical);
            return name.empty() ? format_int("Tecla %lld", logical) : name;
        }
        int code = static_cast<int>(spec["k"].as_int());
        // Fixed names come first, then the platform's, then the number itself: a nameless code 300
        // reads "Tecla 300".
        if (const char* n = key_table_name(code)) return n;
        std::string name = platform_key_name(code);
        return name.empty() ? format_int("Tecla %lld", code) : name;
    }
    if (t == "btn") {
        int b = static_cast<int>(spec["b"].as_int());
        // The range test guards the array, since a stored number can be anything: 0 gives "Botón
        // A", 12 gives "Cruceta ↓" and 20 gives "Botón 20".
        std::string name = (b >= 0 && b < static_cast<int>(BUTTON_NAMES.size())) ? BUTTON_NAMES[b] : std::to_string(b);
        return (b >= 11 && b <= 14) ? name : "Botón " + name;
    }
    if (t == "axis") {
        int a = static_cast<int>(spec["a"].as_int());
        bool positive = spec["v"].as_real() > 0.0;
        // Axis 0 with -1.0 reads "Stick izq. ←"; one past the table, such as 7 with 1.0, falls
        // through to "Eje 7 +".
        if (a >= 0 && a < static_cast<int>(AXIS_NAMES.size())) return positive ? AXIS_NAMES[a].second : AXIS_NAMES[a].first;
        char buf[64];
        std::snprintf(buf, sizeof buf, "Eje %d %s", a, positive ? "+" : "−");
        return buf;
    }
    return "—";
}

// An unknown action, a missing device and an empty list all read as unassigned. Several specs are
// joined: button 13 and axis 0 with -1.0 give "Cruceta ← / Stick izq. ←".
std::string InputConfig::describe_slot(const std::string& action, const std::string& device) const {
    auto a = bindings.find(action);
    if (a == bindings.end()) return "Sin asignar";
    auto d = a->second.find(device);
    if (d == a->second.end() || d->second.empty()) return "Sin asignar";
    std::string out;
    for (const Value& spec : d->second) {
        if (!out.empty()) out += " / ";
        out += describe(spec);
    }
    return out;
}

void InputConfig::reset_bindings() { bindings = default_bindings(); }

// Returns the action that lost this binding to the new one, or an empty text when none did or the
// event was refused.
std::string InputConfig::rebind(const std::string& action, const InputEvent& event) {
    Value spec = spec_from_event(event);
    // Tested before anything is edited, so a refused event or unknown action leaves the table as
    // it was.
    if (!spec_is_usable(spec) || !is_action(action)) return {};
    std::string device = device_of_spec(spec);
    std::string loser;
    for (const char* other : ACTIONS) {
        if (action == other) continue;
        SpecList& list = bindings[other][device];
        bool lost = false;
        // Goes from the end so that erasing does not shift entries still to be visited; the test
        // comes before the decrement takes effect, so two entries are visited as 1, 0 and the loop
        // stops.
        for (size_t i = list.size(); i-- > 0;) {
            if (same_binding(list[i], spec)) {
                list.erase(list.begin() + static_cast<long>(i));
                lost = true;
            }
        }
        // When several actions held the binding, all of them lose it and the last in ACTIONS order
        // is reported.
        if (lost) loser = other;
    }
    // Replaces the whole list for this device: giving move_left a new pad button also drops its
    // stick direction, while its keyboard list stays.
    bindings[action][device] = SpecList{spec};
    apply();
    return loser;
}

void InputConfig::reset_defaults() {
    reset_bindings();
    // Applied before the file is dealt with, so the defaults take effect even when the early
    // return below is taken.
    apply();
    // An unreadable file is the player's too: it is kept aside, not deleted.
    if (unreadable_.pending() && !unreadable_.before_write(path)) return;
    // Removing the file is enough to store the defaults, since load_config starts from them and
    // finds nothing to replace them with.
    if (files::exists(path)) files::remove(path);
}

ConfigFile::Error InputConfig::save_config() const {
    if (path.empty()) return ConfigFile::Error::Ok;  // kept in memory only
    ConfigFile cfg;
    for (const char* device : DEVICES) {
        for (const char* action : ACTIONS) {
            Value list = Value::make_list();
            auto a = bindings.find(action);
            if (a != bindings.end()) {
                auto d = a->second.find(device);
                if (d != a->second.end())
                    for (const Value& spec : d->second) list.push_back(spec);
            }
            // An empty list is written too: it keeps an action that lost its binding unassigned at
            // the next load, where a missing key would bring its default back.
            cfg.set_value(device, action, list);
        }
    }
    // Must come before the save, which would otherwise replace a file that could not be read.
    if (!unreadable_.before_write(path)) return ConfigFile::Error::CantWrite;
    return cfg.save(path);
}

ConfigFile::Error InputConfig::load_config() {
    // Defaults go in first, so a failed load still leaves a complete table.
    reset_bindings();
    ConfigFile cfg;
    ConfigFile::Error e = cfg.load(path);
    unreadable_.note_load(path, e);
    if (e != ConfigFile::Error::Ok) return e;
    for (const char* action : ACTIONS) {
        for (const char* device : DEVICES) {
            // An action the file does not mention keeps its default, as does one whose value is
            // not a list.
            if (!cfg.has_section_key(device, action)) continue;
            Value stored = cfg.get_value(device, action);
            if (!stored.is_list()) continue;
            SpecList kept;
            for (const Value& spec : stored.as_list())
                if (spec_is_usable(spec)) kept.push_back(spec);
            // Replaces the default instead of adding to it; a stored list that is empty, or has no
            // usable spec, leaves the slot unassigned.
            bindings[action][device] = std::move(kept);
        }
    }
    return ConfigFile::Error::Ok;
}

void InputConfig::enter_tree() {
    // Entering a tree again must not reload: load_config resets the table first, which would drop
    // rebindings not yet saved.
    if (started_) return;
    started_ = true;
    load_config();
    apply();
}

}  // namespace kelvo
