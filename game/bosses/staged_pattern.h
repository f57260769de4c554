#pragma once
// StagedPattern: a boss attack that runs through a row of stages (it warns, then acts, then
// recovers, then is done, or any other row its kind names), all timed by one clock that starts
// again at every change of stage.
//
// A kind gives a stage a length (`timed`) when time alone ends it: once the clock reaches that
// length the stage is over, the kind's `finished` does what its end does and names the stage that
// follows (the next of the enumeration unless it says otherwise). A stage without a length lasts
// until the kind moves on with `go` from its `step`. The kind's enumeration starts with the stage
// every run starts in and ends with DONE, which ends the pattern; the stage named WARN, when there is
// one, lasts `warning_time` unless it is given another length.
//
// The base keeps the contract of Pattern for its kinds: enter binds the boss, starts the first stage
// with `hurts` off and then calls the kind's `start`; exit lowers `hurts` and calls the kind's
// `stop`. B is the boss kind the stages act on.

#include <algorithm>
#include <array>
#include <string>

#include "game/bosses/boss_base.h"
#include "game/bosses/pattern.h"

namespace kelvo {

template <class B, class S>
class StagedPattern : public Pattern {
public:
    using Stage = S;

    StagedPattern(std::string pattern_id, float warning) : Pattern(std::move(pattern_id), warning) {}

    // The stage the pattern is in.
    S state{};

    void enter(BossBase& boss) final {
        boss_ = &static_cast<B&>(boss);
        hurts = false;
        go(S{});
        start(*boss_);
    }
    // One step: the clock runs, the stage does its work, and a timed stage that has run its length
    // hands over. A stage the work itself ended waits for the next step.
    void tick(BossBase& /*boss*/, float dt) final {
        if (!boss_ || state == S::DONE) return;
        clock_ += dt;
        const S was = state;
        if (fading_ && state == fade_) boss_->sprite_alpha = 1.0f - progress(stage_length(state), 0.01f);
        step(*boss_, dt);
        if (state != was || state == S::DONE) return;
        const float len = stage_length(state);
        if (len >= 0.0f && clock_ >= len - slack) go(finished(*boss_, state));
    }
    bool is_done() const final { return state == S::DONE; }
    void exit(BossBase& /*boss*/) final {
        hurts = false;
        if (boss_) stop(*boss_);
    }
    void draw_overlay(BossBase& /*boss*/, Canvas& canvas) final {
        if (boss_) draw(*boss_, canvas);
    }

    // Seconds since the current stage began.
    float stage_time() const { return clock_; }

protected:
    // The kind's set-up of a run, once the first stage has begun: its tuning, its aim, its pose.
    virtual void start(B& /*boss*/) {}
    // The work of one step of the current stage, after the clock advanced.
    virtual void step(B& /*boss*/, float /*dt*/) {}
    // What the end of a timed stage does, and the stage that follows it.
    virtual S finished(B& /*boss*/, S stage) { return static_cast<S>(static_cast<int>(stage) + 1); }
    // The kind's clean-up when the pattern ends or its boss drops it.
    virtual void stop(B& /*boss*/) {}
    // The kind's warning and other marks, in the boss's own coordinates.
    virtual void draw(B& /*boss*/, Canvas& /*canvas*/) {}

    // Gives `stage` a length: it ends by itself once it has lasted `seconds` (a kind says so in its
    // constructor or its start, once its tuning is known).
    void timed(S stage, float seconds) { lengths_[static_cast<size_t>(stage)] = seconds; }
    // Makes the boss fade out over timed `stage` (a boss that vanishes at its end).
    void fades(S stage) {
        fade_ = stage;
        fading_ = true;
    }
    // How long `stage` lasts when time alone ends it; negative for a stage the kind ends itself.
    float stage_length(S stage) const {
        const float set = lengths_[static_cast<size_t>(stage)];
        if constexpr (requires { S::WARN; })
            if (stage == S::WARN && set < 0.0f) return warning_time;
        return set;
    }
    // Moves to `next` with the clock at 0.
    void go(S next) {
        state = next;
        clock_ = 0.0f;
    }
    // The share of `span` the current stage has run, from 0 to 1; `least` keeps a span of 0 from
    // dividing.
    float progress(float span, float least = 0.001f) const { return std::clamp(clock_ / std::max(span, least), 0.0f, 1.0f); }
    // The boss, from enter on.
    B& boss() const { return *boss_; }
    bool bound() const { return boss_ != nullptr; }

    // How far short of its length a stage may end: steps of a float clock add up a hair short of a
    // round length, and a kind that wants such a stage to end on its whole number of steps says so.
    float slack = 0.0f;

private:
    B* boss_ = nullptr;
    float clock_ = 0.0f;
    bool fading_ = false;
    S fade_{};
    // Every stage but DONE, which ends the pattern, may have a length; -1 for none.
    std::array<float, static_cast<size_t>(S::DONE) + 1> lengths_ = filled(-1.0f);
    static constexpr std::array<float, static_cast<size_t>(S::DONE) + 1> filled(float v) {
        std::array<float, static_cast<size_t>(S::DONE) + 1> a{};
        a.fill(v);
        return a;
    }
};

}  // namespace kelvo
