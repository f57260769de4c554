// The altarpiece's packaged records and rooms: they load without a complaint and agree with the
// catalogues, and the rooms hold what the painting promises (doors filling their passages, every
// switch in a shot's reach, the arena last on a plain floor).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/levels/level_builder.h"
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

// Builds the path from the source root, so the records are found whatever directory the test is
// run from.
std::string packaged(const std::string& relative) { return std::string(KELVO_SOURCE_ROOT) + "/" + relative; }

TEST(DoradaRecords, LoadWithoutAWarningAndAgreeWithTheCatalogues) {
    // Capturing starts before the first record is read, because a loader's complaint would
    // otherwise be lost. The count further down comes after the painting, the pigments and the
    // three enemies have been loaded, and includes errors as well as warnings.
    LogCapture logs;
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    const Pigments pigments(KELVO_SOURCE_ROOT);
    auto def = cuadros.get_def("dorada");
    ASSERT_NE(def, nullptr);
    for (const char* enemy : {"angelote", "columna_salomonica", "relicario"})
        EXPECT_NE(EnemyData::load(packaged(std::string("game/cuadros/dorada/enemies/") + enemy + ".json")), nullptr) << enemy;
    EXPECT_EQ(logs.count_at_least(LogLevel::Warning), 0u) << logs.all();

    EXPECT_EQ(def->selector_order, 100);
    EXPECT_EQ(def->room_builder_script, "game/cuadros/dorada/mechanics/dorada_rooms");
    EXPECT_EQ(def->extra_markers, (std::vector<std::string>{"A", "R", "T", "N"}));
    EXPECT_EQ(def->boss_script_path, "game/cuadros/dorada/boss/la_dorada");
    EXPECT_EQ(def->boceto_barniz_id, "pan_de_oro");
    EXPECT_TRUE(BarnizCatalog::has(def->boceto_barniz_id));
    ASSERT_EQ(def->boceto_slots.size(), 1u);
    EXPECT_EQ(def->boceto_slots[0].second.id, "aureola_calida");
    ASSERT_NE(CapaCatalog::get_info(def->easel_piece_id), nullptr);
    EXPECT_EQ(def->easel_piece_id, "impasto_cabeza");
    EXPECT_EQ(def->stage_music, "dorada_stage");
    EXPECT_FALSE(def->grade.is_null());
    const Value& effects = def->background_look["ambient_effects"];
    std::vector<std::string> named;
    for (const Value& e : effects.as_list()) named.push_back(e.as_text());
    // The lists are compared as vectors, so the order of the effects counts as well as their
    // names.
    EXPECT_EQ(named, (std::vector<std::string>{"game/cuadros/dorada/ambient/candle_flicker_effect",
                                               "game/cuadros/dorada/ambient/gold_glints_effect",
                                               "game/cuadros/dorada/ambient/incense_smoke_effect", "light_shafts"}));

    auto pigment = pigments.get_def("hoja_oro");
    ASSERT_NE(pigment, nullptr);
    EXPECT_EQ(pigment->display_name, "Hoja de oro");
    EXPECT_EQ(pigment->icon_shape, "boomerang");
    EXPECT_GT(pigment->paint_cost, 0);
    EXPECT_EQ(pigment->weapon_script, "game/cuadros/dorada/weapon/hoja_oro_weapon");
}

// Each room is first put through the builder's own validation, then its cells are walked one by
// one for rules between neighbouring markers. The markers met are gathered over all rooms, because
// no single room has to hold them all.
TEST(DoradaRecords, TheRoomsValidateAndHoldWhatThePaintingPromises) {
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    auto def = cuadros.get_def("dorada");
    ASSERT_NE(def, nullptr);
    ASSERT_GE(def->rooms.size(), 8u);
    std::vector<char32_t> extras;
    for (const std::string& e : def->extra_markers) extras.push_back(room_text::decode(e).front());
    std::set<char32_t> seen;
    for (size_t n = 0; n < def->rooms.size(); ++n) {
        const std::string& room = def->rooms[n];
        SCOPED_TRACE(room);
        const RoomRows rows = LevelBuilder::read_rows(packaged(room));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(LevelBuilder::validate(rows, room, extras, &cuadros), "");
        std::vector<std::u32string> g;
        // Decoded to whole code points, so that an index into a row is a column of the room. In
        // the raw bytes a character outside ASCII would shift everything after it.
        for (const std::string& r : rows) g.push_back(room_text::decode(r));
        // Anything outside the room reads as solid, also past the end of a short row. A door that
        // reaches the room's edge therefore counts as closed off there, and the checks need no
        // bounds of their own.
        auto at = [&](int c, int r) -> char32_t {
            if (r < 0 || r >= static_cast<int>(g.size()) || c < 0 || c >= static_cast<int>(g[r].size())) return U'#';
            return g[r][c];
        };
        const bool last = n + 1 == def->rooms.size();
        for (int r = 0; r < static_cast<int>(g.size()); ++r) {
            for (int c = 0; c < static_cast<int>(g[r].size()); ++c) {
                const char32_t ch = g[r][c];
                seen.insert(ch);
                if (ch == U'A') {
                    EXPECT_FALSE(last) << "no doors in the arena";
                    // A run fills its passage: solid above its top cell and below its bottom one.
                    if (at(c, r - 1) != U'A') EXPECT_EQ(at(c, r - 1), U'#') << c << "," << r;
                    // Inner cells of a run have another A above and below and are skipped. For
                    // doors on rows 15 to 18 the two ends decide: rows 14 and 19 must be solid, or
                    // there would be a gap past the door.
                    if (at(c, r + 1) != U'A') EXPECT_EQ(at(c, r + 1), U'#') << c << "," << r;
                }
                if (ch == U'T') {
                    // In reach of a standing hero's shot, or up the diagonal of a mirror on its left.
                    const bool direct = r >= 17 && r <= 19;
                    // Rows 17 to 19 can be hit straight on. Higher up, a mirror must stand four
                    // columns left and four rows down: a switch at column 20, row 13 needs an R at
                    // column 16, row 17.
                    EXPECT_TRUE(direct || at(c - 4, r + 4) == U'R') << c << "," << r;
                }
                if (ch == U'N') {
                    // About five rows above the floor the hero starts on (a pit may lie under it),
                    // so the dish can be jumped onto.
                    int ground = -1;
                    // The hero's marker stands one row above the floor, hence k + 1. With S on row
                    // 19 and the dish on row 15 the height is 20 - 15 = 5. A room without an S
                    // leaves -1, which fails the lower bound.
                    for (int k = 0; k < static_cast<int>(g.size()); ++k)
                        if (g[k].find(U'S') != std::u32string::npos) ground = k + 1 - r;
                    EXPECT_GE(ground, 4) << c << "," << r;
                    EXPECT_LE(ground, 6) << c << "," << r;
                }
            }
        }
        if (last) {
            EXPECT_GE(g.front().size(), 40u);
            int floor_row = -1;
            for (int r = 0; r < static_cast<int>(g.size()); ++r)
                if (g[r].find(U'J') != std::u32string::npos) floor_row = r + 1;
            // The floor is the row right under the J. The B must share the J's row, so both stand
            // on the same ground, and every cell of the floor row must be solid from end to end:
            // one pit or spike fails it.
            ASSERT_GT(floor_row, 0);
            EXPECT_NE(g[floor_row - 1].find(U'B'), std::u32string::npos);
            for (char32_t cell : g[floor_row]) EXPECT_EQ(cell, U'#') << "a plain floor";
        }
    }
    // Checked after the loop over the rooms, on everything they hold together; a marker dropped
    // from the last room that used it shows up here.
    for (char32_t want : std::u32string(U"ARTNQ|UC^hYOM123456SEBJ")) EXPECT_TRUE(seen.count(want)) << static_cast<char>(want);
}

TEST(DoradaRecords, EveryStainLevelIsReachable) {
    const ManchaRules rules = ManchaRules::packaged(KELVO_SOURCE_ROOT);
    const CuadroRegistry cuadros(KELVO_SOURCE_ROOT, &rules);
    std::set<int> levels;
    // Five sets of visited paintings, growing from none to five. They must give exactly the levels
    // 0 to 3, so two of the sets share a level; which set gives which level is not fixed here.
    const std::vector<std::vector<std::string>> visits = {
        {}, {"acuarela"}, {"acuarela", "carboncillo", "fauvo"}, {"acuarela", "carboncillo", "fauvo", "musa_rota", "grisalla"}};
    for (const auto& v : visits) levels.insert(cuadros.resolve_mancha("dorada", v).level);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace kelvo::test
