// The paint pickup: falling to rest, who takes it and how much, the magnet varnish and expiry.

#include <gtest/gtest.h>

#include "game/weapons/paint_drop.h"
#include "weapon_fixture.h"

namespace kelvo::test {
namespace {

// Sets a hero with a chosen amount of paint near a drop, then steps the room until the drop is
// taken, pulled or expired. The hero must be made first, since each drop is handed a weak
// reference to it. Pickups are counted through the drop's collected signal, and that count
// outlives a rebuilt room, so looping tests clear it themselves.
class PaintDrops : public WeaponFixture {
protected:
    int taken = 0;
    // A hero standing at x = 300 holding "lavado" with `paint` units, and the varnishes given.
    void hero_with(int paint, const std::vector<std::string>& barnices = {}, bool lavado = true) {
        // Clearing the old room first lets one test call this once per case.
        reset();
        build(flat_room());
        spawn(standing(300.0f, FLAT_FLOOR), nullptr, barnices);
        ASSERT_TRUE(settle());
        if (lavado) {
            hero->grant_pigment("lavado");
            hero->set_paint("lavado", paint);
        }
    }
    PaintDrop* drop(Vec2 at, bool probe = true) {
        auto d = std::make_unique<PaintDrop>();
        d->player = WeakRef<Player>(hero);
        // Without this probe the drop is given no way to ask the physics world about solid ground.
        if (probe) d->solid_probe = [this](Vec2 p) { return PhysicsWorld::of(*level)->is_solid_point(p, layers::SOLID_WORLD); };
        PaintDrop* p = add_weapon(std::move(d), at);
        p->collected.connect([this](PaintDrop*) { ++taken; });
        return p;
    }
};

TEST_F(PaintDrops, HopsFallsToRestAndIsTakenByAHeroInNeed) {
    hero_with(10);
    WeakRef<PaintDrop> d(drop(Vec2{340.0f, 150.0f}));
    tick();
    EXPECT_LT(d.get()->global_position().y, 150.0f) << "a small hop first";
    tick(60);
    ASSERT_TRUE(d.get());
    EXPECT_TRUE(d.get()->resting());
    EXPECT_NEAR(d.get()->global_position().y + PaintDrop::RADIUS, FLAT_FLOOR, 8.0f);
    const float rest_y = d.get()->global_position().y;
    tick(30);
    // Compared exactly, so a resting drop may not drift at all.
    EXPECT_EQ(d.get()->global_position().y, rest_y);
    // The hero walks into it.
    in->hold("move_right");
    for (int i = 0; i < 60 && d.get(); ++i) tick();
    EXPECT_EQ(d.get(), nullptr);
    EXPECT_EQ(taken, 1);
    // 14 is the starting 10 plus the drop's 4.
    EXPECT_EQ(hero->paint_of("lavado"), 14);
}

TEST_F(PaintDrops, HeroesThatNeedNoPaintPassThroughUntilItExpires) {
    struct Case {
        const char* name;
        bool lavado;
    };
    for (const Case& c : {Case{"every pigment full", true}, Case{"only the paint gun", false}}) {
        SCOPED_TRACE(c.name);
        hero_with(Player::PAINT_MAX, {}, c.lavado);
        taken = 0;
        // Placed right on the hero, so only the lack of need can keep it from being taken.
        WeakRef<PaintDrop> d(drop(hero->global_position()));
        tick(60 * 7);
        ASSERT_TRUE(d.get());
        // One sample of the blinking: at age 7.0, 7 * 6 = 42 is even, so the drop must be hidden.
        // An odd count would demand nothing.
        EXPECT_FALSE(d.get()->shown() && d.get()->age() > 6.0f && static_cast<int>(d.get()->age() * 6.0f) % 2 == 0);
        // 420 + 59 = 479 steps, one short of 8 s at 60 steps a second; the next two reach 481.
        tick(59);
        EXPECT_TRUE(d.get()) << "still there just before 8 s";
        tick(2);
        EXPECT_EQ(d.get(), nullptr);
        EXPECT_EQ(taken, 0);
    }
}

TEST_F(PaintDrops, MagnetPullsFromWithinItsRadiusOnly) {
    struct Case {
        float distance;
        bool pulled;
    };
    for (const Case& c : {Case{60.0f, true}, Case{70.0f, false}}) {
        SCOPED_TRACE(c.distance);
        hero_with(0, {"iman_gotas"});
        taken = 0;
        const Vec2 start = hero->global_position() + Vec2{c.distance, 0.0f};
        WeakRef<PaintDrop> d(drop(start, false));
        tick();
        if (c.pulled) {
            ASSERT_TRUE(d.get());
            // A pull of 150 px/s moves it 2.5 px in one step, from 360 to 357.5 if the hero stands
            // at 300.
            EXPECT_NEAR(d.get()->global_position().x, start.x - 150.0f / 60.0f, 1e-3f);
            EXPECT_TRUE(d.get()->resting());
            for (int i = 0; i < 60 && d.get(); ++i) tick();
            EXPECT_EQ(taken, 1);
            // The hero began with 0, so the total is exactly one drop's amount.
            EXPECT_EQ(hero->paint_of("lavado"), PaintDrop::AMOUNT);
        } else {
            ASSERT_TRUE(d.get());
            EXPECT_EQ(d.get()->global_position().x, start.x);
            EXPECT_FALSE(d.get()->resting());
        }
    }
}

}  // namespace
}  // namespace kelvo::test
