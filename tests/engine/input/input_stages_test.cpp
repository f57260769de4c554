/*
 * Checks the route of an event through the tree: the nodes' input stage, then the interface
 * handler, then the nodes' unhandled_input stage, with handled ending the trip early. StageNode
 * logs what reaches each node and takes what its predicates choose, and describe turns events into
 * short strings so that whole sequences can be compared. The later tests cover the mouse events
 * made from touches and the pointer position Input remembers. Events are delivered inside
 * parse_event and the action calls, so no frame is advanced here.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

// A plus means pressed and a minus released. A key's code is left out, so tests that log keys tell
// them apart by order. Finger 1 going down gives "touch1+", and a pause press made by a call gives
// "pause+(code)".
std::string describe(const InputEvent& e) {
    if (auto* k = event_as<InputEventKey>(e)) return std::string("key") + (k->pressed ? "+" : "-");
    if (auto* t = event_as<InputEventTouch>(e)) return "touch" + std::to_string(t->finger) + (t->pressed ? "+" : "-");
    if (auto* d = event_as<InputEventTouchDrag>(e)) return "drag" + std::to_string(d->finger);
    if (auto* m = event_as<InputEventMouseButton>(e)) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "mouse%s@%.0f,%.0f%s", m->pressed ? "+" : "-", m->position.x, m->position.y,
                      m->from_touch ? "" : "(real)");
        return buf;
    }
    if (auto* m = event_as<InputEventMouseMotion>(e))
        return m->button_mask & mouse_button_bit(MOUSE_LEFT) ? "motion(held)" : "motion";
    if (auto* a = event_as<InputEventAction>(e)) return a->action + (a->pressed ? "+" : "-") + (a->synthetic ? "(code)" : "");
    return "?";
}

// Logs what reaches it in either node stage; `consume` decides which events it takes.
class StageNode : public Node {
public:
    // The log is borrowed, and several nodes may share one; that is what makes the order between
    // them visible.
    StageNode(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log_(log) {}
    std::function<bool(const InputEvent&)> consume_first;
    std::function<bool(const InputEvent&)> consume_last;
    void input(InputEvent& e) override {
        // Logged before the predicate is asked, so a node that takes an event still appears in the
        // log.
        log_->push_back(name() + ".input " + describe(e));
        if (consume_first && consume_first(e)) e.handled = true;
    }
    void unhandled_input(InputEvent& e) override {
        log_->push_back(name() + ".unhandled " + describe(e));
        if (consume_last && consume_last(e)) e.handled = true;
    }

private:
    std::vector<std::string>* log_;
};

}  // namespace

// The rebinding screen waits for the next key in the first stage and takes it, so the menu behind
// it never sees that key.
TEST(InputStages, InterceptorTakesTheEventBeforeTheInterface) {
    InputTree t;
    std::vector<std::string> log;
    t.tree.root()->add<StageNode>("Menu", &log);
    auto* capture = t.tree.root()->add<StageNode>("Captura", &log);
    std::optional<InputBinding> captured;
    bool waiting = true;
    // waiting drops only once an event yields a binding; any other event is let through and the
    // wait goes on. Pressing X is captured and taken, and its later release finds waiting false
    // and passes.
    capture->consume_first = [&](const InputEvent& e) {
        if (!waiting) return false;
        captured = InputBinding::from_event(e);
        waiting = !captured;
        return captured.has_value();
    };
    // The handler logs without setting handled, so the key release goes on to the unhandled stage.
    t.tree.set_gui_input_handler([&](InputEvent& e) { log.push_back("gui " + describe(e)); });

    t.press(Scan::X, Key::X);
    EXPECT_EQ(captured, InputBinding::physical_key(Scan::X));
    // Reverse tree order: the later sibling is asked first, and taking the event stops everything.
    EXPECT_EQ(log, (std::vector<std::string>{"Captura.input key+"}));

    log.clear();
    t.release(Scan::X, Key::X);
    EXPECT_EQ(log, (std::vector<std::string>{"Captura.input key-", "Menu.input key-", "gui key-", "Captura.unhandled key-",
                                             "Menu.unhandled key-"}));
}

TEST(InputStages, SyntheticActionsTravelTheSameStages) {
    InputTree t;
    t.input->map().add_action("pause");
    t.input->map().add_binding("pause", InputBinding::physical_key(Scan::Escape));
    std::vector<std::string> log;
    auto* pause_menu = t.tree.root()->add<StageNode>("Pausa", &log);
    int toggles = 0;
    pause_menu->consume_last = [&](const InputEvent& e) {
        // Only presses count, so the release made by action_release passes without a toggle. The
        // two toggles come from the synthetic press and the Escape key.
        if (!t.input->map().is_action_pressed(e, "pause")) return false;
        ++toggles;
        return true;
    };
    t.input->action_press("pause");  // the on-screen pause button
    t.input->action_release("pause");
    t.press(Scan::Escape, Key::Escape);
    EXPECT_EQ(toggles, 2);
    // The first two entries are one event seen in both stages: the node takes it only in the last
    // one.
    EXPECT_EQ(log[0], "Pausa.input pause+(code)");
    EXPECT_EQ(log[1], "Pausa.unhandled pause+(code)");
}

TEST(InputStages, TouchAsPointer) {
    const Vec2 P{100, 50};
    const Vec2 Q{400, 300};
    struct Case {
        const char* what;
        Input::TouchPointer mode;
        bool stick_takes_left_half;  // an on-screen stick consumes touches left of x=320
        std::function<void(InputTree&)> play;
        std::vector<std::string> gui;
    };
    auto touch = [](int f, bool down, Vec2 p) {
        // These helpers return steps that run later, so the finger and position are copied, and a
        // fresh event is made on each run.
        return [=](InputTree& t) {
            auto e = touch_event(f, down, p);
            t.send(e);
        };
    };
    auto drag = [](int f, Vec2 p) {
        return [=](InputTree& t) {
            InputEventTouchDrag d;
            d.finger = f;
            d.position = p;
            t.send(d);
        };
    };
    auto seq = [](const std::vector<std::function<void(InputTree&)>>& steps) {
        // Copying matters here too: steps refers to a temporary made from the braced list, which
        // is gone before the sequence is played.
        return [=](InputTree& t) {
            for (auto& s : steps) s(t);
        };
    };
    // Each touch is followed by the mouse event made from it, at the touch's own position: down at
    // 400,300 and up at 100,50 in the first case. In the stick case finger 0 lands at x=100 and is
    // taken in the input stage, so neither its touch nor a click reaches the interface, and finger
    // 1 at x=400 becomes the pointer. Switching off mid-press must still send the mouse release,
    // or the interface would be left with a button held down.
    const Case cases[] = {
        {"a tap presses the pointer",
         Input::TouchPointer::FirstFinger,
         false,
         seq({touch(0, true, Q), drag(0, P), touch(0, false, P)}),
         {"touch0+", "mouse+@400,300", "drag0", "motion(held)", "touch0-", "mouse-@100,50"}},
        {"a second finger is not the pointer",
         Input::TouchPointer::FirstFinger,
         false,
         seq({touch(0, true, Q), touch(1, true, P), drag(1, Q), touch(1, false, P), touch(0, false, Q)}),
         {"touch0+", "mouse+@400,300", "touch1+", "drag1", "touch1-", "touch0-", "mouse-@400,300"}},
        {"pointer off", Input::TouchPointer::Off, false, seq({touch(0, true, Q), touch(0, false, Q)}), {"touch0+", "touch0-"}},
        {"a finger the stick took clicks nothing; the next one can",
         Input::TouchPointer::FirstFinger,
         true,
         seq({touch(0, true, P), touch(1, true, Q), touch(0, false, P), touch(1, false, Q)}),
         {"touch1+", "mouse+@400,300", "touch1-", "mouse-@400,300"}},
        {"switching off mid-press still lets go",
         Input::TouchPointer::FirstFinger,
         false,
         seq({touch(0, true, Q), [](InputTree& t) { t.input->set_touch_pointer(Input::TouchPointer::Off); }, touch(0, false, Q)}),
         {"touch0+", "mouse+@400,300", "touch0-", "mouse-@400,300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case keeps a finger or mode left over from one from affecting the
        // next.
        InputTree t;
        t.input->set_touch_pointer(c.mode);
        std::vector<std::string> gui, nodes;
        auto* stick = t.tree.root()->add<StageNode>("Stick", &nodes);
        if (c.stick_takes_left_half) {
            stick->consume_first = [](const InputEvent& e) {
                auto* touch = event_as<InputEventTouch>(e);
                return touch && touch->position.x < 320;
            };
        }
        t.tree.set_gui_input_handler([&](InputEvent& e) { gui.push_back(describe(e)); });
        c.play(t);
        EXPECT_EQ(gui, c.gui);
    }
}

TEST(InputStages, PointerPositionFollowsMouseAndFinger) {
    InputTree t;
    InputEventMouseMotion m;
    m.position = {10, 20};
    t.send(m);
    EXPECT_EQ(t.input->pointer_position().x, 10);
    auto e = touch_event(0, true, {300, 200});
    t.send(e);
    // With the touch mode left at its default, a finger going down moves the pointer too,
    // replacing the 10, 20 left by the mouse.
    EXPECT_EQ(t.input->pointer_position().x, 300);
    EXPECT_EQ(t.input->pointer_position().y, 200);
}
