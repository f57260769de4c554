#pragma once
// The warning contract: objects that warn before they hurt join the group "telegraphed" and answer
// is_warning() for as long as their warning lasts. One rule sounds every warning: its onset sounds
// once, when the hero is within HEARING of it (or there is no hero), and a volley of warnings that
// begin together sounds once. Objects that keep a TelegraphClock sound their own onsets by it; the
// telegraph watcher sounds the others.

#include <cmath>
#include <optional>

#include "engine/core/math.h"

namespace kelvo {

class Telegraphed {
public:
    static constexpr const char* GROUP = "telegraphed";
    // Largest horizontal distance, in px, at which a warning is heard: a little more than half a
    // screen, so what warns just off screen is heard before it is seen.
    static constexpr float HEARING = 420.0f;

    virtual ~Telegraphed() = default;
    virtual bool is_warning() const = 0;
    // The sound of a warning's onset for the watcher; fire jets answer "fire_jet". Null for an object
    // that sounds its own warning (a telegraph clock's owner, the erasing floor tile with its
    // crumble), which the watcher then leaves be.
    virtual const char* warning_sound() const { return "warning_bubble"; }
    // False for what shows nothing until it warns (a gun nobody sees that only marks the floor):
    // such a thing is seen through its warning alone.
    virtual bool seen_at_rest() const { return true; }
    // Where the player reads it, in level pixels, for what draws more than the thing itself (a
    // platform of light under the faint shaft that casts it, the shaft being meant to let the
    // painting show through); none when the whole drawing is the thing.
    virtual std::optional<Rect2> seen_box() const { return std::nullopt; }

    // Whether a warning at level x `x` is heard by a hero at level x `hero_x`.
    static bool heard(float x, float hero_x) { return std::fabs(x - hero_x) <= HEARING; }
};

}  // namespace kelvo
