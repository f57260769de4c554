// The ghost ship's packaged records: they load without a complaint, agree with the catalogues, and
// its enemy markers are free for the enemy tables.

#include <gtest/gtest.h>

#include "game/cuadros/grisalla/boss/capitan_data.h"
#include "game/levels/level_builder.h"
#include "game/levels/room_population.h"
#include "game/levels/room_text.h"
#include "game/records/barniz_catalog.h"
#include "game/records/capa_catalog.h"
#include "game/records/cuadro_registry.h"
#include "game/records/enemy_data.h"
#include "game/records/mancha_rules.h"
#include "game/records/pigments.h"
#include "tests/game/data_root_fixture.h"

namespace kelvo::test {
namespace {

std::string packaged(const std::string& relative) { return std::string(KELVO_SOURCE_ROOT) + "/" + relative; }

TEST(GrisallaRecords, LoadWithoutAWarningAndAgreeWithTheCatalogues) {
    // The capture has to exist before the first record is read, because the check for warnings
    // further down sees only what was logged while it was in place.
    LogCapture logs;
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    // The registry is handed the address of the rules, so they are declared first and, as locals,
    // destroyed after it.
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    const Pigments pigments(KELVO_SOURCE_ROOT);
    auto def = cuadros.get_def("grisalla");
    ASSERT_NE(def, nullptr);
    auto boss = load_boss_record<CapitanData>(packaged(CapitanData::PACKAGED));
    for (const char* enemy : {"ancla_rodante", "marinero", "pez_farol"})
        EXPECT_NE(EnemyData::load(packaged(std::string("game/cuadros/grisalla/enemies/") + enemy + ".json")), nullptr) << enemy;
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();

    EXPECT_EQ(boss->source.empty(), false);
    EXPECT_EQ(boss->boss_id, "grisalla");
    EXPECT_EQ(boss->reward_pigment, def->pigment_id);
    EXPECT_EQ(boss->size, (Vec2{52.0f, 92.0f}));
    ASSERT_EQ(boss->phases.size(), 2u);
    EXPECT_EQ(boss->phases[0].patterns, (std::vector<std::string>{"tajo", "niebla", "ancla"}));
    EXPECT_EQ(boss->phases[1].hp_fraction, 0.5f);
    EXPECT_EQ(boss->phases[1].patterns.back(), "relampago");
    EXPECT_GT(boss->weakness_stun, 0.0f);
    // If the boss has no entry for the painting's weakness pigment, at() throws and the test
    // fails. The factor must also exceed 1, or the weakness would add no damage.
    EXPECT_GT(boss->weakness.at(def->weakness_pigment), 1.0f);
    EXPECT_EQ(boss->max_health, 40);

    auto pigment = pigments.get_def("sombra_gris");
    ASSERT_NE(pigment, nullptr);
    EXPECT_EQ(pigment->weapon_script, "game/cuadros/grisalla/weapon/sombra_gris_cloud");
    // The weakness may name a pigment from the catalogue or the one identifier let through by name
    // here; another unknown identifier fails.
    EXPECT_TRUE(pigments.has(def->weakness_pigment) || def->weakness_pigment == "lluvia_puntos");
    EXPECT_TRUE(BarnizCatalog::has(def->boceto_barniz_id));
    for (const auto& [room, spec] : def->boceto_slots) EXPECT_TRUE(BarnizCatalog::has(spec.id)) << room;
    ASSERT_NE(CapaCatalog::get_info(def->easel_piece_id), nullptr);
    EXPECT_EQ(CapaCatalog::get_info(def->easel_piece_id)->cuadro, def->id);
    EXPECT_EQ(def->boss_script_path, "game/cuadros/grisalla/boss/capitan");
    EXPECT_GE(def->rooms.size(), 8u);
}

TEST(GrisallaRecords, EnemyMarkersAreFreeAndEveryRoomValidates) {
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    auto def = cuadros.get_def("grisalla");
    ASSERT_NE(def, nullptr);
    for (const auto& [marker, entry] : def->enemy_set) {
        SCOPED_TRACE(marker);
        // A marker is stored as text and may take several bytes, so it is decoded first; the size
        // check then counts characters, and m[0] is the whole marker.
        const std::u32string m = room_text::decode(marker);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_FALSE(LevelBuilder::in_legend(m[0]));
        EXPECT_FALSE(RoomPopulation::places_itself(m[0]));
        for (const std::string& extra : def->extra_markers) EXPECT_NE(extra, marker);
        for (const auto& other : cuadros.all_defs(true)) {
            if (other->id == def->id) continue;
            for (const std::string& extra : other->extra_markers) EXPECT_NE(extra, marker) << other->id;
            // A marker has to mean an enemy in this painting alone. The others may neither list it
            // as an extra marker nor have an enemy for it, and the painting itself is skipped
            // because its own entry would match.
            EXPECT_EQ(other->enemy_spec(marker), nullptr) << other->id;
        }
    }
    std::vector<char32_t> extras;
    for (const std::string& e : def->extra_markers) extras.push_back(room_text::decode(e).front());
    for (const std::string& room : def->rooms) {
        const RoomRows rows = LevelBuilder::read_rows(packaged(room));
        ASSERT_FALSE(rows.empty()) << room;
        // An empty string means that the room is valid. Comparing with it, instead of testing a
        // flag, puts the validator's complaint into the failure message.
        EXPECT_EQ(LevelBuilder::validate(rows, room, extras, &cuadros), "") << room;
    }
}

TEST(GrisallaRecords, EveryStainLevelIsReachable) {
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    std::set<int> levels;
    const std::vector<std::vector<std::string>> visits = {
        {}, {"acuarela"}, {"acuarela", "carboncillo", "fauvo"}, {"acuarela", "carboncillo", "fauvo", "musa_rota", "dorada"}};
    // The four lists hold 0, 1, 3 and 5 restored paintings. A set of four levels from four visits
    // means that each list gave a different one; which list gave which level is not checked.
    for (const auto& v : visits) levels.insert(cuadros.resolve_mancha("grisalla", v).level);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace kelvo::test
