// Damage with its assist and armour rules, invulnerability, knockback, death and respawn at the
// checkpoint, pits with the once-per-life rescue, checkpoints and spikes from the world poll.

#include <gtest/gtest.h>

#include "game/core/hit_info.h"
#include "game/cuadros/coloso_fresco/mechanics/barniz_temple_cal.h"
#include "hero_fixture.h"

namespace kelvo::test {
namespace {

class Health : public HeroFixture {
protected:
    std::vector<std::string> events;
    void standing_hero(const std::vector<std::string>& barnices = {}, const std::vector<std::string>& pieces = {}) {
        build(flat_room());
        spawn(standing(300, FLAT_FLOOR), nullptr, barnices, pieces);
        ASSERT_TRUE(settle());
        hero->health_changed.connect(
            [this](int h, int m) { events.push_back("health " + std::to_string(h) + "/" + std::to_string(m)); });
        hero->hurt_taken.connect([this](int a) { events.push_back("hurt " + std::to_string(a)); });
        hero->died.connect([this] { events.push_back("died"); });
        hero->respawned.connect([this] { events.push_back("respawned"); });
        hero->pit_rescued.connect([this] { events.push_back("rescued"); });
    }
};

TEST_F(Health, MitigationByAssistAndImpasto) {
    struct Case {
        bool assist;
        bool impasto;
        int amount, taken;
    };
    const Case cases[] = {{false, false, 3, 3}, {true, false, 1, 1}, {true, false, 3, 2}, {true, false, 4, 2},
                          {true, true, 4, 1},   {true, true, 2, 1},  {false, true, 2, 1}, {false, true, 1, 1},
                          {false, false, 0, 0}, {true, false, -3, 0}};
    for (const Case& c : cases) {
        reset();
        events.clear();
        if (c.assist) assist(true, false);
        if (!c.assist) {
            if (auto* s = tree.service_as<Settings>(Settings::NAME)) s->assist_mode = false;
        }
        standing_hero({}, c.impasto ? std::vector<std::string>{"impasto_cuerpo"} : std::vector<std::string>{});
        EXPECT_TRUE(hero->take_damage(c.amount, 0.0f));
        EXPECT_EQ(hero->health, 8 - c.taken) << c.amount;
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "health " + std::to_string(8 - c.taken) + "/8");
        EXPECT_EQ(events[1], "hurt " + std::to_string(c.taken));
        // Even a hit of 0 hurts, knocks back and protects.
        EXPECT_EQ(hero->state, Player::State::HURT);
        EXPECT_TRUE(hero->is_invulnerable());
    }
}

TEST_F(Health, InvulnerabilityRefusesHitsUntilItsLastFrame) {
    struct Case {
        std::vector<std::string> barnices;
        bool attach_again;  // the painting's room builder attaches the effect node too
        int steps;          // 1.2 s is 72 steps; "temple_cal" adds 15
    };
    // The varnish's effect node is made when it is equipped; attaching it again adds nothing.
    for (const Case& c : {Case{{}, false, 72}, Case{{"temple_cal"}, false, 87}, Case{{"temple_cal"}, true, 87}}) {
        reset();
        standing_hero(c.barnices);
        if (c.attach_again) BarnizNode::attach_to<BarnizTempleCal>(*hero);
        ASSERT_TRUE(hero->take_damage(1, 0.0f));
        step(c.steps - 1);
        EXPECT_FALSE(hero->take_damage(1, 0.0f)) << c.steps;
        EXPECT_EQ(hero->health, 7);
        step();
        EXPECT_TRUE(hero->take_damage(1, 0.0f)) << c.steps;
    }
}

TEST_F(Health, KnockbackAwayFromTheAttackerAndTheHurtState) {
    struct Case {
        std::vector<std::string> barnices;
        float from_dx;
        float vx, vy;
        int hurt_steps;
    };
    const Case cases[] = {{{}, 10.0f, -110.0f, -170.0f, 15},
                          {{}, -10.0f, 110.0f, -170.0f, 15},
                          {{}, 0.0f, 110.0f, -170.0f, 15},  // same x: pushed right
                          {{"marea_serena", "lastre_firme"}, 10.0f, -110.0f * 0.68f, -170.0f * 0.68f, 15},
                          {{"mortero_recio"}, 10.0f, -110.0f, -170.0f, 12}};
    for (const Case& c : cases) {
        reset();
        standing_hero(c.barnices);
        in->hold("move_right");
        ASSERT_TRUE(hero->take_damage(1, x() + c.from_dx));
        EXPECT_NEAR(hero->velocity().x, c.vx, 1e-3f);
        EXPECT_NEAR(hero->velocity().y, c.vy, 1e-3f);
        step(c.hurt_steps - 1);
        EXPECT_EQ(hero->state, Player::State::HURT);
        EXPECT_NEAR(hero->velocity().x, c.vx, 1e-3f) << "no control, no braking while hurt";
        step();
        EXPECT_NE(hero->state, Player::State::HURT);
    }
}

TEST_F(Health, HitFromARecordPushesAlongItsDirection) {
    standing_hero();
    HitInfo hit;
    hit.damage = 2;
    hit.direction = -1.0f;
    EXPECT_TRUE(hero->take_hit(hit));
    EXPECT_EQ(hero->health, 6);
    EXPECT_LT(hero->velocity().x, 0.0f);
}

TEST_F(Health, DeathRespawnsAtTheCheckpointWithFullHealth) {
    for (const auto& [barnices, iframes] :
         {std::pair{std::vector<std::string>{}, 1.0f}, std::pair{std::vector<std::string>{"bruma_protectora"}, 1.25f}}) {
        reset();
        events.clear();
        standing_hero(barnices);
        hero->checkpoint = Vec2{100, 150};
        hero->health = 2;
        EXPECT_TRUE(hero->take_damage(3, 0.0f));
        const std::vector<std::string> want{"health 0/8", "hurt 3", "died", "health 8/8", "respawned"};
        EXPECT_EQ(events, want);
        EXPECT_EQ(hero->deaths, 1);
        EXPECT_EQ(hero->global_position(), (Vec2{100, 150}));
        EXPECT_EQ(hero->velocity(), Vec2{});
        EXPECT_EQ(hero->state, Player::State::AIR);
        EXPECT_FLOAT_EQ(hero->iframes, iframes);
    }
}

TEST_F(Health, ADeathDropsTheChargeHeldThroughIt) {
    // The charge is held to its full level, the hero dies (to a blow between steps, as from an
    // enemy, or in a pit during its own step) and shoot stays down through the respawn: letting go
    // at the checkpoint fires nothing; a new press there charges afresh.
    for (const bool pit : {false, true}) {
        SCOPED_TRACE(pit ? "pit" : "blow");
        reset();
        events.clear();
        standing_hero();
        hero->checkpoint = standing(100, FLAT_FLOOR);
        std::vector<int> shots;
        hero->shot_fired.connect([&](int level) { shots.push_back(level); });
        in->hold("shoot");
        step(80);
        ASSERT_EQ(hero->charge_level(), 2);
        if (pit) {
            hero->health = 1;
            hero->room_bottom = 0.0f;  // the hero stands below the pit line: the next step falls
            step();
            hero->room_bottom = 1.0e9f;
        } else {
            hero->take_damage(99, 400.0f);
        }
        ASSERT_EQ(hero->deaths, 1);
        EXPECT_FALSE(hero->charging);
        step(20);
        in->release("shoot");
        step(5);
        EXPECT_EQ(shots, std::vector<int>{0}) << "only the drop of the first press";
        in->hold("shoot");
        step(30);
        in->release("shoot");
        step();
        EXPECT_EQ(shots, (std::vector<int>{0, 0, 1}));
    }
}

TEST_F(Health, PitDamagesAndRespawnsOrKills) {
    for (const auto& [health, after, died] : {std::tuple{5, 3, false}, std::tuple{2, 8, true}}) {
        reset();
        events.clear();
        standing_hero();
        hero->checkpoint = standing(300, FLAT_FLOOR);
        hero->health = health;
        hero->iframes = 0.8f;  // a pit is not refused by invulnerability
        hero->room_bottom = y() - 97.0f;
        step();
        EXPECT_EQ(hero->health, after);
        EXPECT_EQ(hero->deaths, died ? 1 : 0);
        EXPECT_EQ(events[1], "hurt 2");
        EXPECT_EQ(events.back(), "respawned");
        EXPECT_FLOAT_EQ(hero->iframes, 1.0f);
        EXPECT_EQ(hero->global_position(), standing(300, FLAT_FLOOR));
    }
}

TEST_F(Health, PitRescueOncePerLife) {
    assist(false, true);
    // A floor with a hole at x 320..400 over a deep drop; the room's bottom edge is y = 224.
    std::vector<std::string> rows = flat_room();
    rows[12] = "####################.....###############";
    rows[13] = "#.......................................#";
    build(rows);
    spawn(standing(300, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    hero->room_bottom = 224.0f;
    hero->checkpoint = standing(60, FLAT_FLOOR);
    int rescues = 0;
    hero->pit_rescued.connect([&] { ++rescues; });
    // Drops the hero into the hole and steps until the pit has been dealt with.
    auto fall_in = [&] {
        hero->place_at(Vec2{360, 150});
        hero->set_velocity(Vec2{});
        const int r0 = rescues, h0 = hero->health, d0 = hero->deaths;
        int guard = 0;
        while (rescues == r0 && hero->health == h0 && hero->deaths == d0 && ++guard < 200) step();
    };
    fall_in();
    EXPECT_EQ(rescues, 1);
    EXPECT_EQ(hero->health, 8);
    EXPECT_EQ(hero->global_position(), standing(300, FLAT_FLOOR)) << "back on the last firm floor";
    EXPECT_FLOAT_EQ(hero->iframes, 1.0f);
    step();
    fall_in();
    EXPECT_EQ(rescues, 1) << "one rescue per life";
    EXPECT_EQ(hero->health, 6);
    EXPECT_EQ(hero->global_position(), standing(60, FLAT_FLOOR));
    // A death gives the rescue back.
    hero->iframes = 0.0f;
    hero->take_damage(20, 0.0f);
    ASSERT_TRUE(settle());
    fall_in();
    EXPECT_EQ(rescues, 2);
}

TEST_F(Health, NoInputWindowSurvivesARespawnOrARescue) {
    struct Case {
        const char* name;
        bool rescue;  // the assist lifts the hero out instead of a respawn
        bool on_wall;
        int late;  // steps after the respawn at which jump is pressed (wall case)
    };
    const Case cases[] = {
        {"jump buffered before a pit", false, false, 0},
        {"jump buffered before a rescued pit", true, false, 0},
        {"death on a wall, jump one step after", false, true, 1},
        {"death on a wall, jump four steps after", false, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.rescue)
            assist(false, true);
        else if (auto* s = tree.service_as<Settings>(Settings::NAME))
            s->assist_mode = false;
        std::vector<std::string> rows = flat_room();
        rows[12] = "####################.....###############";
        rows[13] = "#.......................................#";
        build(rows);
        if (c.on_wall) {
            spawn(Vec2{600, 60});
            hero->checkpoint = standing(300, FLAT_FLOOR);
            in->hold("move_right");
            int guard = 0;
            while (hero->state != Player::State::WALL_SLIDE && ++guard < 120) step();
            ASSERT_EQ(hero->state, Player::State::WALL_SLIDE);
            in->release("move_right");
            hero->take_damage(20, 700.0f);  // dies sliding; back at the checkpoint at once
            step(c.late - 1);
            in->tap("jump");
            step();
            EXPECT_EQ(wall_jumps, 0);
            EXPECT_FLOAT_EQ(hero->velocity().x, 0.0f) << "no kick off empty air";
            continue;
        }
        spawn(standing(300, FLAT_FLOOR));
        ASSERT_TRUE(settle());
        hero->room_bottom = 224.0f;
        hero->checkpoint = standing(60, FLAT_FLOOR);
        hero->place_at(Vec2{360, 150});  // into the hole
        hero->set_velocity(Vec2{});
        const float pit_line = 224.0f + PlayerTuning{}.pit_depth;
        int guard = 0;
        while (y() < pit_line - 20.0f && ++guard < 200) step();
        in->tap("jump");  // a few steps before the pit: still buffered when the hero lands again
        const int h0 = hero->health;
        int rescues = 0;
        hero->pit_rescued.connect([&] { ++rescues; });
        while (rescues == 0 && hero->health == h0 && ++guard < 200) step();
        ASSERT_TRUE(rescues == 1 || hero->health < h0);
        EXPECT_EQ(rescues, c.rescue ? 1 : 0);
        step(15);
        EXPECT_EQ(jumps, 0) << "no hop on landing";
        EXPECT_TRUE(hero->on_floor());
    }
}

TEST_F(Health, ErasingFloorIsNeverASafePlace) {
    std::vector<std::string> rows = flat_room();
    rows[12] = "####################....................";
    build(rows);
    StaticBody2D* crumbly = block(Rect2{320, FLAT_FLOOR, 200, 16});
    crumbly->add_to_group("erasing_tiles");
    spawn(standing(300, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    EXPECT_EQ(hero->last_safe_pos, standing(300, FLAT_FLOOR));
    hero->place_at(standing(400, FLAT_FLOOR));
    ASSERT_TRUE(settle());
    step(5);
    EXPECT_EQ(hero->last_safe_pos, standing(300, FLAT_FLOOR));
}

TEST_F(Health, CheckpointsMoveTheRespawnAndSpikesHurtOnce) {
    standing_hero({"tinta_viva"});
    hero->grant_pigment("lavado");
    hero->set_paint("lavado", 10);
    auto* cp = level->add<CheckpointArea>(Vec2{16, 48});
    cp->set_position(Vec2{300, FLAT_FLOOR - 24});
    step();
    EXPECT_TRUE(cp->was_reached);
    // Feet on the checkpoint's bottom edge.
    EXPECT_EQ(hero->checkpoint, (Vec2{300, FLAT_FLOOR - 20}));
    EXPECT_EQ(hero->paint_of("lavado"), 11);
    step(3);
    EXPECT_EQ(hero->paint_of("lavado"), 11) << "only the first activation pays";
    EXPECT_EQ(cp->marks, 4);

    for (float dx : {-4.0f, 4.0f}) level->add<SpikeArea>(Vec2{16, 8}, 2)->set_position(Vec2{300 + dx, FLAT_FLOOR - 4});
    events.clear();
    step();
    EXPECT_EQ(hero->health, 6);
    EXPECT_EQ(std::count(events.begin(), events.end(), "hurt 2"), 1);
}

TEST_F(Health, VeladuraDodgeProtectsAtADashStartAtMostEveryThreeQuarters) {
    standing_hero({}, {"veladura_cuerpo"});
    in->tap("dash");
    step();
    EXPECT_TRUE(hero->is_dodge_phasing());
    EXPECT_FALSE(hero->take_damage(1, 0.0f)) << "dodging";
    // 0.18 s is 10.8 steps: it holds through the ten steps after the dash began and ends in the 11th.
    step(10);
    EXPECT_TRUE(hero->is_dodge_phasing());
    step();
    EXPECT_FALSE(hero->is_dodge_phasing());
    // A second dash inside 0.75 s dashes without the dodge.
    step(20);
    in->tap("dash");
    step();
    EXPECT_EQ(hero->state, Player::State::DASH);
    EXPECT_FALSE(hero->is_dodge_phasing());
    EXPECT_TRUE(hero->take_damage(1, 0.0f));
}

}  // namespace
}  // namespace kelvo::test
