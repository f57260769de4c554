// What the player must see reads against every packaged painting: each room drawn once at rest
// through the game's renderer (kelvo_legibilidad --rapida), every thing in it, and the hero at its
// entry in his looks, as the game is set by default, with reduced motion and in assist mode. A
// reading below the floor fails, unless it is one of the readings still to be mended, listed in
// below_floor.txt (one "painting room kind «name»" a line, followed by " (calma)" or " (asistencia)"
// when it is below the floor with that setting only); a listed reading that now reads is reported,
// so the list only shrinks.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/app/app.h"
#include "engine/app/class_registry.h"
#include "engine/render/renderer.h"
#include "game/devtools/readability/readability_check.h"
#include "game/register_all.h"

namespace kelvo {
namespace {

const std::string ROOT = KELVO_SOURCE_ROOT;
const std::string LIST = ROOT + "/tests/game/levels/readability/below_floor.txt";

std::string key_of(const Reading& r) { return r.cuadro + " " + r.room + " " + r.kind + " «" + r.name + "»"; }

std::set<std::string> still_to_mend() {
    std::set<std::string> keys;
    std::ifstream in(LIST);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.insert(line);
    return keys;
}

enum class Setting { DEFAULT, REDUCED_MOTION, ASSIST };

// The list's mark for a reading below the floor with that setting only.
std::string mark_of(Setting s) {
    switch (s) {
        case Setting::REDUCED_MOTION:
            return " (calma)";
        case Setting::ASSIST:
            return " (asistencia)";
        default:
            return "";
    }
}

// The check over the packaged tree, in a headless window of its own; nothing when none could open.
std::vector<Reading> run_check(const ReadabilityOptions& options) {
    ClassRegistry classes;
    register_all_game_classes(classes);
    Renderer* renderer = nullptr;
    std::unique_ptr<App> app = open_check_app(classes, ROOT + "/", renderer);
    if (!app || !renderer) {
        ADD_FAILURE() << "no se pudo abrir la ventana de la comprobación";
        return {};
    }
    return ReadabilityCheck(*app, *renderer).run(options);
}

class PackagedReadability : public ::testing::TestWithParam<std::tuple<const char*, Setting>> {};

TEST_P(PackagedReadability, EveryThingReadsAboveTheFloor) {
    const auto [cuadro, setting] = GetParam();
    ReadabilityOptions options;
    options.cuadros = {cuadro};
    options.quick = true;
    options.reduce_motion = setting == Setting::REDUCED_MOTION;
    options.assist = setting == Setting::ASSIST;
    const std::vector<Reading> readings = run_check(options);
    ASSERT_FALSE(readings.empty());
    const std::set<std::string> listed = still_to_mend();
    int kept = 0;
    for (const Reading& r : readings) {
        const bool below = !r.problem.empty() || r.contrast.ratio < ReadabilityCheck::FLOOR;
        if (listed.count(key_of(r)) || (setting != Setting::DEFAULT && listed.count(key_of(r) + mark_of(setting)))) {
            ++kept;
            if (!below)
                std::printf("ya se lee, quítalo de la lista: %s%s (%.2f)\n", key_of(r).c_str(), mark_of(setting).c_str(),
                            r.contrast.ratio);
            continue;
        }
        EXPECT_FALSE(below) << key_of(r) << mark_of(setting) << " (fila " << r.row + 1 << ", columna " << r.col + 1
                            << "): " << r.contrast.ratio << " " << r.problem;
    }
    std::printf("%zu lecturas, %d aún en la lista por mejorar\n", readings.size(), kept);
}

// The full run over one room of the cathedral: its gargoyle only paces (nothing to warn of, so
// nothing to wait for), and each platform of light warns on the bar the hero stands on, which is
// where it is read, not over the faint shaft that lets the painting show through.
TEST(ReadabilityWarnings, WarningsAreReadWhereTheThingSaysAndOnlyForWhatWarns) {
    ReadabilityOptions options;
    options.cuadros = {"musa_rota"};
    options.room = 2;
    const std::vector<Reading> readings = run_check(options);
    int beams = 0;
    for (const Reading& r : readings) {
        if (r.kind != "aviso") continue;
        EXPECT_NE(r.name, "Gargolin") << r.problem;
        if (r.name.rfind("LightBeam", 0) != 0) continue;
        ++beams;
        EXPECT_TRUE(r.problem.empty()) << r.name << ": " << r.problem;
        EXPECT_GE(r.contrast.ratio, ReadabilityCheck::FLOOR) << r.name;
    }
    EXPECT_EQ(beams, 4);
}

// The hero is read in his three looks wherever the check stands him: at the entry, by each checkpoint
// and beside each enemy, every time standing on a floor, and every time dodging (a dodge cooling down
// from the spot before would leave a plain dash, unread, into the enemy he stands by). The
// workshop's second room puts its blots within a dodge's cooldown of each other.
TEST(ReadabilityHero, TheHeroIsReadInHisThreeLooksAtEverySpot) {
    ReadabilityOptions options;
    options.cuadros = {"taller"};
    options.room = 1;
    const std::vector<Reading> readings = run_check(options);
    std::map<std::string, std::set<std::string>> looks;
    for (const Reading& r : readings) {
        if (r.kind.rfind("héroe", 0) != 0) continue;
        EXPECT_TRUE(r.problem.empty()) << r.kind << " «" << r.name << "»: " << r.problem;
        looks[r.name].insert(r.kind);
    }
    EXPECT_GE(looks.size(), 4u);
    for (const auto& [where, kinds] : looks)
        EXPECT_EQ(kinds, (std::set<std::string>{"héroe", "héroe invulnerable", "héroe en esquiva"})) << where;
}

// A room reads the same alone as after another room in the same run: nothing the first one moved (the
// clock that shaders and a boss's sway follow) carries into the next, so a one-room run repeats what
// a whole painting's run found.
TEST(ReadabilityRuns, ARoomReadsTheSameAloneAsAfterAnother) {
    ClassRegistry classes;
    register_all_game_classes(classes);
    Renderer* renderer = nullptr;
    std::unique_ptr<App> app = open_check_app(classes, ROOT + "/", renderer);
    ASSERT_TRUE(app && renderer);
    ReadabilityCheck check(*app, *renderer);
    ReadabilityOptions options;
    options.cuadros = {"acuarela"};
    options.quick = true;
    options.room = 1;
    const std::vector<Reading> alone = check.run(options);
    options.room = 0;
    check.run(options);
    options.room = 1;
    const std::vector<Reading> after = check.run(options);
    ASSERT_FALSE(alone.empty());
    ASSERT_EQ(alone.size(), after.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        EXPECT_EQ(key_of(alone[i]), key_of(after[i]));
        EXPECT_EQ(alone[i].contrast.ratio, after[i].contrast.ratio) << key_of(alone[i]);
        EXPECT_EQ(alone[i].contrast.pixels, after[i].contrast.pixels) << key_of(alone[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(, PackagedReadability,
                         ::testing::Combine(::testing::Values("taller", "acuarela", "carboncillo", "musa_rota", "coloso_fresco",
                                                              "fauvo", "grisalla", "puntillista", "dorada", "galeria"),
                                            ::testing::Values(Setting::DEFAULT, Setting::REDUCED_MOTION, Setting::ASSIST)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, Setting>>& info) {
                             const Setting s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + (s == Setting::REDUCED_MOTION ? "_calma"
                                                                            : s == Setting::ASSIST       ? "_asistencia"
                                                                                                         : "");
                         });

}  // namespace
}  // namespace kelvo
