#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace kelvo;
using namespace kelvo::test;

namespace {

class AreaTest : public PhysicsFixture {
protected:
    std::vector<std::string> log;

    // A monitoring box area on layer 0 that watches the hero layer and writes its signals to `log`.
    Area2D* zone(const Rect2& r, const std::string& name = "Zona") {
        auto* a = level->add<Area2D>(name);
        a->add_box(r.size);
        a->set_collision_layer(0);
        a->set_collision_mask(layers::HERO);
        a->set_position(r.center());
        watch(a);
        return a;
    }
    void watch(Area2D* a) {
        std::string n = a->name();
        a->body_entered.connect([this, n](CollisionObject2D* c) { log.push_back(n + "+" + c->name()); });
        a->body_exited.connect([this, n](CollisionObject2D* c) { log.push_back(n + "-" + c->name()); });
        a->area_entered.connect([this, n](CollisionObject2D* c) { log.push_back(n + "+area " + c->name()); });
        a->area_exited.connect([this, n](CollisionObject2D* c) { log.push_back(n + "-area " + c->name()); });
    }
    CharacterBody2D* mote(Vec2 at, const std::string& name) {
        auto* b = body(at, {8.0f, 8.0f});
        b->set_name(name);
        return b;
    }
    std::string joined() {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
        log.clear();
        return s;
    }
};

}  // namespace

TEST_F(AreaTest, AnnouncesEntriesAndExitsOncePerStepInJoinOrder) {
    Area2D* a = zone(Rect2{0.0f, 0.0f, 100.0f, 100.0f}, "A");
    auto* b1 = mote({200.0f, 50.0f}, "b1");
    auto* b2 = mote({300.0f, 50.0f}, "b2");
    steps(1);
    EXPECT_EQ(joined(), "");

    // Both step in during the same step: announced in the order they joined the world, not moved.
    b2->set_position({50.0f, 50.0f});
    b1->set_position({60.0f, 50.0f});
    steps(1);
    EXPECT_EQ(joined(), "A+b1 A+b2");
    EXPECT_EQ(a->overlapping_bodies(), (std::vector<CollisionObject2D*>{b1, b2}));
    steps(3);
    EXPECT_EQ(joined(), "");

    // Exits come before entries of the same step.
    b1->set_position({200.0f, 50.0f});
    auto* b3 = mote({10.0f, 10.0f}, "b3");
    steps(1);
    EXPECT_EQ(joined(), "A-b1 A+b3");

    // Touching the edge is not overlapping.
    b2->set_position({104.0f, 50.0f});
    steps(1);
    EXPECT_EQ(joined(), "A-b2");
    EXPECT_TRUE(a->overlaps(b3));
    EXPECT_FALSE(a->overlaps(b2));
}

TEST_F(AreaTest, ABodyFreedInsideExitsOnceWhileStillWhole) {
    Area2D* a = zone(Rect2{0.0f, 0.0f, 100.0f, 100.0f}, "A");
    Area2D* b = zone(Rect2{50.0f, 0.0f, 100.0f, 100.0f}, "B");
    auto* m1 = mote({70.0f, 50.0f}, "m1");  // inside both
    auto* m2 = mote({20.0f, 50.0f}, "m2");  // inside A only
    steps(1);
    EXPECT_EQ(joined(), "A+m1 A+m2 B+m1");

    // The exited handler sees the body alive and still named; A before B (join order of areas).
    std::string seen_name;
    a->body_exited.connect([&](CollisionObject2D* c) { seen_name = c->name(); });
    m1->queue_free();
    EXPECT_EQ(joined(), "");  // nothing until the end of the step frees it
    steps(1);
    EXPECT_EQ(joined(), "A-m1 B-m1");
    EXPECT_EQ(seen_name, "m1");
    EXPECT_EQ(a->overlapping_bodies(), (std::vector<CollisionObject2D*>{m2}));
    EXPECT_TRUE(b->overlapping_bodies().empty());
    steps(2);
    EXPECT_EQ(joined(), "");  // no second exit later

    // Freed at once in the middle of a step: exits right then.
    m2->free_now();
    EXPECT_EQ(joined(), "A-m2");

    // A body freed in the step it arrived was never announced: no exit without an entry.
    auto* m3 = mote({20.0f, 20.0f}, "m3");
    m3->free_now();
    steps(1);
    EXPECT_EQ(joined(), "");
}

TEST_F(AreaTest, HandlersMayFreeWhatTheyAreTold) {
    Area2D* a = zone(Rect2{0.0f, 0.0f, 100.0f, 100.0f}, "A");
    auto* m1 = mote({20.0f, 50.0f}, "m1");
    mote({40.0f, 50.0f}, "m2");
    mote({60.0f, 50.0f}, "m3");
    // Freeing the next body from the first entry: it is never announced, the third still is.
    a->body_entered.connect([&](CollisionObject2D* c) {
        if (c == m1) level->get_node("m2")->free_now();
    });
    steps(1);
    EXPECT_EQ(joined(), "A+m1 A+m3");
    // Freeing the area itself from its own handler stops the rest quietly.
    a->body_exited.connect([&](CollisionObject2D*) { a->free_now(); });
    m1->set_position({500.0f, 500.0f});
    level->get_node_as<CharacterBody2D>("m3")->set_position({600.0f, 500.0f});
    steps(1);
    EXPECT_EQ(joined(), "A-m1");
    EXPECT_EQ(level->get_node("A"), nullptr);
    steps(1);
}

TEST_F(AreaTest, CirclesMasksSuspensionAndMonitoring) {
    Area2D* ring = level->add<Area2D>("R");
    ring->add_circle(20.0f);
    ring->set_collision_layer(0);
    ring->set_collision_mask(layers::HERO);
    ring->set_position({100.0f, 100.0f});
    watch(ring);
    auto* room = level->add<Node2D>("Sala");
    auto* near = body({100.0f, 123.0f}, {8.0f, 8.0f}, room);  // top edge 119: 1 px inside the circle
    near->set_name("near");
    auto* corner = body({116.0f, 116.0f}, {8.0f, 8.0f});  // box corner (112, 112) is 16.97 px away
    corner->set_name("corner");
    auto* outside = body({125.0f, 125.0f}, {8.0f, 8.0f});  // nearest corner 29.7 px away
    outside->set_name("outside");
    auto* other_layer = body({100.0f, 100.0f}, {8.0f, 8.0f});
    other_layer->set_name("spike");
    other_layer->set_collision_layer(layers::SPIKES);
    steps(1);
    EXPECT_EQ(joined(), "R+near R+corner");

    room->set_suspended(true);  // a suspended body leaves the areas it was in
    steps(1);
    EXPECT_EQ(joined(), "R-near");
    room->set_suspended(false);
    steps(1);
    EXPECT_EQ(joined(), "R+near");

    // Areas see areas on their mask; this one overlaps the ring's circle.
    auto* box = level->add<Area2D>("Q");
    box->add_box({10.0f, 10.0f});
    box->set_collision_layer(layers::HERO);
    box->set_collision_mask(0);
    box->set_position({85.0f, 100.0f});
    steps(1);
    EXPECT_EQ(joined(), "R+area Q");
    EXPECT_EQ(ring->overlapping_areas(), (std::vector<CollisionObject2D*>{box}));

    ring->set_monitoring(false);  // everything inside is let go at once
    EXPECT_EQ(joined(), "R-near R-corner R-area Q");
    steps(1);
    EXPECT_EQ(joined(), "");
    EXPECT_TRUE(ring->overlapping_bodies().empty());
    ring->set_monitoring(true);
    steps(1);
    EXPECT_EQ(joined(), "R+near R+corner R+area Q");

    // An area that leaves the tree forgets quietly; re-added, it announces afresh.
    std::unique_ptr<Node> held = level->remove_child(ring);
    EXPECT_EQ(joined(), "");
    level->add_child_node(std::move(held));
    steps(1);
    EXPECT_EQ(joined(), "R+near R+corner R+area Q");
}
