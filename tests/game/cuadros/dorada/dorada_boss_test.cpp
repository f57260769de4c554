// La Dorada herself: her packaged record, the shield rule with its answering bolt, the
// column choosers, and whole fights in her arena: beaten, reset, stunned, and on a bad record.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/scene_tree.h"
#include "game/bosses/boss_encounter.h"
#include "game/cuadros/dorada/boss/dorada_halo.h"
#include "game/cuadros/dorada/boss/dorada_reflected_shot.h"
#include "game/cuadros/dorada/boss/halo_shield_patterns.h"
#include "game/cuadros/puntillista/weapon/lluvia_puntos_weapon.h"
#include "game/levels/level_runner.h"
#include "game/levels/room_camera.h"
#include "game/records/boss_records.h"
#include "game/weapons/projectile.h"
#include "tests/game/cuadros/dorada/dorada_fixture.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

using Mode = BossBase::Mode;

// Helpers lean on the base fixture's room_, hero and tree. A test that builds an arena per loop
// turn frees room_ and steps once before the next, so one case's boss, halos and bolts don't leak
// into the following counts.
class DoradaBoss : public DoradaTest {
protected:
    // Her arena with the shield up, the hero standing on the floor at `hero_x`.
    LaDoradaBoss* shielded(float hero_x = 300.0f) {
        hero->place_at(Vec2{hero_x, 300.0f});
        LaDoradaBoss* d = fighting_with(DoradaShieldPattern::ID);
        // The shield rises after a warning, so the loop steps until it is up. The cap of 60 steps,
        // one second, turns a shield that never rises into a failed assertion instead of a hang; a
        // null boss skips the loop.
        for (int i = 0; d && i < 60 && !d->shield_up; ++i) step();
        return d;
    }
    // Takes the tree's listing as it is, without the queued-for-deletion filter that bolts()
    // applies. Tests that expect zero after a reset therefore step once first, so that queued
    // nodes are really gone.
    size_t in_group(const char* group) { return tree.nodes_in_group(group).size(); }
    // Leaves out bolts already queued for deletion, so a spent bolt stops counting at once. The
    // pointers are plain ones and may dangle after the next step; ask again instead of keeping
    // them.
    std::vector<DoradaReflectedShot*> bolts() {
        std::vector<DoradaReflectedShot*> out;
        for (Node* n : tree.nodes_in_group(LaDoradaBoss::BOLT_GROUP))
            if (auto* b = dynamic_cast<DoradaReflectedShot*>(n); b && !b->is_queued_for_deletion()) out.push_back(b);
        return out;
    }
};

// The nineteen attack fields.
void expect_same_attacks(const DoradaData& a, const DoradaData& b) {
    // The two lists must name the same fields in the same order, since they are compared by
    // position. A failure prints that position: "real field 3" is escudo_hold. A new attack field
    // goes into both lists at the same place.
    const float reals_a[] = {a.aureola_warning,      a.aureola_speed, a.escudo_warning, a.escudo_hold,     a.escudo_advance_speed,
                             a.escudo_reflect_speed, a.rayos_warning, a.rayos_active,   a.retablo_warning, a.retablo_active};
    const float reals_b[] = {b.aureola_warning,      b.aureola_speed, b.escudo_warning, b.escudo_hold,     b.escudo_advance_speed,
                             b.escudo_reflect_speed, b.rayos_warning, b.rayos_active,   b.retablo_warning, b.retablo_active};
    // Both lists are walked by the length of the first, so they have to stay equally long.
    for (size_t i = 0; i < std::size(reals_a); ++i) EXPECT_FLOAT_EQ(reals_a[i], reals_b[i]) << "real field " << i;
    const int ints_a[] = {a.aureola_damage, a.escudo_damage, a.rayos_count,      a.rayos_safe_gap, a.rayos_damage,
                          a.retablo_waves,  a.retablo_pairs, a.retablo_safe_gap, a.retablo_damage};
    const int ints_b[] = {b.aureola_damage, b.escudo_damage, b.rayos_count,      b.rayos_safe_gap, b.rayos_damage,
                          b.retablo_waves,  b.retablo_pairs, b.retablo_safe_gap, b.retablo_damage};
    for (size_t i = 0; i < std::size(ints_a); ++i) EXPECT_EQ(ints_a[i], ints_b[i]) << "whole field " << i;
}

// The boss fields and the attack fields.
void expect_same_record(const DoradaData& a, const DoradaData& b) {
    EXPECT_EQ(a.display_name, b.display_name);
    EXPECT_EQ(a.boss_id, b.boss_id);
    EXPECT_EQ(a.reward_pigment, b.reward_pigment);
    EXPECT_EQ(a.max_health, b.max_health);
    EXPECT_EQ(a.contact_damage, b.contact_damage);
    EXPECT_EQ(a.size, b.size);
    // Phases are indexed in step below, so the counts must agree first. ASSERT leaves this helper
    // but not the calling test: on a mismatch the remaining fields go uncompared and the caller
    // carries on.
    ASSERT_EQ(a.phases.size(), b.phases.size());
    for (size_t i = 0; i < a.phases.size(); ++i) {
        EXPECT_FLOAT_EQ(a.phases[i].hp_fraction, b.phases[i].hp_fraction);
        // Compares the ids in order, so the same patterns listed in another order count as a
        // difference.
        EXPECT_EQ(a.phases[i].patterns, b.phases[i].patterns);
    }
    EXPECT_EQ(a.weakness, b.weakness);
    EXPECT_FLOAT_EQ(a.weakness_stun, b.weakness_stun);
    EXPECT_FLOAT_EQ(a.weakness_stun_cooldown, b.weakness_stun_cooldown);
    EXPECT_FLOAT_EQ(a.presentation_time, b.presentation_time);
    EXPECT_FLOAT_EQ(a.phase_change_time, b.phase_change_time);
    EXPECT_FLOAT_EQ(a.recover_time, b.recover_time);
    // The source and unread fields are left out of the comparison on purpose of use: a record that
    // fell back differs from a default one there, while its numbers must not.
    expect_same_attacks(a, b);
}

TEST_F(DoradaBoss, ThePackagedRecordNamesHerAndABadFileFallsBackToTheDefaultsWithOneLine) {
    std::shared_ptr<const DoradaData> packaged;
    {
        // The capture lives in its own block so that it ends before the bad paths are tried; those
        // open a fresh one per path and count from zero.
        LogCapture log;
        packaged = load_boss_record<DoradaData>(std::string(KELVO_SOURCE_ROOT) + "/" + DoradaData::PACKAGED);
        EXPECT_EQ(log.lines.size(), 0u) << log.all();
    }
    ASSERT_TRUE(packaged);
    EXPECT_FALSE(packaged->source.empty());
    EXPECT_EQ(packaged->display_name, "La Dorada");
    EXPECT_EQ(packaged->boss_id, "dorada");
    EXPECT_EQ(packaged->reward_pigment, "hoja_oro");
    EXPECT_EQ(packaged->size, (Vec2{40.0f, 82.0f}));
    ASSERT_EQ(packaged->phases.size(), 2u);
    EXPECT_EQ(packaged->phases[0].patterns, (std::vector<std::string>{"aureola", "escudo_dorado", "rayos"}));
    // The second phase begins at half health, and it is the one that adds retablo_doble. The
    // whole-fight test relies on this to see all four patterns.
    EXPECT_FLOAT_EQ(packaged->phases[1].hp_fraction, 0.5f);
    EXPECT_EQ(packaged->phases[1].patterns, (std::vector<std::string>{"aureola", "escudo_dorado", "rayos", "retablo_doble"}));
    // Dots that come from above get past her frontal shield: her weakness is the dot rain.
    EXPECT_GT(packaged->weakness.at("lluvia_puntos"), 1.0f);
    // Uses count because at() would throw for a key that is absent, and absence is what is wanted
    // here.
    EXPECT_EQ(packaged->weakness.count("sombra_gris"), 0u);
    EXPECT_GT(packaged->weakness_stun, 0.0f);
    // Every attack field at the table's value, which the record leaves to the code.
    expect_same_attacks(*packaged, DoradaData{});

    // Both paths must end the same way: a usable record comes back, flagged unread, with the
    // defaults in its fields and exactly one line logged, not one line per field.
    for (const std::string& path : {fixture_path("no_existe.json"), fixture_path("ejemplo_jefe.json")}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto d = load_boss_record<DoradaData>(path);
        EXPECT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_TRUE(d->unread);
        expect_same_record(*d, DoradaData{});
    }
}

TEST_F(DoradaBoss, ABadRecordLogsOneLineAndSheStillFightsAsHerself) {
    LogCapture log;
    // The callback runs on the built room early enough for the new path to be the one she loads.
    // The capture is opened before that, so the load's single line falls inside it.
    LevelRoom* room = add_arena([&](LevelRoom& r) {
        if (auto* d = dynamic_cast<LaDoradaBoss*>(r.boss.get())) d->record_path = "tests/no_existe/dorada_data.json";
    });
    LaDoradaBoss* d = dorada_of(*room);
    ASSERT_TRUE(d);
    EXPECT_EQ(log.count("no_existe"), 1u) << log.all();
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    // A failed load still leaves dd set, to a record holding the defaults. That differs from a
    // plain boss record, where dd stays null and tuning() has to supply the numbers.
    ASSERT_TRUE(d->dd);
    EXPECT_EQ(d->boss_id(), "dorada");
    EXPECT_EQ(d->reward_pigment(), "hoja_oro");
    EXPECT_EQ(d->size, (Vec2{40.0f, 82.0f}));
    // Goes on into the fight to show that the fallback's phases are usable: a pattern must
    // actually have started.
    fight(*d, true);
    ASSERT_TRUE(d->pattern);
}

TEST_F(DoradaBoss, APlainBossRecordFightsWithTheTableNumbers) {
    LevelRoom* room = add_arena([&](LevelRoom& r) {
        // A general boss record with 30 health and one phase, not a DoradaData, so it carries none
        // of the attack fields.
        auto plain = record(30, {{1.0f, {"escudo_dorado"}}});
        if (auto* d = dynamic_cast<LaDoradaBoss*>(r.boss.get())) d->boss_data = plain;
    });
    LaDoradaBoss* d = dorada_of(*room);
    ASSERT_TRUE(d);
    // With no record of her own type, dd is null. Code that needs an attack number must go through
    // tuning(), which answers with the defaults here: 1.35 s of shield hold and a halo speed of
    // 315.
    EXPECT_FALSE(d->dd);
    EXPECT_FLOAT_EQ(d->tuning().escudo_hold, 1.35f);
    EXPECT_FLOAT_EQ(d->tuning().aureola_speed, 315.0f);
    fight(*d, true);
    ASSERT_TRUE(d->pattern);
    EXPECT_EQ(d->pattern->id, DoradaShieldPattern::ID);
}

TEST_F(DoradaBoss, SheKnowsHerFourPatternsAndTheRecordCheckDropsAnyOther) {
    LogCapture log;
    LevelRoom* room = add_arena([&](LevelRoom& r) {
        // Works on a copy, because the record found in the game's store is shared and editing its
        // phases would change it for other users.
        auto rec = std::make_shared<DoradaData>(*game->boss_records().find<DoradaData>(DoradaData::PACKAGED));
        // Four known ids and a fifth, embestida, that she has no pattern for.
        rec->phases = {{1.0f, {"aureola", "escudo_dorado", "rayos", "retablo_doble", "embestida"}}};
        rec->source = "dorada_de_prueba.json";
        dynamic_cast<LaDoradaBoss*>(r.boss.get())->boss_data = rec;
    });
    LaDoradaBoss* d = dorada_of(*room);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->phases.size(), 1u);
    // Just the unknown id goes; the phase itself and the order of the other four stay. The one log
    // line names the dropped id.
    EXPECT_EQ(d->phases[0].patterns, (std::vector<std::string>{"aureola", "escudo_dorado", "rayos", "retablo_doble"}));
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(log.count("embestida"), 1u);
}

TEST_F(DoradaBoss, TheShieldBlocksFromTheFrontAndLetsHitsLandFromBehindAndAbove) {
    LaDoradaBoss* d = shielded();
    ASSERT_TRUE(d && d->shield_up);
    // Fixes the meaning of the offsets below: facing left, a negative x is in front of her and a
    // positive x is behind.
    ASSERT_EQ(d->facing, -1);  // the hero stands on her left
    auto* source = room_->add<Node2D>("Fuente");
    struct Case {
        const char* name;
        bool has_source;
        // y grows downward, so 21 is below her centre and -27 is above it.
        Vec2 at;          // from her centre
        // Decides the outcome just when there is no source: travelling right, against a boss
        // facing left, counts as coming from the front. With a source, its position decides.
        float direction;  // the hit's travel
        bool blocked;
    };
    // The cases bracket both limits of the shield. Behind the centre line, 3 px is still blocked
    // and 5 px is not; above her centre, 26 px is blocked and 27 px is not.
    const Case cases[] = {
        {"front, on the floor", true, {-180.0f, 21.0f}, 1.0f, true},
        {"3 px behind the centre line", true, {3.0f, 21.0f}, 1.0f, true},
        {"5 px behind the centre line", true, {5.0f, 21.0f}, 1.0f, false},
        {"behind", true, {120.0f, 21.0f}, -1.0f, false},
        {"front, 26 px above her centre", true, {-60.0f, -26.0f}, 1.0f, true},
        {"front, 27 px above her centre", true, {-60.0f, -27.0f}, 1.0f, false},
        // Where the source stands when the hit lands decides, not where the shot travels.
        {"a shot travelling right from a hero now behind her", true, {40.0f, 21.0f}, 1.0f, false},
        {"a curving leaf from behind while the hero stands in front", true, {-80.0f, 21.0f}, -1.0f, true},
        {"no source, travelling right against her", false, {}, 1.0f, true},
        {"no source, travelling left", false, {}, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each case: offsets taken from an old position would drift by the
        // distance she has walked, and the limits are tested to within a pixel or two.
        const Vec2 me = d->global_position();  // she walks on behind the shield
        source->set_global_position(me + c.at);
        const int health = d->health;
        // Earlier bolts may still be flying and earlier events stay in the log, so the checks
        // below look at the change and not at totals.
        const size_t hits = count("fx hit"), sounds = count("sfx hit_enemy"), shots = bolts().size();
        // Cleared so that the check after the hit can tell the two outcomes apart: a block sets
        // the full flash time, a landed hit leaves zero.
        d->shield_flash_t = 0.0f;
        const bool landed = d->take_hit(hit_from(c.has_source ? source : nullptr, c.direction));
        EXPECT_EQ(landed, !c.blocked);
        EXPECT_EQ(d->health, c.blocked ? health : health - 1);
        EXPECT_EQ(d->is_flashing(), !c.blocked);
        // A block keeps the hit sound but shows no hit effect, so the sound alone doesn't tell
        // whether damage was done.
        EXPECT_EQ(count("fx hit"), hits + (c.blocked ? 0u : 1u));
        EXPECT_EQ(count("sfx hit_enemy"), sounds + 1u);
        EXPECT_FLOAT_EQ(d->shield_flash_t, c.blocked ? LaDoradaBoss::SHIELD_FLASH_TIME : 0.0f);
        // The answering bolt is already in the tree when take_hit returns; no step is needed to
        // see it.
        EXPECT_EQ(bolts().size(), shots + (c.blocked ? 1u : 0u));
        // The next case checks is_flashing() from scratch, so a flash left over from this one
        // would make a blocked hit look like a landed one.
        step();  // the hurt flash runs out
        step(6);
    }
    // A blocked hit of her weakness shows no marker and does not stun her.
    source->set_global_position(d->global_position() + Vec2{-100.0f, 21.0f});
    // Two damage and her weakness pigment: the shield has to be tested before the weakness is, or
    // the marker and the stun would show on a hit that did no harm.
    HitInfo weak = hit_from(source, 1.0f, 2);
    weak.pigment = "lluvia_puntos";
    const int health = d->health;
    EXPECT_FALSE(d->take_hit(weak));
    EXPECT_EQ(d->health, health);
    EXPECT_FLOAT_EQ(d->weak_marker_t, 0.0f);
    EXPECT_FALSE(d->is_stunned());
    EXPECT_TRUE(d->shield_up);
    // Without the shield, a hit from the front lands.
    d->abort_pattern();
    // Aborting the pattern lowers the shield within the same call, so the same front source that
    // was blocked a moment ago now lands.
    EXPECT_FALSE(d->shield_up);
    EXPECT_TRUE(d->take_hit(hit_from(source, 1.0f)));
}

TEST_F(DoradaBoss, TheRealDotRainStrikesHerWeaknessUnlessHerShieldFacesIt) {
    // The garden's fan of seeking dots, thrown by the hero as the weapon throws it: each dot that
    // lands counts three times, shows the marker and stuns her. Her raised shield still stops a fan
    // thrown from in front of it, but not one thrown from above it.
    struct Case {
        const char* name;
        bool shield;
        // The hero is on her left in all three cases. The -70 of the second puts him well beyond
        // the 26 px above her centre that the shield still covers.
        Vec2 hero_from_her;
        bool lands;
    };
    const Case cases[] = {
        {"shield down, from in front", false, Vec2{-160.0f, 20.0f}, true},
        {"shield up, from above it", true, Vec2{-120.0f, -70.0f}, true},
        {"shield up, from in front of it", true, Vec2{-160.0f, 20.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The halo pattern is used as a fight in which the shield stays down.
        LaDoradaBoss* d = c.shield ? shielded(300.0f) : fighting_with(DoradaHaloPattern::ID);
        ASSERT_TRUE(d);
        ASSERT_EQ(d->shield_up, c.shield);
        // Turns her toward a point on her left, where the hero is about to be placed, so that "in
        // front" holds whatever she was facing before.
        d->face_toward(d->global_position().x - 100.0f);
        hero->place_at(d->global_position() + c.hero_from_her);
        const int health = d->health;
        auto w = std::make_unique<LluviaPuntosWeapon>();
        w->shooter = WeakRef<Node>(hero);
        w->facing = 1;
        // The room takes ownership here; the returned plain pointer is just for placing the
        // weapon, which is done once it is in the tree.
        LluviaPuntosWeapon* weapon = room_->add_child(std::move(w));
        weapon->set_global_position(hero->global_position() + LluviaPuntosWeapon::MUZZLE);
        // Marker and stun both wear off, so they are latched on each step; looking once after the
        // 90 steps could miss them.
        bool marked = false, stunned = false;
        for (int i = 0; i < 90; ++i) {
            step();
            marked = marked || d->weak_marker_t > 0.0f;
            stunned = stunned || d->is_stunned();
        }
        EXPECT_EQ(marked, c.lands);
        EXPECT_EQ(stunned, c.lands);
        if (c.lands) {
            // Several dots of the fan land, each for three.
            EXPECT_LE(d->health, health - 3);
            // How many dots land is left open, but each costs three: two dots take 6, three take
            // 9. A remainder would mean that a dot landed without the weakness factor.
            EXPECT_EQ((health - d->health) % 3, 0);
        } else {
            // A front fan against the raised shield must not cost a single point, however many
            // dots arrive.
            EXPECT_EQ(d->health, health);
        }
        room_->free_now();
        step();
    }
}

TEST_F(DoradaBoss, TheAnsweringBoltLeavesTheShieldAtTheHeroOrStraightAhead) {
    struct Case {
        const char* name;
        Vec2 hero_at;  // from her centre
        // When set, the bolt must fly level in the direction she faces instead of toward the hero.
        bool straight;
    };
    // Facing left, she aims from 28 px left of and 6 px above her centre.
    const Case cases[] = {
        {"a hero on the floor to her left", {-200.0f, 21.0f}, false},
        {"a hero high up to her left", {-150.0f, -90.0f}, false},
        {"a hero between the aiming point and her centre", {-26.0f, 21.0f}, true},
        {"a hero at the aiming point", {-28.0f, -4.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaDoradaBoss* d = shielded();
        // The offsets in the table are written for a boss facing left, so the facing is a
        // precondition as much as the shield is.
        ASSERT_TRUE(d && d->shield_up && d->facing == -1);
        const Vec2 me = d->global_position();
        hero->place_at(me + c.hero_at);
        // A hit without a source, travelling right, is blocked whatever the hero's place, so the
        // hero can stand anywhere the case needs.
        EXPECT_FALSE(d->take_hit(hit_from(nullptr, 1.0f)));
        const auto shots = bolts();
        ASSERT_EQ(shots.size(), 1u);
        const DoradaReflectedShot* b = shots.front();
        // The bolt starts at x -30, 2 px further out than the point at -28 from which the aim is
        // measured; the two must not be mixed up.
        EXPECT_EQ(b->global_position(), (me + Vec2{-30.0f, -6.0f}));
        // Turning the aim into a velocity must not change the speed: it is 310 px/s straight ahead
        // or slanted.
        EXPECT_NEAR(b->velocity.length(), 310.0f, 0.01f);
        EXPECT_EQ(b->damage, 2);
        EXPECT_FLOAT_EQ(b->arena_left, d->arena_left);
        EXPECT_FLOAT_EQ(b->arena_right, d->arena_right);
        if (c.straight) {
            // From the aiming point at (-28, -6), a hero at (-26, 21) lies 2 px to the right and
            // would pull the bolt back through her; one at (-28, -4) lies straight below. Neither
            // gives a direction to the left, so the level shot is used.
            EXPECT_EQ(b->velocity, (Vec2{-310.0f, 0.0f}));
        } else {
            // For a hero at (-200, 21), the way from the aiming point is (-172, 27), about 174.1
            // long, which gives a velocity near (-306.3, 48.1).
            const Vec2 aim = (hero->global_position() - (me + Vec2{-28.0f, -6.0f})).normalized();
            EXPECT_NEAR(b->velocity.x, aim.x * 310.0f, 0.01f);
            EXPECT_NEAR(b->velocity.y, aim.y * 310.0f, 0.01f);
        }
        room_->queue_free();
        step();
    }
}

TEST_F(DoradaBoss, APiercingShotThroughTheShieldIsBlockedOnceAndAnsweredOnce) {
    LaDoradaBoss* d = shielded(300.0f);
    ASSERT_TRUE(d && d->shield_up);
    const int health = d->health;
    auto shot = std::make_unique<Projectile>();
    shot->level = 2;
    shot->damage = 2;
    shot->shooter = WeakRef<Node>(hero);
    // Starts 60 px in front at the height of her centre, well inside what the shield covers.
    shot->set_position(d->global_position() + Vec2{-60.0f, 0.0f});
    room_->add_child(std::move(shot));
    // The shot overlaps her for several steps on its way through. Answering per step of contact
    // instead of per shot would show up here as more than one bolt.
    step(15);
    EXPECT_EQ(bolts().size(), 1u);
    EXPECT_EQ(d->health, health);
    EXPECT_EQ(count("fx hit"), 0u);
}

TEST_F(DoradaBoss, TheBoltHurtsTheHeroOnceAndIsSpentEvenOnAnInvulnerableHero) {
    for (bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "open");
        LaDoradaBoss* d = shielded(300.0f);
        ASSERT_TRUE(d && d->shield_up);
        hero->invulnerable = invulnerable;
        // The hero outlives the rooms, so hurts from the first round would be counted in the
        // second.
        hero->hurts.clear();
        EXPECT_FALSE(d->take_hit(hit_from(nullptr, 1.0f)));
        ASSERT_EQ(bolts().size(), 1u);
        d->abort_pattern();  // she stays where she is
        // At 310 px/s the bolt covers about 248 px in this time.
        seconds(0.8);
        // The bolt reports its hit to the hero even when he is invulnerable and is used up by it;
        // one entry, not several, shows that it does not strike again on the following steps.
        ASSERT_EQ(hero->hurts.size(), 1u);
        EXPECT_EQ(hero->hurts[0].amount, 2);
        EXPECT_EQ(bolts().size(), 0u);
        room_->queue_free();
        step();
    }
    // Missing the hero, a bolt ends 8 px past the arena's wall.
    auto lone = std::make_unique<DoradaReflectedShot>();
    // This bolt belongs to no boss, so its left wall is set by hand; it should end beyond 64 - 8 =
    // 56.
    lone->arena_left = 64.0f;
    lone->set_position(Vec2{100.0f, 100.0f});
    DoradaReflectedShot* b = world->add_child(std::move(lone));
    // Turns empty when the node is freed, which is what ends the loop; the plain pointer must not
    // be used after that.
    WeakRef<DoradaReflectedShot> alive(b);
    float last_x = 100.0f;
    for (int i = 0; i < 60 && alive; ++i) {
        // Read before the step, so when the loop ends this is the last place where the bolt was
        // still alive.
        last_x = alive->global_position().x;
        step();
    }
    EXPECT_FALSE(alive);
    EXPECT_GE(last_x, 56.0f);
    // Together with the line above, this pins the end to the very step that crosses 56. At 310 /
    // 60, about 5.17 px a step, the bolt goes from 100 to 58.67 in eight steps and would be at
    // 53.5 after the ninth.
    EXPECT_LT(last_x - 310.0f / 60.0f, 56.0f);
}

TEST_F(DoradaBoss, TheChoosersFollowTheirRulesWithScriptedDraws) {
    struct Case {
        const char* name;
        bool paired;
        // Both first and last are usable columns. count includes the hero's own ray or pair, so a
        // count of 4 takes three from the candidates.
        int first, last, count, gap, hero;
        std::vector<uint32_t> draws;  // from the last candidate down
        std::vector<int> result;
        // How many draws the chooser takes: one less than the number of candidates, even when a
        // single ray is wanted. Changing that would shift every later result of the same
        // generator.
        int drawn;
    };
    // The ray candidates of 1..38 around column 10: 1, 3, 5, 7, 17, 19, ..., 37 (the lane is 12..15).
    std::vector<uint32_t> keep15, modulo15;
    // The shuffle goes from the last index down and swaps index i with the draw reduced modulo i +
    // 1. Drawing i itself swaps an entry with itself and keeps the order.
    for (uint32_t i = 14; i >= 1; --i) {
        keep15.push_back(i);
        // Adds seven times the count left, so the remainder is i again: for i = 14 the draw is 14
        // + 15 * 7 = 119, and 119 modulo 15 is 14.
        modulo15.push_back(i + (i + 1) * 7u);
    }
    // An empty list stands for zero draws. Swapping every index with the first moves the first
    // candidate to the end: 1, 3, 5, 7 becomes 3, 5, 7 and so on, hence 3, 5, 7 beside the hero's
    // 10. The pairs rotate likewise, from 1, 5, 17 to 5, 17.
    const Case cases[] = {
        {"rays, draws that keep the order", false, 1, 38, 4, 4, 10, keep15, {1, 3, 5, 10}, 14},
        {"rays, the same reduced modulo the count left", false, 1, 38, 4, 4, 10, modulo15, {1, 3, 5, 10}, 14},
        {"rays, zero draws rotate the list", false, 1, 38, 4, 4, 10, {}, {3, 5, 7, 10}, 14},
        {"rays, the hero at 37: the lane lies left, 32 to 35", false, 1, 38, 4, 4, 37, {}, {3, 5, 7, 37}, 15},
        {"rays, one ray only", false, 1, 38, 1, 4, 10, {}, {10}, 14},
        {"pairs, draws that keep the order", true, 1, 38, 3, 4, 10, {7, 6, 5, 4, 3, 2, 1}, {1, 2, 5, 6, 10, 11}, 7},
        {"pairs, zero draws", true, 1, 38, 3, 4, 10, {}, {5, 6, 10, 11, 17, 18}, 7},
        {"pairs, one pair only", true, 1, 38, 1, 4, 10, {}, {10, 11}, 7},
        {"pairs, the hero on the last column keeps its pair inside", true, 5, 37, 3, 4, 37, {}, {9, 10, 13, 14, 36, 37}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraws draws{{c.draws.begin(), c.draws.end()}};
        const std::vector<int> got = c.paired ? LaDoradaBoss::choose_paired_cols(c.first, c.last, c.count, c.gap, c.hero, draws)
                                              : LaDoradaBoss::choose_ray_cols(c.first, c.last, c.count, c.gap, c.hero, draws);
        EXPECT_EQ(got, c.result);
        // Fifteen candidates take 14 draws; with the hero at 37 there are sixteen and 15 draws.
        EXPECT_EQ(draws.drawn, c.drawn);
    }
    // Over many seeds exactly the candidates turn up.
    struct Sweep {
        const char* name;
        bool paired;
        int hero;
        std::set<int> candidates;
    };
    const Sweep sweeps[] = {
        {"rays around 10", false, 10, {1, 3, 5, 7, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37}},
        {"rays around 37", false, 37, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31}},
        {"pairs around 10", true, 10, {1, 5, 17, 21, 25, 29, 33, 37}},
    };
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        std::set<int> seen;
        // Fixed seeds keep the sweep repeatable, and 300 of them give each candidate many chances
        // to turn up.
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            Rng rng(seed);
            const std::vector<int> got = s.paired ? LaDoradaBoss::choose_paired_cols(1, 38, 3, 4, s.hero, rng)
                                                  : LaDoradaBoss::choose_ray_cols(1, 38, 4, 4, s.hero, rng);
            EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
            EXPECT_EQ(got.size(), s.paired ? 6u : 4u);
            // For pairs the result holds both columns of each pair, so the walk goes two at a time
            // and looks at the first of each.
            for (size_t i = 0; i < got.size(); i += s.paired ? 2 : 1) {
                const int c = got[i];
                // The hero's own column is a fixed part of the result and not one of the
                // candidates.
                if (c == s.hero) continue;
                seen.insert(c);
                if (s.paired) {
                    EXPECT_EQ(got[i + 1], c + 1);
                }
            }
        }
        // Equality works both ways: a column from the lane or beside the hero fails it, and so
        // does a candidate that never turns up.
        EXPECT_EQ(seen, s.candidates);
    }
}

TEST_F(DoradaBoss, AScriptedHeroBeatsHerAndTheLevelRecordsTheAltarpiece) {
    auto def = game->cuadros().get_def("dorada");
    ASSERT_TRUE(def);
    // The level finds her by this path, so the definition and the class id have to agree.
    EXPECT_EQ(def->boss_script_path, LaDoradaBoss::CLASS_ID);
    services->progress = true;
    auto* runner = world->add<LevelRunner>();
    auto* camera = world->add<RoomCamera>();
    runner->services = services;
    runner->cuadro_def = def;
    RoomRows rows = arena_rows();
    rows[19][1] = 'S';
    ASSERT_TRUE(runner->configure({RoomSource::text(rows)}, hero, camera));
    runner->start(0);
    step();
    LevelRoom* room = runner->current_room();
    ASSERT_TRUE(room);
    // Held weakly because she may be freed once beaten, while the loop and the checks below still
    // ask about her.
    WeakRef<LaDoradaBoss> boss(dorada_of(*room));
    ASSERT_TRUE(boss);
    int completed = 0;
    runner->level_completed.connect([&](double, int) { ++completed; });
    // The hero walks in past the door and shoots from the left now and then; shots against the
    // raised shield are blocked and answered.
    hero->place_at(Vec2{160.0f, 300.0f});
    std::set<std::string> seen;
    int blocked = 0;
    // Capped at 300 seconds of play, so a fight that cannot be won fails instead of running on.
    for (int i = 0; i < 60 * 300 && boss && boss->alive(); ++i) {
        if (boss->pattern) seen.insert(boss->pattern->id);
        // One hit every 90 steps, 1.5 s, and just while she can be hurt. A false return at such a
        // moment is therefore counted as a block by the shield.
        if (boss->can_be_hurt() && i % 90 == 0 && !boss->take_hit(hit_from(hero, 1.0f))) ++blocked;
        step();
    }
    EXPECT_FALSE(boss && boss->alive());
    step(3);
    EXPECT_EQ(completed, 1);
    // The order matters too: the defeat is recorded before the pigment is granted, and each
    // happens once.
    EXPECT_EQ(services->calls, (std::vector<std::string>{"mark_defeated dorada", "grant_pigment hoja_oro"}));
    // Seeing retablo_doble proves that the second phase was reached, since the first does not list
    // it.
    EXPECT_EQ(seen, (std::set<std::string>{"aureola", "escudo_dorado", "rayos", "retablo_doble"}));
    EXPECT_GT(blocked, 0);
}

TEST_F(DoradaBoss, AResetFreesHalosAndBoltsAndPutsHerBack) {
    LevelRoom* room = add_arena();
    LaDoradaBoss* d = dorada_of(*room);
    auto* enc = dynamic_cast<BossEncounter*>(room->encounter.get());
    ASSERT_TRUE(d && enc);
    const Vec2 home = d->global_position();
    hero->place_at(Vec2{120.0f, 300.0f});  // past the trigger
    step();
    ASSERT_TRUE(enc->active);
    for (int i = 0; i < 600 && d->mode != Mode::FIGHTING; ++i) step();
    // The pattern that the fight picked is dropped first, so that the test can start the ones it
    // needs in a known order.
    d->abort_pattern();
    d->start_pattern(DoradaShieldPattern::ID);
    seconds(0.6);
    ASSERT_TRUE(d->shield_up);
    // This blocked hit is what puts a bolt in the air; the halo started next joins it, so the
    // reset has one of each to free.
    EXPECT_FALSE(d->take_hit(hit_from(hero, 1.0f)));
    d->abort_pattern();
    d->start_pattern(DoradaHaloPattern::ID);
    seconds(0.7);
    EXPECT_EQ(in_group(LaDoradaBoss::HALO_GROUP), 1u);
    EXPECT_EQ(in_group(LaDoradaBoss::BOLT_GROUP), 1u);
    // Neither value would be set at this point of the halo, so they are forced to give the reset
    // something to clear.
    d->retablo_angle = 1.0f;
    d->shield_up = true;
    // The reset runs inside this signal: the checks that follow hold before any further step. The
    // nodes it frees are the exception and are counted after one.
    hero->died.emit();
    EXPECT_FALSE(enc->active);
    EXPECT_EQ(d->mode, Mode::WAITING);
    EXPECT_FALSE(d->pattern);
    EXPECT_FALSE(d->shield_up);
    EXPECT_FLOAT_EQ(d->retablo_angle, 0.0f);
    EXPECT_FLOAT_EQ(d->shield_flash_t, 0.0f);
    EXPECT_EQ(d->pose, LaDoradaBoss::POSE_IDLE);
    EXPECT_EQ(d->global_position(), home);
    step();
    EXPECT_EQ(in_group(LaDoradaBoss::HALO_GROUP), 0u);
    EXPECT_EQ(in_group(LaDoradaBoss::BOLT_GROUP), 0u);
    EXPECT_EQ(in_group(LaDoradaBoss::FX_GROUP), 0u);
}

TEST_F(DoradaBoss, AStunOrAPhaseChangeDropsTheShieldAndFreesAHaloInFlight) {
    struct Case {
        const char* name;
        const char* pattern;
        bool stun;  // else a phase change
    };
    const Case cases[] = {
        {"a stun during the shield", DoradaShieldPattern::ID, true},
        {"a phase change during the shield", DoradaShieldPattern::ID, false},
        {"a stun during the flight", DoradaHaloPattern::ID, true},
        {"a phase change during the flight", DoradaHaloPattern::ID, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->place_at(Vec2{300.0f, 300.0f});
        LaDoradaBoss* d = fighting_with(c.pattern);
        ASSERT_TRUE(d);
        // Long enough for either pattern to be past its warning: the shield is up, or the halo is
        // flying.
        seconds(0.7);
        // Converted to a string so that the text is compared and not two pointers.
        const bool halo = c.pattern == std::string(DoradaHaloPattern::ID);
        if (halo) {
            ASSERT_EQ(in_group(LaDoradaBoss::HALO_GROUP), 1u);
        } else {
            ASSERT_TRUE(d->shield_up);
        }
        // From behind, so the shield lets it through.
        auto* behind = room_->add<Node2D>("Detras");
        behind->set_global_position(d->global_position() + Vec2{60.0f, 0.0f});
        // One more than half her health takes her under the 0.5 limit of the second phase in a
        // single hit: of 30 she would lose 16 and keep 14, about 0.47.
        HitInfo h = hit_from(behind, -1.0f, c.stun ? 1 : d->max_health / 2 + 1);
        if (c.stun) h.pigment = "lluvia_puntos";
        EXPECT_TRUE(d->take_hit(h));
        // The pattern is ended within take_hit itself, shield included. The halo is a node of its
        // own and is gone after the next step.
        EXPECT_FALSE(d->pattern);
        EXPECT_FALSE(d->shield_up);
        if (c.stun) {
            EXPECT_TRUE(d->is_stunned());
            EXPECT_EQ(d->pose, LaDoradaBoss::POSE_HURT);
        } else {
            // Both ways out end the pattern, but just the stun shows the hurt pose; a phase change
            // goes straight to the idle one.
            EXPECT_EQ(d->mode, Mode::PHASE_CHANGE);
            EXPECT_EQ(d->pose, LaDoradaBoss::POSE_IDLE);
        }
        step();
        EXPECT_EQ(in_group(LaDoradaBoss::HALO_GROUP), 0u);
        if (c.stun) {
            // The stun pose gives way to the idle one once the stun is over.
            seconds(1.1);
            EXPECT_EQ(d->pose, LaDoradaBoss::POSE_IDLE);
        }
        room_->queue_free();
        step();
    }
}

}  // namespace
}  // namespace kelvo::test
