#pragma once
// Input: the service node (named "Input") that owns the action map, keeps every action's state
// from the event stream, and hands each event to the scene tree's three input stages.
//
// When "just pressed" is true. Every press and every release is seen by exactly one fixed step:
// the first one that begins after it. A press that arrives in a frame that runs no fixed step stays
// "just pressed" until a step has run; a frame that runs two steps shows it in the first only. A
// press and release inside one frame still give one just-pressed and one just-released to that
// step (while is_action_pressed already reads false). The fixed-step reading holds from the start
// of a fixed step until the frame step begins (so slots of the tree's step signals read it too).
// Everything else (frame step, interface, timers) reads the same rule against frame steps: a press
// is just pressed during the next frame step that begins after it. Two taps that both fall before
// the next step merge into one.
// Handlers reading the event stream never miss anything; they should test the event itself, since
// the state says "just pressed" only from the next step on.
//
// Several inputs may hold one action (a key and the stick); the action stays down until the last
// lets go, and its strength is the largest of theirs. Editing an action's bindings re-reads the
// inputs held at that moment: a binding removed while held releases the action; a binding added
// while its key is already down counts from that key's next press. Removing an action drops its
// state. A pad that is unplugged lets go of everything it held; so does every input when the
// window loses focus (the releases would never arrive).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/input/input_map.h"
#include "engine/scene/node.h"

namespace kelvo {

class Input : public Node {
public:
    // Whether a finger also works the interface's pointer.
    enum class TouchPointer {
        Off,  // fingers give touch events only (on-screen controls handle them)
        // One finger at a time also gives left-button mouse events: the first finger to come down
        // while none is the pointer, unless a handler took its touch.
        FirstFinger,
    };

    // Named "Input", with the interface's navigation actions already in its map.
    Input();
    ~Input() override;

    // The tree's Input service as seen from any node in it; null when there is none.
    static Input* of(const Node& from);

    // The actions and their bindings; edit them at any time (the state follows, see above).
    InputMap& map() { return map_; }
    const InputMap& map() const { return map_; }

    // Takes one event: updates the action state, then passes it through the tree's input stages
    // (when this node is in a tree). The state moves whoever handles the event: it tells what is
    // held, not who used it. Also the way tests inject events.
    void parse_event(InputEvent& event);

    // --- action state (see the rule at the top of this file); unknown actions read as up ---
    bool is_action_pressed(std::string_view action) const;
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    // 0..1: 1 for keys and buttons; for axes, travel past the dead zone.
    float action_strength(std::string_view action) const;
    // Strength of `positive` minus strength of `negative`, -1..1.
    float axis(std::string_view negative, std::string_view positive) const;

    // Presses or releases an action from code, as a synthetic InputEventAction that goes through
    // parse_event like any device event. It holds the action alongside any device; releasing it
    // lets go of the code's hold only. False for an unknown action (nothing happens then).
    bool action_press(const std::string& action, float strength = 1.0f);
    bool action_release(const std::string& action);

    // Lets go of every held input, device or code (the window lost focus). Each action that was
    // down reads just released at the next step.
    void release_all();

    // Step boundaries. Inside a tree they come from its signals; headless tests call them directly.
    // A fixed step's reading lasts until begin_frame_step().
    void begin_fixed_step();
    void begin_frame_step();
    // Whether queries now read the fixed step's view.
    bool in_fixed_step() const { return in_fixed_step_; }

    // --- gamepads (the platform layer reports plugging; headless tests may too) ---
    // A pad was plugged in: returns its device number, the lowest one free.
    int connect_gamepad(const std::string& name);
    // A pad went away: every action it held is let go.
    void disconnect_gamepad(int device);
    bool is_gamepad_connected(int device) const;
    // Device numbers of the pads plugged in, lowest first.
    std::vector<int> connected_gamepads() const;
    // The pad's own name ("" for a number not in use).
    std::string gamepad_name(int device) const;
    // Emitted with the device number after a pad was plugged in / pulled out.
    Signal<int> gamepad_connected;
    Signal<int> gamepad_disconnected;

    // --- pointer ---
    // The interface picks whether fingers also work its pointer (default: FirstFinger).
    void set_touch_pointer(TouchPointer mode) { touch_pointer_ = mode; }
    TouchPointer touch_pointer() const { return touch_pointer_; }
    // Where the mouse (or the finger standing in for it) last was, in logical pixels.
    Vec2 pointer_position() const { return pointer_position_; }

    // --- keyboard layout ---
    // Which symbol a physical key types; the platform layer installs the real layout, otherwise a
    // US keyboard is assumed. An empty function restores that default.
    using KeyLayout = std::function<Key(Scan)>;
    void set_key_layout(KeyLayout layout) { key_layout_ = std::move(layout); }
    // What `scan` types now (the installed layout, else the US default).
    Key key_for_scan(Scan scan) const;
    // The player-facing name of a physical key in the current layout ("" when it has none).
    std::string scan_display_name(Scan scan) const;

    // Hooks the step signals of the tree this service lives in.
    void enter_tree() override;
    void exit_tree() override;

private:
    static constexpr uint64_t NEVER = ~uint64_t{0};
    struct Held {
        InputSample sample;
        float strength = 0.0f;
    };
    struct ActionState {
        std::vector<Held> held;
        float strength = 0.0f;
        bool pressed = false;
        // The step numbers that see the last press and the last release.
        uint64_t press_fixed = NEVER, press_frame = NEVER;
        uint64_t release_fixed = NEVER, release_frame = NEVER;
    };

    const ActionState* state(std::string_view action) const;
    void update_state(const InputEvent& event);
    void hold(ActionState& st, const InputSample& sample, float strength);
    void settle(ActionState& st);
    void rebound(const std::string& action);
    void pointer_from_touch(const InputEvent& event);

    InputMap map_;
    std::map<std::string, ActionState, std::less<>> states_;
    uint64_t fixed_step_ = 0;  // fixed steps begun
    uint64_t frame_step_ = 0;  // frame steps begun
    bool in_fixed_step_ = false;
    std::vector<std::optional<std::string>> gamepads_;  // by device number; empty slots are free
    TouchPointer touch_pointer_ = TouchPointer::FirstFinger;
    int pointer_finger_ = -1;
    Vec2 pointer_position_;
    KeyLayout key_layout_;
    std::vector<Connection> tree_connections_;
};

}  // namespace kelvo
