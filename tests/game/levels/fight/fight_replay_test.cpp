// Every boss can be beaten by inputs a person can play: the fights the fight finder found are kept as
// input scripts beside this file and replayed here, each from a freshly built arena on the fixed step,
// against the boss's real patterns and the real damage. A change of the hero, a weapon or a boss that
// breaks a fight fails its case; `kelvo_peleas --guiones=...` (docs/adding.md) finds the fights again.

#include <gtest/gtest.h>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "game/bosses/boss_base.h"
#include "game/core/game_data.h"
#include "game/devtools/fight/fight_finder.h"
#include "game/devtools/fight/fight_search.h"
#include "game/devtools/fight/fight_world.h"
#include "game/devtools/route/input_margin.h"
#include "game/levels/level_room.h"
#include "game/levels/room_encounter.h"
#include "game/player/player.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;
const std::string SCRIPTS = ROOT + "/tests/game/levels/fight/scripts";

class Fights : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        classes_ = new ClassRegistry();
        register_all_game_classes(*classes_);
        world_ = new FightWorld(*classes_, ROOT);
    }
    static void TearDownTestSuite() {
        delete world_;
        delete classes_;
        world_ = nullptr;
        classes_ = nullptr;
    }
    static std::vector<FightPlan> plans() { return FightFinder(*world_, world_->route_world().game().cuadros()).plans(); }
    static ClassRegistry* classes_;
    static FightWorld* world_;
};
ClassRegistry* Fights::classes_ = nullptr;
FightWorld* Fights::world_ = nullptr;

TEST_F(Fights, EveryBossFallsToItsKeptFightWithLifeToSpare) {
    const std::vector<FightPlan> all = plans();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().id, "taller");
    for (const FightPlan& plan : all) {
        SCOPED_TRACE(plan.id);
        const std::optional<InputScript> script = InputScript::load(files::join(SCRIPTS, plan.id + ".txt"));
        ASSERT_TRUE(script) << "no kept fight for " << plan.id;
        const FightOutcome o = world_->replay(plan.main, *script);
        EXPECT_TRUE(o.won) << "boss left with " << o.boss_health << "/" << o.boss_max << ", hero with " << o.life;
        EXPECT_GE(o.life, FightFinder::NEEDED_LIFE);
        EXPECT_EQ(o.hits_without_answer, 0);
        // The same fight with the weakness in hand, when the player does not own it yet by then.
        const std::string weak = files::join(SCRIPTS, plan.id + "_debilidad.txt");
        if (!plan.weakness_owned && !plan.weakness.empty() && files::exists(weak)) {
            const std::optional<InputScript> with = InputScript::load(weak);
            ASSERT_TRUE(with);
            EXPECT_TRUE(world_->replay(plan.with_weakness, *with).won) << "with " << plan.weakness;
        }
    }
}

TEST_F(Fights, NoBossStrikesTwiceBeforeTheHeroCanAnswer) {
    // A kept fight that dodges everything says nothing about a blow that pins the hero, so every boss
    // also meets heroes who take whatever comes: one who stands at the entry, one who keeps running
    // into the far wall under the boss, one who backs against the door. Each blow must find the hero
    // free to act again since the one before.
    struct Hero {
        const char* name;
        std::vector<std::string> held;
    };
    const Hero heroes[] = {{"stands", {}}, {"runs to the far wall", {"move_right"}}, {"backs to the door", {"move_left"}}};
    for (const FightPlan& plan : plans()) {
        int hits = 0;
        for (const Hero& h : heroes) {
            SCOPED_TRACE(plan.id + ", the hero who " + h.name);
            InputScript script;
            script.add(30, {});
            script.add(40, {"move_right"});
            script.add(45 * 60, h.held);
            const FightOutcome o = world_->replay(plan.without_weakness, script);
            hits += o.hits;
            EXPECT_EQ(o.hits_without_answer, 0) << "of " << o.hits << " hits";
        }
        // Some of them are hit (the ship's captain leaves the one at the entry alone).
        EXPECT_GT(hits, 0) << plan.id;
    }
}

TEST(FightSearchMistiming, FollowsTheSameMistimedFightsTheMarginIsMeasuredOn) {
    // Taps of the trigger two and three frames long, a held run with a jump over it, a one-frame
    // press and a press right at the start: every edge, moved one or two frames either way, gives
    // the same frames as the margin's own shift (including a press swallowed by an early release).
    using In = RouteInput;
    std::vector<uint8_t> frames = {In::RIGHT, In::RIGHT, 0, 0, In::SHOOT, In::SHOOT, 0, 0, 0, In::SHOOT, In::SHOOT, In::SHOOT, 0};
    for (int i = 0; i < 6; ++i) frames.push_back(static_cast<uint8_t>(In::LEFT | (i >= 2 && i < 4 ? In::JUMP : 0)));
    frames.push_back(In::DASH);
    frames.push_back(0);
    frames.push_back(0);
    const InputScript script = FightSearch::script_of(frames);
    const std::vector<InputEdge> edges = InputMargin::edges(script);
    ASSERT_GE(edges.size(), 10u);
    for (const InputEdge& e : edges)
        for (int shift : {-2, -1, 1, 2}) {
            SCOPED_TRACE(e.action + (e.press ? " down at " : " up at ") + std::to_string(e.frame) + " moved " +
                         std::to_string(shift));
            const InputScript moved = InputMargin::shifted(script, e, shift);
            const uint8_t bit = RouteInput::from_actions({e.action});
            for (size_t f = 0; f < frames.size(); ++f)
                EXPECT_EQ(FightSearch::mistimed(frames, static_cast<size_t>(e.frame), bit, e.press, shift, f),
                          RouteInput::from_actions(moved.held_at(static_cast<int>(f))))
                    << "frame " << f;
        }
}

TEST_F(Fights, PlansFollowTheGameOrderAndItsRewards) {
    const std::vector<FightPlan> all = plans();
    ASSERT_GE(all.size(), 3u);
    // The workshop's boss with the paint gun alone, and no weakness.
    EXPECT_TRUE(all[0].owned.empty());
    EXPECT_EQ(all[0].main.weapon, "base");
    EXPECT_TRUE(all[0].weakness.empty());
    // Each later boss owns the rewards of those before it; without its weakness it fights with the gun.
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i].owned.size(), all[i - 1].owned.size());
        EXPECT_EQ(all[i].without_weakness.weapon, "base");
        if (!all[i].weakness.empty()) EXPECT_EQ(all[i].with_weakness.weapon, all[i].weakness);
    }
    // The gallery's fights close the list, in the arenas it opens itself, with all eight pigments and
    // the weakness in hand: each painting's rematch in the stage order, then Difuso, whose weakness the
    // hand follows as it turns.
    const auto selectable = world_->route_world().game().cuadros().selector_defs();
    ASSERT_EQ(all.size(), 1 + 2 * selectable.size() + 1);
    for (size_t k = 0; k <= selectable.size(); ++k) {
        const FightPlan& p = all[1 + selectable.size() + k];
        SCOPED_TRACE(p.id);
        EXPECT_EQ(p.id, k < selectable.size() ? "revancha_" + selectable[k]->id : std::string("difuso"));
        EXPECT_TRUE(p.main.own_arena);
        EXPECT_EQ(p.main.pigments.size(), selectable.size());
        EXPECT_TRUE(p.weakness_owned);
        EXPECT_EQ(p.main.weapon, k < selectable.size() ? all[1 + k].weakness : FightSetup::FOLLOW_WEAKNESS);
        // Without the weakness the rematch leaves that pigment at home; every one is Difuso's in turn.
        EXPECT_EQ(p.without_weakness.pigments.size(), selectable.size() - (k < selectable.size() ? 1 : 0));
    }
}

TEST_F(Fights, AHeroWhoOnlyWalksInDoesNotWin) {
    // The boss fights back: walking in and standing still for a minute beats no boss.
    const FightPlan plan = plans().front();
    InputScript idle;
    idle.add(30, {});
    idle.add(40, {"move_right"});
    idle.add(60 * 60, {});
    const FightOutcome o = world_->replay(plan.main, idle);
    EXPECT_FALSE(o.won);
    EXPECT_GT(o.hits, 0);
}

TEST_F(Fights, TheErasersHoleNeverOpensWhereAFallenHeroIsPutBack) {
    // A hero who falls into La Goma's hole comes back at the arena's entry; a hole there would drop it
    // again and again until it died. Standing on that spot when she erases, it stays on firm floor.
    const FightPlan plan = plans().front();
    ASSERT_TRUE(world_->build(plan.main));
    while (!world_->fighting() && world_->frame() < 600) world_->step(RouteInput::RIGHT);
    const RoomEncounter* enc = world_->route_world().room().encounter_contract;
    ASSERT_NE(enc, nullptr);
    BossBase* goma = world_->boss();
    ASSERT_NE(goma, nullptr);
    Player& hero = world_->hero();
    int falls = 0;
    hero.respawned.connect([&] { ++falls; });
    for (int round = 0; round < 3; ++round) {
        hero.place_at(enc->entry_point);
        hero.set_velocity(Vec2{});
        for (int f = 0; f < 120 && goma->mode != BossBase::Mode::FIGHTING; ++f) world_->step(0);
        ASSERT_EQ(goma->mode, BossBase::Mode::FIGHTING);
        goma->abort_pattern();
        goma->start_pattern("borrado");
        for (int f = 0; f < 4 * 60 && !world_->lost(); ++f) world_->step(0);
    }
    EXPECT_EQ(falls, 0);
    EXPECT_FALSE(world_->lost());
}

}  // namespace
}  // namespace kelvo
