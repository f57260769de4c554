/*
 * Checks who gets called, in what order and for how long when a signal fires, above all when slots
 * change the signal during an emit. Slots log to local variables captured by reference, so the
 * expected lists show the exact calls. Deferred slots are posted to a queue found through their
 * owner, and here the test runs that queue by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/signal.h"

using namespace kelvo;

namespace {
struct Owner : Object {};
struct Queue : DeferredQueue {
    std::vector<std::function<void()>> calls;
    // Stores the call without running it, which lets a test look between the emit and the
    // delivery.
    void push_deferred(std::function<void()> c) override { calls.push_back(std::move(c)); }
};
struct QueuedOwner : Object {
    // Not owned. It must be set before a deferred emit for the call to land in the test's queue.
    Queue* q = nullptr;
    DeferredQueue* deferred_queue() const override { return q; }
};
}  // namespace

TEST(Signal, SlotsRunInConnectionOrderAndOneShotsOnce) {
    Signal<int> s;
    std::vector<int> order;
    s.connect([&](int v) { order.push_back(v * 10 + 1); });
    s.connect([&](int v) { order.push_back(v * 10 + 2); }, CONNECT_ONE_SHOT);
    s.connect([&](int v) { order.push_back(v * 10 + 3); });
    s.emit(1);
    s.emit(2);
    // Each entry is value * 10 + slot, so 23 is slot 3 on the second emit. 22 is absent because
    // slot 2 was one-shot.
    EXPECT_EQ(order, (std::vector<int>{11, 12, 13, 21, 23}));
    EXPECT_EQ(s.connection_count(), 2u);
}

TEST(Signal, OwnerDestructionCutsTheConnection) {
    Signal<> s;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    Connection c = s.connect(owner.get(), [&] { ++calls; });
    s.emit();
    EXPECT_TRUE(c.connected());
    // No disconnect is called; the death of the owner alone has to end the connection.
    owner.reset();
    s.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.connected());
}

TEST(Signal, DisconnectingDuringEmitIsSafe) {
    Signal<> s;
    std::vector<int> order;
    // Both handles exist before the first slot is connected, since its lambda captures them by
    // reference and second is filled in only afterwards.
    Connection second;
    Connection self;
    self = s.connect([&] {
        order.push_back(1);
        self.disconnect();
        second.disconnect();                     // a later slot cut mid-emit is not called
        s.connect([&] { order.push_back(9); });  // added mid-emit: runs from the next emit
    });
    second = s.connect([&] { order.push_back(2); });
    s.emit();
    s.emit();
    // The first emit logs 1 alone. By the second, both original slots are gone and the added one
    // logs 9.
    EXPECT_EQ(order, (std::vector<int>{1, 9}));
}

TEST(Signal, SignalDestroyedByItsOwnSlot) {
    auto s = std::make_unique<Signal<>>();
    int after = 0;
    // Destroys the signal while its emit is still on the stack.
    s->connect([&] { s.reset(); });
    s->connect([&] { ++after; });  // still runs: the emit holds what it started with
    s->emit();
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Signal, DeferredConnectionsQueueThroughTheOwner) {
    Queue q;
    QueuedOwner owner;
    owner.q = &q;
    Signal<int> s;
    int got = 0;
    s.connect(
        &owner, [&](int v) { got = v; }, CONNECT_DEFERRED);
    s.emit(5);
    EXPECT_EQ(got, 0);
    ASSERT_EQ(q.calls.size(), 1u);
    // The argument travels with the queued call, so 5 arrives long after emit returned.
    q.calls[0]();
    EXPECT_EQ(got, 5);
}
