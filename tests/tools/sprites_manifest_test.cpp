// The committed art must agree with its manifest and with the painter that made it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tools/sprites/canvas.h"
#include "tools/sprites/generate.h"

namespace fs = std::filesystem;
using kelvo::paint::png_size;
using kelvo::paint::read_list;

namespace {

// A plain string, so paths joined with + need their own slash; code that wants the / operator
// wraps it in fs::path first.
const std::string ROOT = KELVO_SOURCE_ROOT;
const std::string KEYS = ROOT + "/tools/sprites/sprite_keys.txt";
const std::string IMAGES = ROOT + "/tools/sprites/images.txt";

// Parsing runs with exceptions off: an absent or malformed file gives a discarded value, for which
// is_object() is false. Callers must assert is_object() before indexing.
nlohmann::json load_manifest() {
    std::ifstream in(ROOT + "/assets/sprites/sprites.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// Binary mode keeps line-end translation out of the comparison. A file that cannot be opened reads
// as an empty string, so existence is checked before calling this.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(SpritesManifest, EveryEntryPointsAtAnImageOfItsSize) {
    nlohmann::json doc = load_manifest();
    ASSERT_TRUE(doc.is_object() && doc.contains("sprites") && doc["sprites"].is_object());
    ASSERT_FALSE(doc["sprites"].empty());
    const std::set<std::string> kinds = {"feet", "top", "center"};
    for (const auto& [key, e] : doc["sprites"].items()) {
        SCOPED_TRACE(key);
        // The fields are converted without further checks below, so a missing one ends the whole
        // test here, leaving later entries unvisited.
        ASSERT_TRUE(e.contains("path") && e.contains("pivot") && e.contains("scale") && e.contains("size") &&
                    e.contains("pivot_kind"));
        std::string path = e["path"];
        int w = 0, h = 0;
        ASSERT_TRUE(png_size(ROOT + "/" + path, w, h)) << "missing or not a PNG: " << path;
        EXPECT_EQ(e["size"][0].get<int>(), w);
        EXPECT_EQ(e["size"][1].get<int>(), h);
        // The pivot is a point of the image, and the kind names where it sits.
        int px = e["pivot"][0], py = e["pivot"][1];
        // Both far edges count as inside: in a 64 px wide image px may be 64. The kinds "feet" and
        // "top" narrow py further below.
        EXPECT_TRUE(px >= 0 && px <= w && py >= 0 && py <= h);
        std::string kind = e["pivot_kind"];
        EXPECT_TRUE(kinds.count(kind));
        // Feet stand on, and a hanging sprite hangs from, a line just inside the transparent margin.
        if (kind == "feet") {
            // For an image 96 px high, rows 84 to 95 pass; 96, the bottom edge itself, does not.
            EXPECT_TRUE(py >= h - 12 && py < h) << py;
        }
        if (kind == "top") {
            // Rows 1 to 12 pass; 0, the top edge itself, does not.
            EXPECT_TRUE(py > 0 && py <= 12) << py;
        }
        double s = e["scale"];
        EXPECT_TRUE(s > 0.2 && s <= 1.0);
    }
}

TEST(SpritesManifest, HoldsEveryKeyTheGameNames) {
    nlohmann::json doc = load_manifest();
    ASSERT_TRUE(doc.is_object() && doc.contains("sprites"));
    std::vector<std::string> keys = read_list(KEYS);
    // Without a minimum, an empty or truncated key list would let the loop below pass having
    // checked little or nothing.
    ASSERT_GT(keys.size(), 100u);
    for (const std::string& k : keys) EXPECT_TRUE(doc["sprites"].contains(k)) << k;
    // The sprite library's fixed choices: the eraser boss and the dripper draw at a third of the image.
    EXPECT_NEAR(doc["sprites"]["goma/idle"]["scale"].get<double>(), 0.3333, 1e-4);
    // The 1e-4 margin admits both 0.3333 and a fuller 0.333333, which lies about 0.00003 away.
    EXPECT_NEAR(doc["sprites"]["enemigos/gotero"]["scale"].get<double>(), 0.3333, 1e-4);
    EXPECT_EQ(doc["sprites"]["enemigos/gotero"]["pivot_kind"], "top");
}

TEST(SpritesManifest, EveryListedPictureExistsAtItsSize) {
    std::vector<std::string> lines = read_list(IMAGES);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string path;
        int w = 0, h = 0, aw = 0, ah = 0;
        // A line is path, width and height split by whitespace, so a path cannot hold spaces. A
        // line lacking any of the three stops the test.
        ASSERT_TRUE(in >> path >> w >> h) << line;
        ASSERT_TRUE(png_size(ROOT + "/" + path, aw, ah)) << path;
        EXPECT_EQ(aw, w) << path;
        EXPECT_EQ(ah, h) << path;
    }
    // Pictures the game loads by fixed path, whatever the painting records say.
    for (const char* p :
         {"assets/texturas/taller.png", "assets/fondos/taller.png", "assets/retratos/borron.png",
          "assets/cine/apertura_lienzo.png", "assets/cine/apertura_heroe.png", "assets/cine/borron.png", "assets/cine/final.png"})
        EXPECT_TRUE(fs::exists(ROOT + "/" + p)) << p;
}

TEST(SpritesManifest, PngHeaderReaderRejectsOtherFiles) {
    fs::path p = fs::path(KELVO_BINARY_ROOT) / "not_a_png.png";
    // The temporary stream closes at the semicolon, so the bytes are on disk before png_size opens
    // the file. The name ends in .png so that only the content can give it away.
    std::ofstream(p) << "GIF89a and more bytes than a header needs";
    int w = 0, h = 0;
    EXPECT_FALSE(png_size(p.string(), w, h));
    EXPECT_FALSE(png_size((fs::path(KELVO_BINARY_ROOT) / "no_such_file.png").string(), w, h));
}

// The repainting the build made in its folder (tools/sprites/CMakeLists.txt) gives the committed files
// byte for byte, and the contact sheet of all sprites came out of the same run.
TEST(SpritesRegeneration, RepaintsTheCommittedFilesExactly) {
    // This folder mirrors the source root, so one relative path such as
    // assets/sprites/sprites.json is valid under both.
    const fs::path out = fs::path(KELVO_BINARY_ROOT) / "regenerated" / "sprites";
    // The sheet sits beside the mirrored folder, not in it, otherwise the walk below would demand
    // a committed copy.
    const fs::path sheet = fs::path(KELVO_BINARY_ROOT) / "regenerated" / "sprites_contact_sheet.png";
    // Must precede the walk: recursive_directory_iterator throws when its folder does not exist.
    ASSERT_TRUE(fs::exists(fs::path(KELVO_BINARY_ROOT) / "regenerated" / "sprites.stamp"))
        << "the build did not repaint the art (target regenerated_sprites)";
    const nlohmann::json manifest = load_manifest();
    ASSERT_TRUE(manifest.is_object() && manifest.contains("sprites"));
    size_t compared = 0;
    for (const auto& f : fs::recursive_directory_iterator(out)) {
        if (!f.is_regular_file()) continue;
        fs::path rel = fs::relative(f.path(), out);
        SCOPED_TRACE(rel.string());
        fs::path committed = fs::path(ROOT) / rel;
        ASSERT_TRUE(fs::exists(committed)) << "generated but not committed";
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both files' raw bytes on a
        // mismatch.
        EXPECT_TRUE(bytes_of(f.path()) == bytes_of(committed)) << "differs from the committed file";
        ++compared;
    }
    // Guards against a nearly empty output passing unnoticed: with 200 manifest entries, at least
    // 201 files must have been compared.
    EXPECT_GT(compared, manifest["sprites"].size());
    // And nothing is committed in the painter's folders that it no longer paints.
    for (const char* dir : {"assets/sprites", "assets/texturas", "assets/fondos", "assets/retratos", "assets/cine"})
        for (const auto& f : fs::recursive_directory_iterator(fs::path(ROOT) / dir)) {
            if (!f.is_regular_file()) continue;
            // Taken from ROOT rather than from dir, to keep the assets/ prefix that the repainted
            // tree also has.
            fs::path rel = fs::relative(f.path(), ROOT);
            EXPECT_TRUE(fs::exists(out / rel)) << "committed but no longer painted: " << rel.string();
        }
    int w = 0, h = 0;
    ASSERT_TRUE(png_size(sheet.string(), w, h));
    EXPECT_GT(w, 600);
    EXPECT_GT(h, 600);
}

TEST(SpritesRegeneration, RefusesKeysItCannotPaint) {
    fs::path dir = fs::path(KELVO_BINARY_ROOT) / "sprites_bad_keys";
    fs::create_directories(dir);
    struct Case {
        const char* key;
        const char* message;
    } cases[] = {{"heroe/moonwalk", "no description"}, {"nofolder", "malformed"}, {"/idle", "malformed"}};
    for (const Case& c : cases) {
        // Each case overwrites the list. The good key comes first, so a refusal must hold even
        // when only a later line is bad.
        std::ofstream((dir / "keys.txt").string()) << "heroe/run1\n" << c.key << "\n";
        kelvo::paint::GenerateOptions opt;
        opt.out_root = (dir / "out").string();
        opt.keys_file = (dir / "keys.txt").string();
        // Fresh for each case, so an error left by the previous one cannot satisfy the message
        // check.
        std::vector<kelvo::paint::SpriteEntry> sprites;
        std::string error;
        EXPECT_FALSE(kelvo::paint::generate(opt, sprites, error)) << c.key;
        // The text tells the two refusals apart: a key without a folder and a name is malformed,
        // while a well-formed unknown one has no description.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
