// The room text format: reading rows, checking characters, and building tiles and markers.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/shader.h"
#include "game/core/level_materials.h"
#include "game/levels/level_builder.h"
#include "room_probes.h"

namespace kelvo {
namespace {

// One input text and the rows split_rows must return for it; name is printed when the case fails.
struct SplitCase {
    const char* name;
    std::string text;
    RoomRows rows;
};

// Blank means empty or holding just spaces and tabs. Such rows are dropped from the end alone,
// because a blank row higher up still takes a row number, and losing it would shift everything
// below it by one cell.
TEST(RoomRowsTest, SplitsLinesAndDropsOnlyTrailingBlankRows) {
    const SplitCase cases[] = {
        {"lf", "#.S\n.E#\n", {"#.S", ".E#"}},
        {"crlf", "#.S\r\n.E#\r\n", {"#.S", ".E#"}},
        {"no final line end", "#.S\n.E#", {"#.S", ".E#"}},
        {"trailing empty and space rows", "#.S\n.E#\n\n   \n\t\n", {"#.S", ".E#"}},
        {"trailing crlf blank rows", "#.S\r\n\r\n  \r\n", {"#.S"}},
        {"empty first row stays", "\n#.S\n", {"", "#.S"}},
        {"blank middle row stays", "#\n   \n#\n", {"#", "   ", "#"}},
        {"only one cr removed", "#\r\r\n", {"#\r"}},
        {"empty text", "", {}},
        {"only blank rows", "\n  \n\n", {}},
    };
    // Each line loses at most one carriage return before its line feed, so "#\r\r\n" still yields
    // "#\r".
    for (const SplitCase& c : cases) EXPECT_EQ(LevelBuilder::split_rows(c.text), c.rows) << c.name;
}

// Writes the same room twice, once per line ending, each with its own blank tail, and expects
// equal rows from both.
TEST(RoomRowsTest, CrlfFileReadsLikeLfFileAndMissingFileGivesNoRows) {
    namespace fs = std::filesystem;
    // The checks below are all EXPECT, which lets the test run on after a failure and reach the
    // remove_all at the end.
    const fs::path dir = fs::temp_directory_path() / "kelvo_room_rows_test";
    fs::create_directories(dir);
    const std::string body = "....E\n.S..#\n#####\n";
    std::string crlf;
    for (char ch : body) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Binary mode keeps the platform from translating line ends, which would spoil the comparison.
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before it is read.
    std::ofstream((dir / "lf.txt").string(), std::ios::binary) << body << "\n\n";
    std::ofstream((dir / "crlf.txt").string(), std::ios::binary) << crlf << "  \r\n";

    const RoomRows lf = LevelBuilder::read_rows((dir / "lf.txt").string());
    EXPECT_EQ(lf, (RoomRows{"....E", ".S..#", "#####"}));
    EXPECT_EQ(LevelBuilder::read_rows((dir / "crlf.txt").string()), lf);
    // A missing file gives the same result as an empty one: no rows and no exception.
    EXPECT_TRUE(LevelBuilder::read_rows((dir / "no_such_room.txt").string()).empty());
    fs::remove_all(dir);
}

// A room to check. The extra characters are accepted on top of the legend, source is the name the
// message opens with, and an empty message means the room is valid.
struct ValidateCase {
    const char* name;
    RoomRows rows;
    std::string source;
    std::vector<char32_t> extra;
    std::string message;
};

// Rows and columns in the message count from 1, so the tab at index 6 of the third row is reported
// as column 7. Columns count decoded characters: «» takes four bytes, yet its second character is
// column 2. A malformed sequence is shown as the replacement character.
TEST(RoomValidateTest, ReportsFirstStrayCharacterWithRowAndColumnInCharacters) {
    const ValidateCase cases[] = {
        {"whole legend and empty cells", {"#^SECBmgpfxhHGacsquvMl~YOKWJ123456", ". . ."}, "a.txt", {}, ""},
        {"no rows", {}, "a.txt", {}, ""},
        {"tab at index 6 of row 3",
         {"######", "#....#", "#.....\t#"},
         "sala_03.txt",
         {},
         "sala_03.txt: fila 3, columna 7: carácter desconocido «\t»"},
        {"empty source", {"..w"}, "", {}, "(sala): fila 1, columna 3: carácter desconocido «w»"},
        {"columns count characters, not bytes", {"ññ#Z"}, "r", {}, "r: fila 1, columna 1: carácter desconocido «ñ»"},
        {"accent before the stray is one column",
         {"..", "#", "«»"},
         "r",
         {U'«'},
         "r: fila 3, columna 2: carácter desconocido «»»"},
        {"first in reading order wins", {"...", ".w.", "y.."}, "r", {}, "r: fila 2, columna 2: carácter desconocido «w»"},
        {"extra markers accepted", {"#ww#"}, "r", {U'w'}, ""},
        {"markers a painting declares accepted", {"#n#"}, "r", {}, ""},
        {"malformed byte is reported", {"#\xff#"}, "r", {}, "r: fila 1, columna 2: carácter desconocido «\xEF\xBF\xBD»"},
        // Overlong and out-of-range forms never pass for the character they spell.
        {"overlong solid", {"..\xC0\xA3"}, "r", {}, "r: fila 1, columna 3: carácter desconocido «\xEF\xBF\xBD»"},
        {"overlong entry in three bytes",
         {"\xE0\x81\x93#"},
         "r",
         {},
         "r: fila 1, columna 1: carácter desconocido «\xEF\xBF\xBD»"},
        {"overlong in four bytes", {"#\xF0\x80\x81\x93"}, "r", {}, "r: fila 1, columna 2: carácter desconocido «\xEF\xBF\xBD»"},
        {"surrogate", {"#\xED\xA0\x80"}, "r", {}, "r: fila 1, columna 2: carácter desconocido «\xEF\xBF\xBD»"},
        {"past U+10FFFF", {"#\xF4\x90\x80\x80"}, "r", {}, "r: fila 1, columna 2: carácter desconocido «\xEF\xBF\xBD»"},
    };
    // Supplies the registry of test paintings, whose declared markers validate accepts along with
    // the legend. The check after the loop repeats the «n» room without it and expects a refusal.
    const test::ProbeWorld world;
    for (const ValidateCase& c : cases)
        EXPECT_EQ(LevelBuilder::validate(c.rows, c.source, c.extra, &world.game->cuadros()), c.message) << c.name;
    EXPECT_EQ(LevelBuilder::validate({"#n#"}, "r"), "r: fila 1, columna 2: carácter desconocido «n»")
        << "without the painting registry only the legend and the extra markers count";
}

// Column comes first, then row, in the order tile_at takes them.
struct TileCase {
    int col, row;
    AtlasTile tile;
    const char* why;
};

// A "#" is a body tile only when the character directly above it is also "#". Anything else above,
// be it a marker, an empty cell, the end of a shorter row or the top of the room, makes it a top
// tile.
TEST(RoomBuildTest, TopTilesFollowTheTextAbove) {
    const RoomRows rows = {
        "###..",    // row 0: every "#" is a top tile
        "####S##",  // under "#": body; under ".", past the shorter row: top
        "#.#E###",
    };
    BuiltGrid g = LevelBuilder::build(rows);
    const TileCase cases[] = {
        {0, 0, AtlasTile::Top, "row 0"},
        {2, 0, AtlasTile::Top, "row 0"},
        {3, 0, AtlasTile::None, "empty"},
        {0, 1, AtlasTile::Body, "under #"},
        {3, 1, AtlasTile::Top, "under ."},
        {5, 1, AtlasTile::Top, "past the end of the shorter row above"},
        {6, 1, AtlasTile::Top, "past the end of the shorter row above"},
        {4, 1, AtlasTile::None, "marker cell stays empty"},
        {2, 2, AtlasTile::Body, "under #"},
        {4, 2, AtlasTile::Top, "under the marker S"},
        {3, 2, AtlasTile::None, "marker cell stays empty"},
        {1, 2, AtlasTile::None, "empty"},
        {7, 2, AtlasTile::None, "outside the grid"},
    };
    for (const TileCase& c : cases) EXPECT_EQ(g.layer->tile_at(c.col, c.row), c.tile) << c.col << "," << c.row << ": " << c.why;
    // The rows hold 3, 6 and 5 solid cells. The total catches a tile put in a cell the cases don't
    // list.
    EXPECT_EQ(g.layer->tile_count(), 14);
    EXPECT_EQ(g.layer->name(), "Tiles");
}

// Width counts characters, so "ñññ" is three cells wide although it takes six bytes. No rows give
// a size of zero both ways.
TEST(RoomBuildTest, SizeIsLongestRowByRowCount) {
    EXPECT_EQ(LevelBuilder::build({"#####", "#########", "###"}).size, (CellSize{9, 3}));
    EXPECT_EQ(LevelBuilder::build({"ñññ"}).size, (CellSize{3, 1}));
    BuiltGrid empty = LevelBuilder::build({});
    EXPECT_EQ(empty.size, (CellSize{0, 0}));
    EXPECT_TRUE(empty.markers.empty());
}

// A marker in column c and row r lands at (16c + 8, 16r + 8), the middle of its 16 px cell. The
// last "m" is in column 0 of row 3, hence (8, 56).
TEST(RoomBuildTest, MarkersAreCellCentresInReadingOrder) {
    BuiltGrid g = LevelBuilder::build({
        "",  // an empty first row moves everything below down one row
        "S.m..m",
        "#B1.E#",
        "m#",
    });
    EXPECT_EQ(g.markers.at(U'S'), (std::vector<Vec2>{{8, 24}}));
    EXPECT_EQ(g.markers.at(U'm'), (std::vector<Vec2>{{40, 24}, {88, 24}, {8, 56}}));
    EXPECT_EQ(g.markers.at(U'B'), (std::vector<Vec2>{{24, 40}}));
    EXPECT_EQ(g.markers.at(U'1'), (std::vector<Vec2>{{40, 40}}));
    EXPECT_EQ(g.markers.at(U'E'), (std::vector<Vec2>{{72, 40}}));
    EXPECT_EQ(g.markers.count(U'#'), 0u);
    EXPECT_EQ(g.markers.count(U'.'), 0u);
    EXPECT_FALSE(g.layer->has_tile(1, 2));  // "B" leaves its cell empty
    EXPECT_TRUE(g.layer->has_tile(0, 2));
}

// Building does not validate: a character that validate would report is kept as a marker under its
// own code point.
TEST(RoomBuildTest, StrayCharactersBecomeMarkersWithoutValidation) {
    BuiltGrid g = LevelBuilder::build({"#w#"});
    EXPECT_EQ(g.markers.at(U'w'), (std::vector<Vec2>{{24, 8}}));
    BuiltGrid overlong = LevelBuilder::build({"\xC0\xA3"});  // "#" spelt in two bytes is no solid cell
    EXPECT_EQ(overlong.layer->tile_count(), 0);
    // Counting a key shows that the marker exists, not how many positions it has.
    EXPECT_EQ(overlong.markers.count(room_text::REPLACEMENT), 1u);
}

// build_into has to clear both the layer and the marker map. Were the old tiles kept, the count
// would be 4, since the new "#" falls on one of them, and "S" would still be listed.
TEST(RoomBuildTest, RebuildingIntoTheSameLayerForgetsOldCells) {
    BuiltGrid g = LevelBuilder::build({"####", "S..E"});
    LevelBuilder::build_into({"#", "C"}, *g.layer, g.markers);
    EXPECT_EQ(g.layer->tile_count(), 1);
    EXPECT_EQ(g.markers.count(U'S'), 0u);
    EXPECT_EQ(g.markers.at(U'C'), (std::vector<Vec2>{{8, 24}}));
}

TEST(TileSetTest, AtlasCarriesLitAndShadeMasksInTheTopTile) {
    const TileSet& set = LevelBuilder::get_tileset();
    // Comparing addresses shows that one tile set is shared by its callers instead of being built
    // on each call.
    EXPECT_EQ(&set, &LevelBuilder::get_tileset());
    // Reads one pixel from the row-major atlas, four bytes each: (16, 0) starts at byte 64.
    // Widening to int makes a failure print numbers, not characters.
    auto px = [&](int x, int y) {
        const uint8_t* p = &set.atlas_rgba[(y * TileSet::ATLAS_W + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    using P = std::array<int, 4>;
    // The body tile fills x 0 to 15 and the top tile x 16 to 31. Red marks the lit lip and green
    // the shade band; alpha stays at 255 in both, even where the masks are black.
    EXPECT_EQ(px(3, 0), (P{0, 0, 0, 255}));  // body tile: black
    EXPECT_EQ(px(15, 15), (P{0, 0, 0, 255}));
    EXPECT_EQ(px(16, 0), (P{255, 0, 0, 255}));  // lit lip rows 0-2
    EXPECT_EQ(px(31, 2), (P{255, 0, 0, 255}));
    EXPECT_EQ(px(20, 3), (P{0, 255, 0, 255}));  // shade band rows 3-4
    EXPECT_EQ(px(20, 4), (P{0, 255, 0, 255}));
    EXPECT_EQ(px(20, 5), (P{0, 0, 0, 255}));
    EXPECT_EQ(set.collision_layer, 1u);
    EXPECT_EQ(set.collision_mask, 0u);
    // Points are relative to the cell's centre, so these two opposite corners span the full 16 px.
    EXPECT_EQ(set.collision_polygon[0], (Vec2{-8, -8}));
    EXPECT_EQ(set.collision_polygon[2], (Vec2{8, 8}));
}

// Returns the parameter's first component, or -1 if the material lacks it, so a missing parameter
// fails the comparison instead of dereferencing null.
float real_param(const ShaderMaterial& m, const char* name) {
    const ShaderParam* p = m.param(name);
    return p ? p->v[0] : -1.0f;
}

// Three painting names must give one and the same material object, not equal copies, so a
// parameter set through one is seen through the others.
TEST(PaintedMaterialTest, PaintingsWithoutTexturesShareTheWorkshopMaterial) {
    test::ProbeWorld world;
    LevelMaterials& mats = world.game->materials();
    auto taller = mats.get_material("taller");
    EXPECT_EQ(mats.get_material("acuarela"), taller);
    EXPECT_EQ(mats.get_material("carboncillo"), taller);
    EXPECT_EQ(taller->shader()->name(), "game/fx/shaders/painted_tiles.frag");
    EXPECT_EQ(mats.texture_for("acuarela"), "assets/texturas/taller.png");
    ASSERT_NE(taller->param("level_texture"), nullptr);
    EXPECT_TRUE(taller->param("level_texture")->texture);
    // A look parameter set by one painting holds for every room that shares the material.
    LevelBuilder::build({"#"}, &mats, "acuarela").layer->tile_material()->set_param("lit_strength", 0.5f);
    // The grid built above is already gone; the value is read through a new one under another
    // painting's name, so it must live in the shared material.
    EXPECT_FLOAT_EQ(real_param(*LevelBuilder::build({"#"}, &mats, "taller").layer->tile_material(), "lit_strength"), 0.5f);

    // Fill materials are shared per lift rounded to two decimals: 0.251 becomes 0.25 and finds
    // this one, while 0.3 gets its own. The later request leaves the stored lift at 0.25.
    auto fill = mats.get_fill_material("taller", 0.25f);
    EXPECT_EQ(mats.get_fill_material("acuarela", 0.251f), fill);  // same lift to two decimals
    EXPECT_NE(mats.get_fill_material("taller", 0.3f), fill);
    EXPECT_EQ(fill->shader()->name(), "game/fx/shaders/painted_fill.frag");
    EXPECT_FLOAT_EQ(real_param(*fill, "lift"), 0.25f);
}

}  // namespace
}  // namespace kelvo
