/*
 * Drives a SceneTree by hand, with advance, step_physics or push_input, and checks what reached
 * the nodes. The cases cover pausing, freeing during iteration, groups, fixed stepping and time
 * scale, timers, deferred calls, scene changes and input order. ProbeNode counters show which
 * nodes ran, and WeakRefs show when a node is gone. Timing checks pass exact deltas to advance, so
 * no real clock is involved.
 */
#include <gtest/gtest.h>

#include "probe_node.h"

using namespace kelvo;
using namespace kelvo::test;

TEST(SceneTree, PauseModes) {
    struct Case {
        ProcessMode parent_mode;
        ProcessMode child_mode;
        bool runs_unpaused;
        bool runs_paused;
    };
    const Case cases[] = {
        {ProcessMode::Inherit, ProcessMode::Inherit, true, false},
        {ProcessMode::Pausable, ProcessMode::Inherit, true, false},
        {ProcessMode::WhenPaused, ProcessMode::Inherit, false, true},
        {ProcessMode::Always, ProcessMode::Inherit, true, true},
        {ProcessMode::Disabled, ProcessMode::Inherit, false, false},
        {ProcessMode::Always, ProcessMode::Pausable, true, false},
        {ProcessMode::Disabled, ProcessMode::Always, true, true},
        {ProcessMode::Inherit, ProcessMode::WhenPaused, false, true},
    };
    // Each row gets a fresh tree, so counters start at zero. A child on Inherit follows its
    // parent, and an explicit mode overrides it: Always under a Disabled parent runs in both
    // states. Inherit all the way up behaves like Pausable.
    for (const Case& c : cases) {
        SceneTree tree;
        auto* parent = tree.root()->add<Node>("P");
        parent->set_process_mode(c.parent_mode);
        auto* probe = parent->add<ProbeNode>("C");
        probe->set_process_mode(c.child_mode);
        tree.advance(SceneTree::FIXED_DT);
        EXPECT_EQ(probe->physics_steps, c.runs_unpaused ? 1 : 0);
        EXPECT_EQ(probe->frames, c.runs_unpaused ? 1 : 0);
        EXPECT_EQ(probe->can_process(), c.runs_unpaused);
        tree.set_paused(true);
        tree.advance(SceneTree::FIXED_DT);
        // The counter carries over from the unpaused step: Always ends at 2, Pausable stays at 1,
        // and WhenPaused goes from 0 to 1.
        EXPECT_EQ(probe->physics_steps, (c.runs_unpaused ? 1 : 0) + (c.runs_paused ? 1 : 0));
        EXPECT_EQ(probe->can_process(), c.runs_paused);
    }
}

TEST(SceneTree, QueueFreeDuringIteration) {
    SceneTree tree;
    auto* a = tree.root()->add<ProbeNode>("A");
    auto* b = tree.root()->add<ProbeNode>("B");
    auto* c = tree.root()->add<ProbeNode>("C");
    Signal<> ping;
    int b_heard = 0;
    // Passing b ties the connection to that node's life. Once b is freed the signal drops it, so
    // the emit below reaches nobody and the connection count is 0.
    ping.connect(b, [&] { ++b_heard; });
    a->on_physics = [&] {
        b->queue_free();
        c->queue_free();
        c->queue_free();  // twice is harmless
    };
    WeakRef<Node> wb(b), wc(c);
    // A single physics step also empties the free queue at its end; no full advance is needed.
    tree.step_physics();
    // Queued nodes still run in the step that queued them, and are gone after it.
    EXPECT_FALSE(wb);
    EXPECT_FALSE(wc);
    ping.emit();
    EXPECT_EQ(b_heard, 0);
    EXPECT_EQ(ping.connection_count(), 0u);
    EXPECT_EQ(tree.root()->child_count(), 1u);
}

TEST(SceneTree, ImmediateFreeDuringIterationSkipsTheDead) {
    SceneTree tree;
    auto* a = tree.root()->add<ProbeNode>("A");
    auto* b = tree.root()->add<ProbeNode>("B");
    b->add<ProbeNode>("Hijo");
    // A comes first in tree order, so B and its child are destroyed while they are still due to
    // run in this same step.
    a->on_physics = [&] { b->free_now(); };
    tree.step_physics();  // must not touch B or its child after the free
    EXPECT_EQ(tree.root()->child_count(), 1u);
    EXPECT_EQ(a->physics_steps, 1);
}

TEST(SceneTree, GroupCallsWhenMembersFreeThemselves) {
    SceneTree tree;
    std::vector<std::string> called;
    for (const char* n : {"uno", "dos", "tres", "cuatro"}) tree.root()->add<Node>(n)->add_to_group("enemigos");
    // Members freed before their turn are skipped: uno removes dos, so dos is not called. tres
    // frees itself from its own callback, and the walk still goes on to cuatro. That leaves uno
    // and cuatro in the group.
    tree.call_group("enemigos", [&](Node& n) {
        called.push_back(n.name());
        if (n.name() == "uno") tree.root()->get_node("dos")->free_now();  // a later member goes
        if (n.name() == "tres") n.free_now();                             // the member itself goes
    });
    EXPECT_EQ(called, (std::vector<std::string>{"uno", "tres", "cuatro"}));
    EXPECT_EQ(tree.nodes_in_group("enemigos").size(), 2u);
    // FAIL would report an error if the callback ran even once.
    tree.call_group("nadie", [&](Node&) { FAIL(); });  // no member: nothing happens
}

TEST(SceneTree, GroupOrderAndFreeAll) {
    SceneTree tree;
    Node* c = tree.root()->add<Node>("c");
    Node* a = tree.root()->add<Node>("a");
    Node* b = tree.root()->add<Node>("b");
    b->add_to_group("g");
    c->add_to_group("g");
    a->add_to_group("g");
    EXPECT_EQ(tree.nodes_in_group("g"), (std::vector<Node*>{b, c, a}));  // join order, not tree order
    EXPECT_EQ(tree.first_node_in_group("g"), b);
    c->remove_from_group("g");
    EXPECT_EQ(tree.nodes_in_group("g"), (std::vector<Node*>{b, a}));
    tree.free_group("g");
    EXPECT_EQ(tree.root()->child_count(), 3u);  // queued, not yet freed
    // A zero delta adds no game time but still flushes the queue. c left the group earlier, so it
    // is the one child that remains, and the emptied group no longer exists.
    tree.advance(0.0);
    EXPECT_EQ(tree.root()->child_count(), 1u);
    EXPECT_FALSE(tree.has_group("g"));
}

TEST(SceneTree, TimeScaleOnFixedAndFrameDeltas) {
    struct Case {
        double scale;
        int frames;
        int want_steps;
    };
    // 60 frames of 1/60 s = one real second.
    const Case cases[] = {{1.0, 60, 60}, {0.5, 60, 30}, {0.8, 60, 48}, {0.0, 60, 0}, {2.0, 60, 120}};
    // The scale changes how many fixed steps fit, not their length. At 0.8, 60 frames give 0.8 s
    // of game time, which is 48 steps of 1/60 s.
    for (const Case& c : cases) {
        SceneTree tree;
        auto* p = tree.root()->add<ProbeNode>("P");
        tree.set_time_scale(c.scale);
        for (int i = 0; i < c.frames; ++i) tree.advance(1.0 / 60.0);
        EXPECT_EQ(p->physics_steps, c.want_steps) << c.scale;
        EXPECT_NEAR(p->physics_time, c.want_steps * SceneTree::FIXED_DT, 1e-9);  // each step is 1/60
        EXPECT_NEAR(p->frame_time, c.scale, 1e-9) << c.scale;                    // frame deltas scale
        EXPECT_NEAR(tree.unscaled_time(), 1.0, 1e-9);                            // real time does not
        // real_delta divides the scale back out: 0.5/60 becomes 1/60. The divisor does not go
        // below 0.01, which is where scale / 0.6 comes from, so scale 0 gives 0 instead of a
        // division by zero.
        EXPECT_NEAR(tree.real_delta(c.scale / 60.0), c.scale < 0.01 ? c.scale / 0.6 : 1.0 / 60.0, 1e-9);
    }
}

TEST(SceneTree, FixedStepAccumulation) {
    struct Case {
        int hz;
        int frames;
        int want_steps;
        int max_steps_in_a_frame;
    };
    // Time left over from a frame carries into the next. At 30 Hz a frame holds two steps; at 144
    // Hz it holds about 0.42 of one, so many frames run none, yet 144 frames still add up to 60
    // steps.
    const Case cases[] = {{30, 30, 60, 2}, {60, 60, 60, 1}, {144, 144, 60, 1}, {144, 72, 30, 1}};
    for (const Case& c : cases) {
        SceneTree tree;
        auto* p = tree.root()->add<ProbeNode>("P");
        int most = 0;
        // advance returns the number of physics steps it ran, which is 0 for a frame too short to
        // complete one.
        for (int i = 0; i < c.frames; ++i) most = std::max(most, tree.advance(1.0 / c.hz));
        EXPECT_EQ(p->physics_steps, c.want_steps) << c.hz << " Hz";
        EXPECT_EQ(most, c.max_steps_in_a_frame) << c.hz << " Hz";
        EXPECT_EQ(p->frames, c.frames);
    }
}

TEST(SceneTree, StallIsClamped) {
    SceneTree tree;
    auto* p = tree.root()->add<ProbeNode>("P");
    // Two seconds would be 120 steps; the cap bounds the work one frame can cause.
    EXPECT_EQ(tree.advance(2.0), SceneTree::MAX_STEPS_PER_FRAME);
    EXPECT_EQ(tree.advance(1.0 / 60.0), 1);  // the backlog was dropped, not carried
    EXPECT_EQ(p->physics_steps, SceneTree::MAX_STEPS_PER_FRAME + 1);
}

TEST(SceneTree, SuspendedSubtreeStopsButStaysBuilt) {
    SceneTree tree;
    auto* room = tree.root()->add<Node2D>("Sala");
    auto* inner = room->add<ProbeNode>("Dentro");
    // Suspension reaches the whole subtree and also hides it, but the nodes stay in the tree with
    // their state.
    room->set_suspended(true);
    tree.advance(SceneTree::FIXED_DT);
    EXPECT_EQ(inner->physics_steps, 0);
    EXPECT_EQ(inner->frames, 0);
    EXPECT_TRUE(inner->is_suspended_in_tree());
    EXPECT_FALSE(room->is_visible_in_tree());
    EXPECT_TRUE(inner->is_inside_tree());
    room->set_suspended(false);
    tree.advance(SceneTree::FIXED_DT);
    // Exactly one step after resuming: the time spent suspended is not made up.
    EXPECT_EQ(inner->physics_steps, 1);
}

TEST(SceneTree, DeferredCallsRunInOrderAtFrameEnd) {
    SceneTree tree;
    std::vector<int> order;
    // A call deferred from inside a deferred call joins the end of the queue and still runs in the
    // same flush, hence 3 after 2.
    tree.call_deferred([&] {
        order.push_back(1);
        tree.call_deferred([&] { order.push_back(3); });
    });
    tree.call_deferred([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    tree.advance(0.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(SceneTree, TreeTimersAndTimerNodes) {
    SceneTree tree;
    int scaled = 0, real = 0, repeats = 0;
    tree.create_timer(0.5)->timeout.connect([&] { ++scaled; });
    tree.create_timer(0.5, true, true)->timeout.connect([&] { ++real; });
    auto* t = tree.root()->add<Timer>("T", 0.2);
    t->timeout.connect([&] { ++repeats; });
    t->start();
    tree.set_time_scale(0.5);
    // Game time reaches 0.5 s: the scaled timer just expires, and the 0.2 s node fires at 0.2 and
    // 0.4. The tree timers fire once and do not repeat.
    for (int i = 0; i < 60; ++i) tree.advance(1.0 / 60.0);  // one real second, half a game second
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(repeats, 2);
}

TEST(SceneTree, ServicesAndSceneChange) {
    SceneTree tree;
    tree.change_scene(std::make_unique<Node>("Titulo"));
    // change_scene only records the request; the flush carries it out now, so the service below is
    // added with a scene already present.
    tree.flush_scene_change();
    tree.add_service(std::make_unique<Node>("Settings"));
    EXPECT_EQ(tree.root()->child(0)->name(), "Settings");  // services stay ahead of the scene
    EXPECT_NE(tree.service("Settings"), nullptr);
    // The lookup covers services only, so the current scene is not found by its name.
    EXPECT_EQ(tree.service("Titulo"), nullptr);
    WeakRef<Node> old(tree.current_scene());
    // A null result from the factory makes change_scene_to return false. A known id returns true,
    // but the swap waits for the advance below, which also frees the old scene.
    tree.set_scene_factory([](const std::string& id) { return id == "nivel" ? std::make_unique<Node>("Nivel") : nullptr; });
    EXPECT_FALSE(tree.change_scene_to("desconocida"));
    EXPECT_TRUE(tree.change_scene_to("nivel"));
    tree.advance(0.0);
    EXPECT_FALSE(old);
    EXPECT_EQ(tree.current_scene()->name(), "Nivel");
}

TEST(SceneTree, InputStagesInReverseTreeOrder) {
    struct Listener : Node {
        std::vector<std::string>* log;
        bool consume_unhandled = false;
        Listener(std::string n, std::vector<std::string>* l) : Node(std::move(n)), log(l) {}
        void input(InputEvent&) override { log->push_back("input:" + name()); }
        void unhandled_input(InputEvent& e) override {
            log->push_back("unhandled:" + name());
            if (consume_unhandled) e.handled = true;
        }
    };
    SceneTree tree;
    std::vector<std::string> log;
    tree.root()->add<Listener>("A", &log);
    auto* b = tree.root()->add<Listener>("B", &log);
    // B is later in the tree and so hears the event first. Marking it handled in the unhandled
    // stage keeps it from A, while the earlier input stage reached both.
    b->consume_unhandled = true;
    tree.set_gui_input_handler([&](InputEvent&) { log.push_back("gui"); });
    InputEvent e;
    tree.push_input(e);
    EXPECT_EQ(log, (std::vector<std::string>{"input:B", "input:A", "gui", "unhandled:B"}));
}

TEST(SceneTree, PauseHoldsPerOwner) {
    SceneTree tree;
    auto* menu = tree.root()->add<Node>("Menu");
    auto* intro = tree.root()->add<Node>("Intro");
    auto* game = tree.root()->add<ProbeNode>("Juego");

    // Two overlays pause; the first to close leaves the game paused under the other.
    tree.pause(menu);
    tree.pause(menu);  // a second hold by the same owner is the same hold
    tree.pause(intro);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_TRUE(tree.is_paused_by_other(menu));
    tree.unpause(menu);
    EXPECT_TRUE(tree.is_paused());
    EXPECT_FALSE(tree.holds_pause(menu));
    tree.advance(SceneTree::FIXED_DT);
    EXPECT_EQ(game->physics_steps, 0);
    tree.unpause(menu);  // letting go twice is harmless
    tree.unpause(intro);
    EXPECT_FALSE(tree.is_paused());
    tree.advance(SceneTree::FIXED_DT);
    EXPECT_EQ(game->physics_steps, 1);

    // Only another owner, or the plain switch, counts as "paused by something else".
    tree.pause(menu);
    EXPECT_FALSE(tree.is_paused_by_other(menu));
    EXPECT_TRUE(tree.is_paused_by_other(intro));
    // The plain switch is kept apart from the owners' holds: releasing menu's hold does not clear
    // it, and only set_paused(false) does.
    tree.set_paused(true);
    EXPECT_TRUE(tree.is_paused_by_other(menu));
    tree.unpause(menu);
    EXPECT_TRUE(tree.is_paused());
    tree.set_paused(false);
    EXPECT_FALSE(tree.is_paused());
}

TEST(SceneTree, AnOwnerLeavingTheTreeOrASceneChangeLetsGo) {
    SceneTree tree;
    auto* holder = tree.root()->add<Node>("Capa");
    auto* child = holder->add<Node>("Hijo");
    tree.pause(child);
    // Freed with its parent before it could unpause.
    holder->free_now();
    EXPECT_FALSE(tree.is_paused());

    auto* kept = tree.root()->add<Node>("Aparte");
    tree.pause(kept);
    // detached keeps the node alive, so the hold ends because the node left the tree, not because
    // it was destroyed.
    std::unique_ptr<Node> detached = tree.root()->remove_child(kept);
    EXPECT_FALSE(tree.is_paused());

    // A hold made by anything, even a service, ends with the screen.
    tree.change_scene(std::make_unique<Node>("Primera"));
    tree.flush_scene_change();
    Node* service = tree.add_service(std::make_unique<Node>("Servicio"));
    tree.pause(tree.current_scene());
    tree.pause(service);
    tree.change_scene(std::make_unique<Node>("Segunda"));
    // The change is still pending here, so both holds stand. The flush releases them together,
    // including the one made by the service.
    EXPECT_TRUE(tree.is_paused());
    tree.flush_scene_change();
    EXPECT_FALSE(tree.is_paused());
    EXPECT_EQ(tree.current_scene()->name(), "Segunda");
}
