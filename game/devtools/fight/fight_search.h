#pragma once
// FightSearch: the fight finder's search for one boss. The hero's inputs are chosen in short moves
// (held for SEGMENT frames each): stand, run toward or away, jump (a jump held over several moves is
// a longer jump), dash, and the same with a jump or a dash. The paint gun is worked by a fixed hand:
// the hero fires whenever it faces the boss at its height, selects its pigment at the start and goes
// back to the paint gun when the paint runs out.
//
// The search plays the most promising move first (keep a fair distance, face the boss) and, when the
// hero is hit, goes back up to a few moves and tries every other move there, each replayed from a
// fresh arena, until one passes the hit and a few moves after it unhurt; when none does it keeps the
// hit and goes on. Beside the fight it plays, in step, the fights in which one of its presses or
// releases came one or two frames early or late (each from a fresh arena), and a move counts as
// unhurt only when it is unhurt in all of them; a mistimed fight that has come back to the same
// place as the real one is let go. So the fight it hands over is one a person can follow; the margin
// is then measured for certain by the finder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/input_script.h"
#include "game/devtools/fight/fight_world.h"

namespace kelvo {

class FightSearch {
public:
    // Frames of one move.
    static constexpr int SEGMENT = 6;
    // Mistimings followed beside the fight: every edge moved this many frames either way.
    static constexpr int SHIFT = 2;

    struct Limits {
        // How many moves before a hit the search may change.
        int back = 6;
        // Moves after the hit that must pass unhurt for a change to count.
        int look = 6;
        // Fixed steps the whole search may play, replays included.
        long max_steps = 200'000'000;
        // Mistimed fights followed at once at most (each is a world of its own).
        int most_variants = 160;
        // Follow the mistimed fights at all.
        bool variants = true;
        // The distance the hero keeps from the boss, between centres (px): closer it steps away,
        // further it steps in.
        float too_close = 90.0f;
        float too_far = 220.0f;
        // Of the weapon's reach, the most it stands off, and the least as a part of that.
        float stand_within = 0.8f;
        float close_within = 0.5f;
        // Backed against the arena's wall with the boss too close, turn and fight rather than press on.
        bool turn_at_wall = false;
        // Frames a mistimed fight must stand where the fight stands to be let go.
        int same_frames = 12;
        // Moves that press the dash and the jump on the same frame. A dash pressed a frame late there
        // comes after the hero has left the floor, where it dashes no more: such a fight hangs on one
        // frame, and the search may leave those moves out.
        bool dash_with_jump = true;
        // Frames the hero stands at the arena's entry once the fight has begun, letting the boss's
        // first attack come to it before it walks in.
        int wait_at_entry = 0;
    };

    struct Result {
        bool won = false;
        InputScript script;
        FightOutcome outcome;
        long steps = 0;
        int replays = 0;
        // Presses and releases whose mistimed fights were not followed: too many were followed then.
        int unfollowed = 0;
    };

    FightSearch(FightWorld& world, FightSetup setup, Limits limits);
    FightSearch(FightWorld& world, FightSetup setup) : FightSearch(world, std::move(setup), Limits{}) {}
    ~FightSearch();

    Result run();

    // The frames of a script as held bits.
    static InputScript script_of(const std::vector<uint8_t>& frames);
    // Frame `frame` of `frames` with the edge of `bit` at `edge` (a press or a release) moved `shift`
    // frames, as InputMargin::shifted moves it: the mistimed fights the search follows are those the
    // margin is measured on.
    static uint8_t mistimed(const std::vector<uint8_t>& frames, size_t edge, uint8_t bit, bool press, int shift, size_t frame);

private:
    struct Variant;
    // The world whose boss the hand aims at: the fight itself, or once its boss is down, a mistimed
    // fight still going on.
    FightWorld& lead();
    bool finished();
    std::vector<uint8_t> order(FightWorld& w) const;
    uint8_t hand_bits(FightWorld& w) const;
    // The pigment the hand fights with in `w` now: the setup's, or the boss's weakness of the moment.
    std::string weapon_in(FightWorld& w) const;
    uint8_t bits_for(const Variant& v, size_t frame) const;
    // Plays one move in every world followed (or in the fight alone).
    void play_move(uint8_t move, bool all);
    void step_frame(size_t frame, bool all);
    // Every world back to `frames` frames of the recorded fight (the fight alone, or all).
    void rebuild(size_t frames, bool all);
    void spawn(uint8_t bit, bool press, size_t frame);
    bool dodge(size_t hit_move);
    std::unique_ptr<FightWorld> take_world();
    void give_back(std::unique_ptr<FightWorld> w);

    FightWorld& world_;
    FightSetup setup_;
    Limits limits_;
    std::vector<uint8_t> frames_;
    // Where each move starts in frames_, and its move bits.
    std::vector<size_t> move_start_;
    std::vector<uint8_t> moves_;
    std::vector<Variant> variants_;
    std::vector<std::unique_ptr<FightWorld>> spare_;
    // Hits (and deaths) taken in any world followed, counted as they happen.
    long events_ = 0;
    // No change goes back before this move (a hit was kept there).
    size_t floor_ = 0;
    size_t fight_move_ = 0;
    long steps_ = 0;
    int replays_ = 0;
    int unfollowed_ = 0;
};

}  // namespace kelvo
