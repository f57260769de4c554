#pragma once
// FightFinder: the fight finder's plan and report. For each boss in the game's order (the workshop's
// first, then the paintings by their place in the stage select) it makes the fights to find: with
// the pigments owned at that point of the game (the rewards of the bosses before it), once with the
// boss's weakness pigment in hand and once without it. It searches each (FightSearch), checks the one
// the player really has with the margin (each press and release moved up to two frames either way,
// replayed from a fresh arena, must still win), and reports it as one PELEA line and one row of the
// table in docs/bosses.md. Kept fights are the input scripts <id>.txt (the fight with what is owned)
// and <id>_debilidad.txt (with the weakness, when that is another fight).

#include <optional>
#include <string>
#include <vector>

#include "game/core/input_script.h"
#include "game/devtools/fight/fight_world.h"

namespace kelvo {

class CuadroRegistry;

// One boss's fights.
struct FightPlan {
    std::string id;
    std::string boss_name;
    // The pigments owned on reaching it, in the order they were won.
    std::vector<std::string> owned;
    // Its weakness ("" for none; FightSetup::FOLLOW_WEAKNESS when it turns through every pigment), and
    // whether the player owns it by then.
    std::string weakness;
    bool rotating_weakness = false;
    bool weakness_owned = false;
    // The fight with what is owned, and the two compared.
    FightSetup main;
    FightSetup with_weakness;
    FightSetup without_weakness;
};

struct FightResult {
    bool won = false;
    FightOutcome outcome;
    int margin = 0;
    // The first mistiming that loses, for a margin short of the most tried: "jump down at 512 +2".
    std::string failed;
    // Seconds of the search (and of the margin check) on this machine.
    double search_seconds = 0.0;
    InputScript script;
};

struct FightReport {
    FightPlan plan;
    FightResult main;
    // Fight seconds with the weakness and without (negative: not won; without a weakness, none).
    double with_seconds = -1.0;
    double without_seconds = -1.0;
    // The fewest hits over every fight found for the boss.
    int fewest_hits = -1;
    // The compared fight's script, when it was won.
    std::optional<InputScript> other_script;

    // "PELEA <id> ganada=si vida=6/8 margen=2 duracion=41.2 sin_debilidad=63.0".
    std::string pelea_line() const;
    // Fair by the game's rules: won, 3 or more life left, a margin of 2, no blow the hero could not
    // answer, and a weakness that cuts the fight by a third.
    bool fair() const;
    bool weakness_counts() const;
};

class FightFinder {
public:
    // Margins are measured up to this many frames; two are needed.
    static constexpr int MAX_MARGIN = 2;
    static constexpr int NEEDED_LIFE = 3;

    FightFinder(FightWorld& world, const CuadroRegistry& cuadros);

    // Every boss in the game's order: those of the paintings' last rooms, then the fights a level opens
    // by itself (the gallery's rematches and Difuso), with every pigment won.
    std::vector<FightPlan> plans() const;
    // Searches the plan's fights; with `margin` false the margin is not measured, with `compare` false
    // the fight with or without the weakness that the player does not have is not searched.
    FightReport find(const FightPlan& plan, bool margin = true, bool compare = true);
    // Only the way of fighting `k` (0-based, as the search tries them in turn; -1 for all of them).
    void only_way(int k) { only_way_ = k; }
    static int ways();
    // Replays a kept fight and measures its margin.
    FightResult check(const FightSetup& setup, const InputScript& script, bool margin = true);

    // The table of docs/bosses.md: its head (with its line end) and one row per boss (without).
    static const char* table_head();
    static std::string table_row(const FightReport& report);
    // Writes <id>.txt and, when it is another fight, <id>_debilidad.txt; false when a file fails.
    static bool write_scripts(const FightReport& report, const InputScript* weakness_script, const std::string& dir);

private:
    FightWorld& world_;
    const CuadroRegistry& cuadros_;
    int only_way_ = -1;
};

// Seconds of a number of fixed steps.
double fight_seconds(int frames);

}  // namespace kelvo
