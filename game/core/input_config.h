#pragma once
// InputConfig: the eleven player actions, their default keyboard and gamepad bindings, the player's
// rebinding and the user file "input.cfg" (sections "kb" and "pad"). A service node named
// "InputConfig"; on entering the tree it loads the file and installs every binding into the action map.
//
// A binding ("spec") is a small record: {"t":"key","k":<physical key code>}, or for a key the
// platform knows only by its layout symbol {"t":"key","l":<logical key code>}, {"t":"btn","b":<button>}
// or {"t":"axis","a":<axis>,"v":-1.0|+1.0}. Key codes are the platform's own;
// gamepad numbers follow the standard controller layout (0 A, 1 B, 2 X, 3 Y, 4 back, 5 guide,
// 6 start, 7/8 stick clicks, 9 LB, 10 RB, 11-14 d-pad up/down/left/right; axes 0/1 left stick,
// 2/3 right stick, 4 LT, 5 RT, vertical axes negative upward).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/io/config_file.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/core/unreadable_file.h"

namespace kelvo {

struct InputEvent;

class InputConfig : public Node {
public:
    static constexpr const char* NAME = "InputConfig";
    // This service in the tree `from` is in, or null.
    static InputConfig* of(const Node* from) { return service_of<InputConfig>(from); }
    static constexpr std::array<const char*, 11> ACTIONS{"move_left", "move_right", "move_up",     "move_down",   "jump", "shoot",
                                                         "melee",     "dash",       "weapon_prev", "weapon_next", "pause"};
    static constexpr std::array<const char*, 11> LABELS{"Moverse a la izquierda",
                                                        "Moverse a la derecha",
                                                        "Arriba",
                                                        "Abajo",
                                                        "Saltar / salto de pared",
                                                        "Disparar (mantener = cargar)",
                                                        "Espátula de luz",
                                                        "Dash",
                                                        "Pigmento anterior",
                                                        "Pigmento siguiente",
                                                        "Pausa"};
    static constexpr std::array<const char*, 2> DEVICES{"kb", "pad"};
    static constexpr float DEAD_ZONE = 0.5f;

    using SpecList = std::vector<Value>;
    // action -> device -> ordered specs
    using Table = std::map<std::string, std::map<std::string, SpecList>>;

    // The bindings file in `user_folder`; without one the bindings are kept in memory only.
    explicit InputConfig(const std::string& user_folder = {});

    Table bindings;
    std::string path;

    static Table default_bindings();
    // The label of an action ("" for one not in ACTIONS).
    static std::string label_of(const std::string& action);
    static bool is_action(const std::string& action);

    // Spec <-> engine events. An unusable spec gives null; an event that cannot be bound gives an
    // empty record.
    static std::unique_ptr<InputEvent> event_from_spec(const Value& spec);
    static Value spec_from_event(const InputEvent& event);
    static std::string device_of_spec(const Value& spec);
    // Whether two specs stand for the same input, whatever the order of their fields or the way a
    // number was written (1 or 1.0). Specs that give no event match nothing.
    static bool same_binding(const Value& a, const Value& b);
    // The text shown for one binding, and for an action's bindings on one device.
    static std::string describe(const Value& spec);
    std::string describe_slot(const std::string& action, const std::string& device) const;

    void reset_bindings();
    // Installs the live table into the action map, then emits bindings_changed.
    void apply();
    // Makes the event the action's only binding on its device, taking it from any other action.
    // Returns the action that lost it ("" when none did, or when nothing changed).
    std::string rebind(const std::string& action, const InputEvent& event);
    // Also deletes the file (an unreadable one is kept aside instead).
    void reset_defaults();
    // Read and write the file. A file that exists but fails to load is kept aside as
    // "input.cfg.ilegible" before the next save writes a new one.
    ConfigFile::Error save_config() const;
    ConfigFile::Error load_config();

    Signal<> bindings_changed;

    void enter_tree() override;

private:
    bool started_ = false;
    // Saving is a const operation of the table; keeping a bad file aside is bookkeeping.
    mutable UnreadableFile unreadable_;
};

// Builders for specs.
Value key_spec(int physical_code);
Value logical_key_spec(int logical_code);
Value button_spec(int button);
Value axis_spec(int axis, float direction);

}  // namespace kelvo
