// The base game's packaged records: they load without a single complaint, they agree with the
// catalogues and the code ids they name, and the registry dump lists them in its fixed format.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "engine/app/class_registry.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_text.h"
#include "game/records/barniz_catalog.h"
#include "game/records/boss_records.h"
#include "game/records/capa_catalog.h"
#include "game/records/cuadro_registry.h"
#include "game/records/mancha_rules.h"
#include "game/records/pigments.h"
#include "game/register_all.h"
#include "tests/game/data_root_fixture.h"

using namespace kelvo;
using kelvo::test::DataRootFixture;
using kelvo::test::LogCapture;

namespace {

// Reads the packaged data of the source tree, whatever the environment says.
class PackagedRecords : public ::testing::Test {
protected:
    const ManchaRules& mancha_rules() {
        if (!rules_) rules_ = ManchaRules::packaged(KELVO_SOURCE_ROOT);
        return *rules_;
    }
    const CuadroRegistry& cuadros() {
        if (!cuadros_) cuadros_.emplace(KELVO_SOURCE_ROOT, &mancha_rules());
        return *cuadros_;
    }
    const Pigments& pigments() {
        if (!pigments_) pigments_.emplace(KELVO_SOURCE_ROOT);
        return *pigments_;
    }

private:
    std::optional<ManchaRules> rules_;
    std::optional<CuadroRegistry> cuadros_;
    std::optional<Pigments> pigments_;
};

const char* const BASE_PAINTINGS[] = {"taller", "acuarela", "carboncillo"};

}  // namespace

TEST_F(PackagedRecords, LoadWithoutAWarning) {
    LogCapture logs;
    for (const char* id : BASE_PAINTINGS) EXPECT_TRUE(cuadros().has(id)) << id;
    for (const char* id : {"base", "lavado", "trazo_carbon"}) EXPECT_TRUE(pigments().has(id)) << id;
    EXPECT_FALSE(mancha_rules().rules.empty());
    // Info lines (a folder that holds no painting) are fine; a warning means a record has a fault.
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();
}

TEST_F(PackagedRecords, DumpFollowsTheFormatAndListsTheBaseGame) {
    std::string text = cuadros().dump_text(pigments());
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::regex header(R"(CUADRO_REGISTRY total=(\d+) selector=(\d+) playable=(\d+))");
    const std::regex cuadro(
        R"(  cuadro id=[a-z_]+ order=-?\d+ intro=(true|false) hidden=(true|false) playable=(true|false) pigment=[a-z_]* weak=[a-z_]* rooms=\d+)");
    const std::regex pigment_header(R"(PIGMENT_REGISTRY total=(\d+))");
    const std::regex pigment(R"(  pigment id=[a-z_]+ name=.* cost=-?\d+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, header)) << lines[0];
    size_t total = std::stoul(m[1]);
    ASSERT_GT(lines.size(), total + 1);
    for (size_t i = 1; i <= total; ++i) EXPECT_TRUE(std::regex_match(lines[i], cuadro)) << lines[i];
    ASSERT_TRUE(std::regex_match(lines[total + 1], m, pigment_header)) << lines[total + 1];
    size_t pigment_count = std::stoul(m[1]);
    ASSERT_EQ(lines.size(), total + 2 + pigment_count);
    for (size_t i = total + 2; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], pigment)) << lines[i];

    // The header counts what the lines list; other paintings may join later, the base game's lines stay.
    auto selector = cuadros().selector_defs();
    auto playable = std::count_if(selector.begin(), selector.end(), [](const auto& d) { return d->is_playable(); });
    EXPECT_EQ(lines[0], "CUADRO_REGISTRY total=" + std::to_string(cuadros().all_defs(true).size()) +
                            " selector=" + std::to_string(selector.size()) + " playable=" + std::to_string(playable));
    EXPECT_EQ(lines[total + 1], "PIGMENT_REGISTRY total=" + std::to_string(pigments().ids().size()));
    auto listed = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const char* line : {
             "  cuadro id=acuarela order=30 intro=false hidden=false playable=true pigment=lavado weak=trazo_carbon rooms=9",
             "  cuadro id=carboncillo order=40 intro=false hidden=false playable=true pigment=trazo_carbon weak=lavado rooms=9",
             "  cuadro id=taller order=0 intro=true hidden=false playable=true pigment= weak= rooms=9",
             "  pigment id=base name=Pincel-cañón cost=0",
             "  pigment id=lavado name=Lavado cost=3",
             "  pigment id=trazo_carbon name=Trazo de carbón cost=3",
         }) {
        EXPECT_TRUE(listed(line)) << line << "\n" << text;
    }
    // The paint gun leads the pigments.
    EXPECT_EQ(lines[total + 2], "  pigment id=base name=Pincel-cañón cost=0");
}

TEST_F(PackagedRecords, PaintingsAgreeWithThePigmentsAndTheUpgradeTables) {
    for (const char* id : BASE_PAINTINGS) {
        SCOPED_TRACE(id);
        auto def = cuadros().get_def(id);
        ASSERT_NE(def, nullptr);
        for (const std::string& p : {def->pigment_id, def->weakness_pigment}) {
            if (!p.empty()) {
                EXPECT_TRUE(pigments().has(p)) << p;
            }
        }
        if (!def->boceto_barniz_id.empty()) {
            EXPECT_TRUE(BarnizCatalog::has(def->boceto_barniz_id));
        }
        for (const auto& [room, spec] : def->boceto_slots) EXPECT_TRUE(BarnizCatalog::has(spec.id)) << room;
        // The capa table says which painting's easel holds each piece; the painting must agree.
        if (!def->easel_piece_id.empty()) {
            ASSERT_NE(CapaCatalog::get_info(def->easel_piece_id), nullptr);
            EXPECT_EQ(CapaCatalog::get_info(def->easel_piece_id)->cuadro, def->id);
        }
        EXPECT_TRUE(def->has_boss());
        EXPECT_FALSE(def->stage_music.empty());
        for (const std::string& room : def->rooms) {
            EXPECT_EQ(room.rfind("game/cuadros/" + def->id + "/rooms/", 0), 0u) << room;
        }
    }
    auto taller = cuadros().get_def("intro");
    ASSERT_NE(taller, nullptr);
    EXPECT_TRUE(taller->is_intro);
    EXPECT_EQ(taller->effective_voice_key(), "jefe_goma");
    EXPECT_EQ(cuadros().find_by_boss_id("goma"), taller);
    EXPECT_EQ(cuadros().find_boss_def_by_marker("K")->id, "carboncillo");
    EXPECT_EQ(cuadros().find_boss_def_by_marker("W")->id, "acuarela");
    EXPECT_EQ(cuadros().find_enemy_spec("g").anchor, "ceiling");
    EXPECT_EQ(pigments().get_def("lavado")->weapon_script, "game/weapons/lavado_wave");
    EXPECT_EQ(pigments().get_def("trazo_carbon")->weapon_script, "game/weapons/trazo_carbon");
}

TEST_F(PackagedRecords, EveryStainLevelIsReachableInEachPainting) {
    // Visit orders that name paintings still to come are valid: the rules only count ids.
    const std::vector<std::vector<std::string>> visits = {
        {},
        {"fauvo"},
        {"acuarela", "carboncillo"},
        {"acuarela", "carboncillo", "fauvo"},
        {"musa_rota", "coloso_fresco", "fauvo", "grisalla"},
        {"musa_rota", "coloso_fresco", "fauvo", "grisalla", "puntillista"},
        {"musa_rota", "coloso_fresco", "fauvo", "grisalla", "puntillista", "dorada", "acuarela", "carboncillo"},
    };
    for (const char* id : BASE_PAINTINGS) {
        std::set<int> levels;
        for (const auto& v : visits) {
            ManchaInfo info = cuadros().resolve_mancha(id, v);
            EXPECT_GE(info.level, 0);
            EXPECT_LE(info.level, 3);
            levels.insert(info.level);
        }
        EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3})) << id;
        // One other base painting restored is already felt in the painting's own light.
        EXPECT_EQ(cuadros().resolve_mancha(id, {id == std::string("acuarela") ? "carboncillo" : "acuarela"}).level, 1);
    }
}

TEST_F(PackagedRecords, NoTwoPaintingsShareAnEnemyMarkerNorTakeARoomCharacterForOne) {
    // The enemy lookup searches every painting's table for a character a room does not handle
    // itself, so an enemy marker belongs to one painting, and never to a room piece's character:
    // the legend's (bar the common enemies' letters it lists) or any painting's extra markers.
    const std::u32string_view common_letters = U"mgpacsquv";
    std::set<std::string> extras;
    for (const auto& def : cuadros().all_defs(true))
        for (const std::string& m : def->extra_markers) extras.insert(m);
    std::map<std::string, std::string> owner;
    for (const auto& def : cuadros().all_defs(true)) {
        for (const auto& [marker, entry] : def->enemy_set) {
            SCOPED_TRACE(def->id + " «" + marker + "»");
            const auto [it, fresh] = owner.emplace(marker, def->id);
            EXPECT_TRUE(fresh) << "also the enemy marker of " << it->second;
            EXPECT_EQ(extras.count(marker), 0u);
            const std::u32string c = room_text::decode(marker);
            ASSERT_EQ(c.size(), 1u);
            if (common_letters.find(c[0]) == std::u32string_view::npos) EXPECT_FALSE(LevelBuilder::in_legend(c[0]));
        }
    }
    // The cathedral's own three, as its record maps them.
    for (const char* m : {"d", "y", "V"}) EXPECT_EQ(owner[m], "musa_rota") << m;
}

TEST_F(PackagedRecords, EveryDamagingPigmentIsSomeBossesWeaknessAndTheRecordsAgree) {
    // The content plan: a pigment won in a painting is the weakness of one boss; the dot rain, which
    // also gets past La Dorada's frontal shield from above, of two; the grey cloud, which deals no
    // damage, of none.
    std::map<std::string, int> weak_bosses;
    for (const auto& def : cuadros().all_defs(true))
        if (!def->weakness_pigment.empty()) ++weak_bosses[def->weakness_pigment];
    for (const std::string& id : pigments().ids()) {
        if (id == "base") continue;
        SCOPED_TRACE(id);
        const int expected = id == "lluvia_puntos" ? 2 : id == "sombra_gris" ? 0 : 1;
        EXPECT_EQ(weak_bosses[id], expected);
        weak_bosses.erase(id);
    }
    EXPECT_TRUE(weak_bosses.empty()) << "a weakness that is no pigment: " << weak_bosses.begin()->first;

    // Each painting's boss record is weak to what its painting names, and to nothing else.
    ClassRegistry classes;
    register_all_game_classes(classes);
    BossRecords records(KELVO_SOURCE_ROOT);
    LogCapture logs;
    records.read_registered(classes);
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();
    EXPECT_GE(records.size(), 10u);
    for (const auto& def : cuadros().all_defs(true)) {
        if (def->weakness_pigment.empty()) continue;
        SCOPED_TRACE(def->id);
        int found = 0;
        for (const std::string& id : classes.ids()) {
            if (!classes.hook<BossRecords::Loader>(id, BossRecords::HOOK)) continue;
            const auto record = records.find<BossData>(id);
            if (record->boss_id != def->effective_boss_id()) continue;
            ++found;
            ASSERT_EQ(record->weakness.size(), 1u) << id;
            EXPECT_GT(record->weakness.at(def->weakness_pigment), 1.0f) << id;
            EXPECT_GT(record->weakness_stun, 0.0f) << id;
        }
        EXPECT_EQ(found, 1);
    }
}
