// The practice target: which hits take effect, when it breaks, and the record of hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/collision_layers.h"
#include "game/props/target.h"
#include "prop_fixture.h"

namespace kelvo {
namespace {

using TargetTest = test::PropTest;

// Only kind and damage are set, the two values these tests vary; the other fields keep their
// defaults.
HitInfo hit(const std::string& kind, int damage = 1) {
    HitInfo h;
    h.kind = kind;
    h.damage = damage;
    return h;
}

TEST_F(TargetTest, APlainTargetBreaksOnTheHitThatSpendsItsHealth) {
    auto* target = world->add<Target>();
    std::vector<std::string> events;
    target->hit_taken.connect([&](const HitInfo& h) { events.push_back("hit " + h.kind); });
    target->destroyed.connect([&](Target* t) { events.push_back(t == target ? "destroyed" : "?"); });
    // The broken target is freed later, not inside take_hit, so the raw pointer stays usable until
    // step() runs the deferred work; the weak reference can be asked after that.
    WeakRef<Node> alive(target);

    EXPECT_TRUE(target->take_hit(hit("shot1")));
    EXPECT_TRUE(target->take_hit(hit("shot1")));
    EXPECT_TRUE(target->flashing());
    EXPECT_TRUE(target->take_hit(hit("shot1")));
    // The breaking hit emits destroyed before its own hit_taken, so a listener to hit_taken can
    // meet a target that is already broken.
    EXPECT_EQ(events, (std::vector<std::string>{"hit shot1", "hit shot1", "destroyed", "hit shot1"}));
    EXPECT_FALSE(target->alive());
    // A hit in the same step after the break is neither taken nor recorded.
    EXPECT_FALSE(target->take_hit(hit("melee")));
    EXPECT_EQ(target->hits.size(), 3u);
    EXPECT_EQ(events.size(), 4u);
    step();
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(TargetTest, ArmourLetsOnlyChargedShotsAndTheSpatulaThrough) {
    struct Case {
        const char* kind;
        bool takes_effect;
    } cases[] = {{"shot1", false}, {"drop", false}, {"lavado", false}, {"shot2", true}, {"melee", true}};
    for (const Case& c : cases) {
        // A new target for each kind, so that no flash or lost health carries over from the case
        // before.
        auto* target = world->add<Target>();
        target->armored = true;
        target->health = 8;
        int signalled = 0;
        target->hit_taken.connect([&](const HitInfo&) { ++signalled; });
        EXPECT_EQ(target->take_hit(hit(c.kind, 2)), c.takes_effect) << c.kind;
        // A hit that gets through takes 8 - 2 = 6; a blocked one leaves the 8.
        EXPECT_EQ(target->health, c.takes_effect ? 6 : 8) << c.kind;
        EXPECT_EQ(target->flashing(), c.takes_effect) << c.kind;
        // Blocked hits are still recorded and signalled once, so neither the record nor the signal
        // tells whether a hit took effect; the return value does.
        EXPECT_EQ(target->hits_of_kind(c.kind), 1) << c.kind;
        EXPECT_EQ(signalled, 1) << c.kind;
    }
}

TEST_F(TargetTest, ADummyFlashesOnEveryHitAndNeverBreaks) {
    auto* dummy = world->add<Target>();
    dummy->dummy = true;
    dummy->health = 99;
    // Every third hit is melee, 40 of the 120, and the damage adds up to 600, far beyond the 99
    // health.
    for (int i = 0; i < 120; ++i) EXPECT_TRUE(dummy->take_hit(hit(i % 3 == 0 ? "melee" : "shot1", 5)));
    EXPECT_TRUE(dummy->alive());
    EXPECT_EQ(dummy->health, 99);
    EXPECT_EQ(dummy->hits_of_kind("melee"), 40);
    EXPECT_EQ(dummy->hits_of_kind("shot1"), 80);
    // The flash lasts 0.15 s of frames.
    for (int i = 0; i < 8; ++i) tree.step_frame(1.0 / 60.0);
    // Eight frames are about 0.133 s, still within the flash; two more make about 0.167 s, past
    // its end.
    EXPECT_TRUE(dummy->flashing());
    for (int i = 0; i < 2; ++i) tree.step_frame(1.0 / 60.0);
    EXPECT_FALSE(dummy->flashing());
    EXPECT_TRUE(dummy->is_in_group(Target::GROUP));
    EXPECT_EQ(dummy->collision_layer(), layers::SHOOTABLE);
}

}  // namespace
}  // namespace kelvo
