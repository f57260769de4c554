// Under reduced motion what turns on its own holds still: the stars over a stunned boss, the charcoal
// boss's teleport scribbles and the brush's spokes; and an enemy struck shows no hurt flash. Each is
// drawn at two moments with the setting off and on: off, the two pictures differ; on, they agree.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/cuadros/carboncillo/boss/baron.h"
#include "game/cuadros/carboncillo/boss/baron_patterns.h"
#include "game/enemies/pincelito.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/game/cuadros/fauvo/boss/picture.h"

namespace kelvo::test {
namespace {

class ReducedMotion : public BossTest {};

TEST_F(ReducedMotion, TheStunStarsAndTheTeleportScribblesHoldStill) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->reduced = reduced;

        // A boss stunned by its weakness, drawn at two moments of the wall clock.
        auto data = record(30, {{1.0f, {"a"}}});
        data->weakness = {{"lavado", 3.0f}};
        data->weakness_stun = 2.0f;
        StubBoss* boss = add_stub(data);
        fight(*boss, true);
        ASSERT_TRUE(boss->take_hit(pigment_hit(1, "lavado")));
        ASSERT_TRUE(boss->is_stunned());
        double now = 1.0;
        boss->clock.set_source([&] { return now; });
        const auto stars_then = picture(*boss);
        now = 1.37;
        EXPECT_EQ(same_picture(stars_then, picture(*boss)), reduced) << "the stun stars";
        boss->queue_free();
        step();

        // The charcoal boss scribbling itself away, and scribbling where it comes back.
        RoomRows rows = arena_rows();
        rows[19][30] = 'K';
        LevelRoom* room = add_room(rows);
        auto* baron = dynamic_cast<Baron*>(room->boss.get());
        ASSERT_TRUE(baron);
        fight(*baron);
        baron->abort_pattern();
        baron->start_pattern(BaronTeleport::ID);
        auto* teleport = dynamic_cast<BaronTeleport*>(baron->pattern.get());
        ASSERT_TRUE(teleport);
        baron->clock.set_source([&] { return now; });
        for (BaronTeleport::S stage : {BaronTeleport::S::SCRIBBLE, BaronTeleport::S::WARN}) {
            for (int i = 0; i < 600 && teleport->state != stage; ++i) step();
            ASSERT_EQ(teleport->state, stage);
            now = 2.0;
            const auto then = picture(*baron);
            now = 2.21;
            EXPECT_EQ(same_picture(then, picture(*baron)), reduced) << "the scribbles of stage " << static_cast<int>(stage);
        }
        room->free_now();
        step();
    }
}

// The angle, within a quarter turn, of the brush's spokes: the drawing's point farthest from the tip
// is the outer end of a spoke.
float spoke_angle(Pincelito& brush) {
    const Vec2 tip = Pincelito::TIP;
    Vec2 far = tip;
    for (const Vec2& p : picture(brush))
        if ((p - tip).length() > (far - tip).length()) far = p;
    const float a = std::atan2(far.y - tip.y, far.x - tip.x);
    return std::fmod(a + 4.0f * std::numbers::pi_v<float>, std::numbers::pi_v<float> / 2.0f);
}

TEST_F(ReducedMotion, TheBrushsSpokesHoldStillAndAStruckEnemyDoesNotFlash) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        services->reduced = reduced;
        auto data = std::make_shared<EnemyData>();
        data->sway_amplitude = Vec2{};
        data->cooldown = 2.0f;
        data->warning_time = 1.0f;
        data->shoot_range = 1000.0f;
        RoomRows rows = grid(40, 12, -1, {});
        rows[3][10] = 'p';
        LevelRoom* room = add_room(rows, [&](LevelRoom& r) {
            for (const auto& e : r.enemies) dynamic_cast<EnemyBase*>(e.get())->data = data;
        });
        auto* brush = first<Pincelito>(*room);
        ASSERT_TRUE(brush);
        hero->invulnerable = true;
        hero->place_at(brush->global_position() + Vec2{120.0f, 0.0f});
        seconds(1.2);  // into the warning
        ASSERT_TRUE(brush->is_warning());
        const float before = spoke_angle(*brush);
        seconds(0.1);  // 0.6 rad on at full motion
        ASSERT_TRUE(brush->is_warning());
        // The bead grows meanwhile, which moves the spokes' outer corners by a hair, not by a turn.
        EXPECT_EQ(std::fabs(spoke_angle(*brush) - before) < 0.05f, reduced) << "the spokes";

        // The hurt flash, which the sprite and the parts a kind draws itself follow: only at full motion.
        ASSERT_TRUE(brush->take_hit(hit(1)));
        step();
        ASSERT_TRUE(brush->is_flashing());
        EXPECT_EQ(brush->shows_flash(), !reduced);
        room->free_now();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
