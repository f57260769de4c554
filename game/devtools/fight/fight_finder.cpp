#include "game/devtools/fight/fight_finder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/app/class_registry.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/fight/fight_search.h"
#include "game/devtools/route/input_margin.h"
#include "game/player/player.h"
#include "game/records/cuadro_registry.h"
#include "game/screens/extra_arenas.h"

namespace kelvo {

namespace {

std::string seconds_text(double s) {
    if (s < 0.0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

std::string weakness_text(const FightPlan& p) {
    if (p.weakness.empty()) return "-";
    if (p.rotating_weakness) return "every pigment in turn";
    return p.weakness + (p.weakness_owned ? "" : " (not yet owned)");
}

std::string joined(const std::vector<std::string>& ids) {
    if (ids.empty()) return "base";
    std::string out = "base";
    for (const std::string& id : ids) out += ", " + id;
    return out;
}

// The ways of fighting tried in turn. First never pressing the dash and the jump on the same frame (a
// dash pressed a frame late there comes after the take-off, where it dashes no more, so such a fight
// hangs on one frame): at the usual distance, waiting at the entry for the first attack, and further
// off with a longer reach back before each hit. Then with those moves too: the usual distance, the
// same letting go of mistimed fights later, standing further off and closer in, keeping at the boss's
// side, and a longer reach back before each hit.
std::vector<FightSearch::Limits> search_profiles() {
    std::vector<FightSearch::Limits> out(9);
    for (size_t k = 0; k < 3; ++k) {
        out[k].dash_with_jump = false;
        out[k].same_frames = 60;
    }
    out[1].wait_at_entry = 90;
    out[2].too_close = 140.0f;
    out[2].too_far = 260.0f;
    out[2].back = 12;
    out[4].same_frames = 60;
    out[5].too_close = 140.0f;
    out[5].too_far = 260.0f;
    out[5].same_frames = 60;
    out[6].too_close = 60.0f;
    out[6].too_far = 160.0f;
    out[6].same_frames = 60;
    out[7].too_close = 24.0f;
    out[7].too_far = 70.0f;
    out[7].same_frames = 60;
    out[8].back = 12;
    out[8].look = 8;
    out[8].same_frames = 60;
    return out;
}

// Fighting from as far off as the weapon reaches, out of a charge's run and a ring's widening: the
// paint gun alone against a boss that fills the arena.
FightSearch::Limits far_off() {
    FightSearch::Limits out;
    out.dash_with_jump = false;
    out.same_frames = 60;
    out.too_close = 290.0f;
    out.too_far = 360.0f;
    out.stand_within = 0.9f;
    out.close_within = 0.75f;
    out.turn_at_wall = true;
    out.variants = false;
    return out;
}

}  // namespace

double fight_seconds(int frames) { return static_cast<double>(frames) / SceneTree::PHYSICS_TICKS_PER_SECOND; }

std::string FightReport::pelea_line() const {
    const FightOutcome& o = main.outcome;
    std::string line = "PELEA " + plan.id + " ganada=" + (main.won ? "si" : "no");
    line += " vida=" + std::to_string(main.won ? o.life : 0) + "/" + std::to_string(o.max_life);
    line += " margen=" + std::to_string(main.margin);
    line += " duracion=" + seconds_text(main.won ? fight_seconds(o.fight_frames) : -1.0);
    line += " sin_debilidad=" + (plan.weakness.empty() ? std::string("-") : seconds_text(without_seconds));
    return line;
}

bool FightReport::weakness_counts() const {
    if (plan.weakness.empty()) return true;
    // A third shorter at least; a fight not won without it counts as longer than any.
    if (with_seconds < 0.0) return false;
    return without_seconds < 0.0 || with_seconds <= without_seconds * (2.0 / 3.0);
}

bool FightReport::fair() const {
    return main.won && main.outcome.life >= FightFinder::NEEDED_LIFE && main.margin >= FightFinder::MAX_MARGIN &&
           main.outcome.hits_without_answer == 0 && weakness_counts();
}

FightFinder::FightFinder(FightWorld& world, const CuadroRegistry& cuadros) : world_(world), cuadros_(cuadros) {}

// The ways of fighting and, last, the fight from far off (tried for a compared fight only).
int FightFinder::ways() { return static_cast<int>(search_profiles().size()) + 1; }

std::vector<FightPlan> FightFinder::plans() const {
    std::vector<CuadroRegistry::DefPtr> defs;
    for (const auto& d : cuadros_.all_defs(true))
        if (d->has_boss() && !d->rooms.empty() && (d->is_intro || d->selector_order > 0)) defs.push_back(d);
    // The workshop first, then the order of the stage select.
    std::stable_sort(defs.begin(), defs.end(), [](const auto& a, const auto& b) {
        if (a->is_intro != b->is_intro) return a->is_intro;
        return a->selector_order < b->selector_order;
    });
    std::vector<FightPlan> out;
    std::vector<std::string> won;
    // The weakness as the boss's table has it when its fight begins, and the fights with and without it.
    auto complete = [&](FightPlan& p, const FightSetup& probe) {
        if (p.rotating_weakness) {
            p.weakness = FightSetup::FOLLOW_WEAKNESS;
        } else if (world_.build(probe)) {
            p.weakness = world_.weakness();
        }
        p.weakness_owned =
            p.rotating_weakness || (!p.weakness.empty() && std::find(won.begin(), won.end(), p.weakness) != won.end());
        p.without_weakness = probe;
        p.without_weakness.pigments.clear();
        for (const std::string& id : won)
            if (id != p.weakness) p.without_weakness.pigments.push_back(id);
        p.with_weakness = p.without_weakness;
        p.with_weakness.weapon = p.weakness.empty() ? Player::BASE_PIGMENT : p.weakness;
        // After every painting the hero holds what it won in the order it won it, as the saved
        // progress gives it back, so its pigment switch steps through them in that order.
        if (probe.own_arena)
            p.with_weakness.pigments = won;
        else if (!p.weakness.empty())
            p.with_weakness.pigments.push_back(p.weakness);
        p.main = p.weakness_owned ? p.with_weakness : p.without_weakness;
    };
    for (const auto& d : defs) {
        FightPlan p;
        p.id = d->id;
        p.boss_name = d->boss_name;
        p.owned = won;
        complete(p, FightSetup{d->id, d, false, won, Player::BASE_PIGMENT});
        out.push_back(std::move(p));
        if (!d->pigment_id.empty()) won.push_back(d->pigment_id);
    }
    // Then the fights that a painting's level opens by itself (the gallery's rematches and Difuso),
    // after every painting, so with every pigment won.
    const ClassRegistry& classes = world_.route_world().classes();
    for (const auto& d : cuadros_.all_defs(true)) {
        const auto* list =
            d->scene_path.empty() ? nullptr : classes.hook<extra_arenas::Fights>(d->scene_path, extra_arenas::FIGHTS_HOOK);
        if (!list) continue;
        for (const extra_arenas::Fight& f : (*list)(cuadros_)) {
            FightPlan p;
            p.id = f.id;
            p.boss_name = f.boss_name;
            p.owned = won;
            p.rotating_weakness = f.rotating_weakness;
            complete(p, FightSetup{f.id, d, true, won, Player::BASE_PIGMENT});
            out.push_back(std::move(p));
        }
    }
    return out;
}

FightResult FightFinder::check(const FightSetup& setup, const InputScript& script, bool margin) {
    FightResult r;
    r.script = script;
    r.outcome = world_.replay(setup, script);
    r.won = r.outcome.won;
    if (r.won && margin) {
        const InputMargin::Result m =
            InputMargin::measure(script, MAX_MARGIN, [&](const InputScript& v) { return world_.replay(setup, v).won; });
        r.margin = m.margin;
        if (m.failed_edge)
            r.failed = m.failed_edge->action + (m.failed_edge->press ? " down at " : " up at ") +
                       std::to_string(m.failed_edge->frame) + (m.failed_shift > 0 ? " +" : " ") + std::to_string(m.failed_shift);
    }
    return r;
}

FightReport FightFinder::find(const FightPlan& plan, bool margin, bool compare) {
    using Clock = std::chrono::steady_clock;
    FightReport report;
    report.plan = plan;
    // The search's ways of standing off: the first that wins fairly is kept, else the best found.
    // A fight whose margin falls short is searched again letting go of mistimed fights later.
    auto search = [&](const FightSetup& setup, bool with_margin) {
        const auto t0 = Clock::now();
        FightResult best;
        bool have = false;
        auto better = [&](const FightResult& a) {
            if (!have) return true;
            if (a.won != best.won) return a.won;
            const bool a_ok = a.outcome.life >= NEEDED_LIFE && a.margin >= MAX_MARGIN;
            const bool b_ok = best.outcome.life >= NEEDED_LIFE && best.margin >= MAX_MARGIN;
            if (a_ok != b_ok) return a_ok;
            if (a.margin != best.margin) return a.margin > best.margin;
            return a.outcome.life > best.outcome.life;
        };
        // A compared fight's margin is not measured: each way of fighting that does not win it beside
        // its mistimed fights is tried again on the fight alone; and when the first does not, the
        // fight from far off comes next.
        std::vector<FightSearch::Limits> profiles;
        std::vector<int> way_of;
        for (const FightSearch::Limits& l : search_profiles()) {
            way_of.push_back(static_cast<int>(profiles.size() / (with_margin ? 1 : 2)));
            profiles.push_back(l);
            if (with_margin) continue;
            way_of.push_back(way_of.back());
            profiles.push_back(l);
            profiles.back().variants = false;
        }
        if (!with_margin) {
            profiles.insert(profiles.begin() + 1, far_off());
            way_of.insert(way_of.begin() + 1, ways() - 1);
        }
        for (size_t k = 0; k < profiles.size(); ++k) {
            if (only_way_ >= 0 && way_of[k] != only_way_) continue;
            FightSearch s(world_, setup, profiles[k]);
            const FightSearch::Result found = s.run();
            FightResult r = check(setup, found.script, with_margin);
            if (!with_margin && r.won) r.margin = MAX_MARGIN;
            // A long search says how each way of fighting went, on the error stream.
            std::fprintf(
                stderr,
                "Peleas: %s, arma %s, intento %zu de %zu%s: %s, vida %d/%d, golpes %d, margen %d%s%s, %d pulsaciones sin "
                "seguir (%.1f s)\n",
                setup.id.c_str(), setup.weapon.c_str(), k + 1, profiles.size(),
                profiles[k].variants ? "" : " (sin las peleas desfasadas)", r.won ? "ganada" : "perdida", r.outcome.life,
                r.outcome.max_life, r.outcome.hits, r.margin, r.failed.empty() ? "" : ", falla ", r.failed.c_str(),
                found.unfollowed, std::chrono::duration<double>(Clock::now() - t0).count());
            if (better(r)) {
                best = std::move(r);
                have = true;
            }
            // A compared fight is there for its length: the first won will do.
            if (best.won && (!with_margin || (best.outcome.life >= NEEDED_LIFE && best.margin >= MAX_MARGIN))) break;
        }
        if (!with_margin) best.margin = 0;
        best.search_seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        return best;
    };
    report.main = search(plan.main, margin);
    std::vector<const FightResult*> won;
    if (report.main.won) won.push_back(&report.main);
    if (!plan.weakness.empty() && compare) {
        FightResult other = search(plan.weakness_owned ? plan.without_weakness : plan.with_weakness, false);
        const double main_s = report.main.won ? fight_seconds(report.main.outcome.fight_frames) : -1.0;
        const double other_s = other.won ? fight_seconds(other.outcome.fight_frames) : -1.0;
        report.with_seconds = plan.weakness_owned ? main_s : other_s;
        report.without_seconds = plan.weakness_owned ? other_s : main_s;
        report.main.search_seconds += other.search_seconds;
        if (other.won && (report.fewest_hits < 0 || other.outcome.hits < report.fewest_hits))
            report.fewest_hits = other.outcome.hits;
        report.other_script = other.won ? std::optional<InputScript>(other.script) : std::nullopt;
    } else if (report.main.won) {
        report.with_seconds = fight_seconds(report.main.outcome.fight_frames);
    }
    if (report.main.won && (report.fewest_hits < 0 || report.main.outcome.hits < report.fewest_hits))
        report.fewest_hits = report.main.outcome.hits;
    return report;
}

const char* FightFinder::table_head() {
    return "| boss | pigments owned | weakness | won | life left | hits | margin (frames) | fight (s) | with weakness (s) | "
           "without (s) | weakness cuts | fewest hits | blows without answer | search (s) |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string FightFinder::table_row(const FightReport& r) {
    const FightOutcome& o = r.main.outcome;
    std::string cut = "-";
    if (!r.plan.weakness.empty() && r.with_seconds > 0.0 && r.without_seconds > 0.0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f%%", 100.0 * (1.0 - r.with_seconds / r.without_seconds));
        cut = buf;
    }
    return "| " + r.plan.id + " (" + r.plan.boss_name + ") | " + joined(r.plan.owned) + " | " + weakness_text(r.plan) + " | " +
           (r.main.won ? "yes" : "no") + " | " + std::to_string(r.main.won ? o.life : 0) + "/" + std::to_string(o.max_life) +
           " | " + std::to_string(o.hits) + " | " + std::to_string(r.main.margin) + " | " +
           seconds_text(r.main.won ? fight_seconds(o.fight_frames) : -1.0) + " | " + seconds_text(r.with_seconds) + " | " +
           seconds_text(r.without_seconds) + " | " + cut + " | " +
           (r.fewest_hits < 0 ? std::string("-") : std::to_string(r.fewest_hits)) + " | " +
           std::to_string(o.hits_without_answer) + " | " + seconds_text(r.main.search_seconds) + " |";
}

bool FightFinder::write_scripts(const FightReport& report, const InputScript* weakness_script, const std::string& dir) {
    const FightOutcome& o = report.main.outcome;
    const std::string head = "Pelea con " + report.plan.boss_name + " (" + report.plan.id +
                             "), pigmentos: " + joined(report.plan.main.pigments) + ", arma: " +
                             (report.plan.main.weapon == FightSetup::FOLLOW_WEAKNESS ? std::string("la debilidad de cada momento")
                                                                                     : report.plan.main.weapon) +
                             "\nvida " + std::to_string(o.life) + "/" + std::to_string(o.max_life) + ", golpes " +
                             std::to_string(o.hits) + ", margen " + std::to_string(report.main.margin) +
                             " fotogramas, duración " + seconds_text(fight_seconds(o.fight_frames)) + " s";
    if (!report.main.script.save(files::join(dir, report.plan.id + ".txt"), head)) return false;
    if (weakness_script && !report.plan.weakness_owned && !report.plan.weakness.empty())
        return weakness_script->save(
            files::join(dir, report.plan.id + "_debilidad.txt"),
            "Pelea con " + report.plan.boss_name + " (" + report.plan.id + ") con su debilidad, " + report.plan.weakness);
    return true;
}

}  // namespace kelvo
