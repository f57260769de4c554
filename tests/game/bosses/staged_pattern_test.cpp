// The staged clock every warning attack runs on, through a boss that runs one: the warning lasts the
// pattern's warning time unless given another length, a timed stage ends by itself and hands over to
// what its end names, a stage without a length waits for the kind, the clock starts again at every
// stage, and the end of the pattern (done or dropped) lowers the body's harm and cleans up once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bosses/staged_pattern.h"
#include "tests/game/bosses/boss_fixture.h"

namespace kelvo::test {
namespace {

enum class Row { WARN, HOLD, ACT, DONE };

// Warns, then holds until told, then acts for a given time; records every hand-over.
class RowPattern : public StagedPattern<BossBase, Row> {
public:
    RowPattern(std::vector<std::string>& log, float warn_length) : StagedPattern("fila", 0.5f), log_(log), warn_(warn_length) {}

    bool release = false;
    float act_time = 0.25f;

protected:
    void start(BossBase& /*boss*/) override {
        if (warn_ > 0.0f) timed(Row::WARN, warn_);
        timed(Row::ACT, act_time);
        log_.push_back("start");
    }
    void step(BossBase& /*boss*/, float /*dt*/) override {
        if (state == Row::HOLD && release) go(Row::ACT);
    }
    Row finished(BossBase& boss, Row stage) override {
        log_.push_back("end " + std::to_string(static_cast<int>(stage)) + " at " +
                       std::to_string(static_cast<int>(stage_time() * 60.0f + 0.5f)));
        hurts = stage == Row::WARN;
        return StagedPattern::finished(boss, stage);
    }
    void stop(BossBase& /*boss*/) override { log_.push_back("stop"); }

private:
    std::vector<std::string>& log_;
    float warn_;
};

class StagedPatternTest : public BossTest {
protected:
    // Runs `p` on a fighting stub boss for `steps` fixed steps, as the boss would.
    void run(RowPattern& p, int steps) {
        for (int i = 0; i < steps && !p.is_done(); ++i) {
            p.tick(*boss_, DT);
            if (p.is_done()) p.exit(*boss_);
        }
    }
    static constexpr float DT = 1.0f / 60.0f;
    BossBase* boss_ = nullptr;
};

TEST_F(StagedPatternTest, TimedStagesEndByThemselvesAndAnUntimedOneWaitsForTheKind) {
    struct Case {
        float warn_length;  // 0: the pattern's own warning time
        int warn_steps;
    };
    for (const Case& c : {Case{0.0f, 30}, Case{0.2f, 12}}) {
        SCOPED_TRACE(c.warn_length);
        boss_ = add_stub(record(10, {{1.0f, {"a"}}}));
        std::vector<std::string> log;
        RowPattern p(log, c.warn_length);
        p.enter(*boss_);
        EXPECT_EQ(p.state, Row::WARN);
        EXPECT_FALSE(p.hurts);
        run(p, c.warn_steps - 1);
        EXPECT_EQ(p.state, Row::WARN);
        run(p, 1);
        // The warning is over on its last step, and the clock starts again for the next stage.
        EXPECT_EQ(p.state, Row::HOLD);
        EXPECT_TRUE(p.hurts);
        EXPECT_FLOAT_EQ(p.stage_time(), 0.0f);
        run(p, 120);
        EXPECT_EQ(p.state, Row::HOLD) << "a stage without a length lasts until the kind moves on";
        p.release = true;
        run(p, 1);
        EXPECT_EQ(p.state, Row::ACT);
        run(p, 14);
        EXPECT_EQ(p.state, Row::ACT);
        run(p, 1);
        EXPECT_TRUE(p.is_done());
        EXPECT_FALSE(p.hurts);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "end 0 at " + std::to_string(c.warn_steps), "end 2 at 15", "stop"}));
        boss_->queue_free();
        step();
    }
}

TEST_F(StagedPatternTest, ADroppedPatternLowersItsHarmAndCleansUpOnceAndAFreshEnterStartsOver) {
    boss_ = add_stub(record(10, {{1.0f, {"a"}}}));
    std::vector<std::string> log;
    RowPattern p(log, 0.1f);
    p.enter(*boss_);
    run(p, 6);
    ASSERT_EQ(p.state, Row::HOLD);
    ASSERT_TRUE(p.hurts);
    p.exit(*boss_);
    EXPECT_FALSE(p.hurts);
    EXPECT_EQ(log.back(), "stop");
    p.enter(*boss_);
    EXPECT_EQ(p.state, Row::WARN);
    EXPECT_FLOAT_EQ(p.stage_time(), 0.0f);
    EXPECT_FALSE(p.hurts);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop"), 1);
}

}  // namespace
}  // namespace kelvo::test
