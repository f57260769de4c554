#pragma once
// Pattern: one attack of a boss, made by the boss for each start and held only by it. The boss
// calls enter once, then tick and is_done each fixed step while it fights, unstunned, with this
// pattern current, and exit exactly once: when is_done answers true after a tick, or when the
// boss drops the pattern (a new phase, a stun, its death, a reset).
//
// A pattern warns first (a pose, an overlay, or spawned objects in the group "telegraphed") for its
// warning time and only then hurts. What it spawns goes into the boss's parent, in a group the boss
// clears on reset; exit lowers `hurts`, puts the boss's pose, shake and visibility back at rest and
// frees what it spawned that has not finished.

#include <string>

namespace kelvo {

class BossBase;
class Canvas;

class Pattern {
public:
    explicit Pattern(std::string pattern_id = "pattern", float warning = 0.5f)
        : id(std::move(pattern_id)), warning_time(warning) {}
    virtual ~Pattern() = default;
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // The narrowest line a warning draws, in logical px: the painted filter smears a thinner one into
    // the painting behind it. The boss's ink outlines it.
    static constexpr float WARNING_LINE = 2.0f;

    std::string id;
    // Length of the warning stage; a kind as a rule copies it from its boss's record in enter.
    float warning_time;
    // The boss's body hurts by contact only while this is set.
    bool hurts = false;

    virtual void enter(BossBase& /*boss*/) {}
    virtual void tick(BossBase& /*boss*/, float /*dt*/) {}
    virtual bool is_done() const { return true; }
    virtual void exit(BossBase& /*boss*/) {}
    // Drawn on the boss's canvas in its own coordinates, under the boss's marks, also while it is
    // hidden. World points go through BossBase::to_local.
    virtual void draw_overlay(BossBase& /*boss*/, Canvas& /*canvas*/) {}
};

}  // namespace kelvo
