// What the three user files (save.cfg, settings.cfg, input.cfg) share: an unreadable file is kept
// aside rather than written over, a linked file stays a link, and stored flags read one way.

#include <filesystem>
#include <functional>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/io/files.h"
#include "engine/scene/scene_tree.h"
#include "game/core/game_state.h"
#include "game/core/input_config.h"
#include "game/core/settings.h"
#include "user_dir_fixture.h"

using namespace kelvo;
using kelvo::test::UserDirTest;

namespace {

using UserFilesTest = UserDirTest;

// A file torn in the middle of a line, with a stray control byte.
const std::string JUNK = "[progress\ndefeated=[\"acuarela\"\n\x01\x02";

// One way of making a user file get written. The file name alone does not identify a row:
// input.cfg appears twice, once for a rebind that writes it and once for a reset that removes it.
struct Service {
    const char* file;
    // Makes the service in `tree` over the user folder given (it loads the file there) and makes
    // it write, as play would.
    std::function<void(SceneTree&, const std::string& user)> start_and_write;
    // The write leaves a new file behind (resetting the bindings deletes it instead).
    bool writes_new_file = true;
};

// Each row starts its service through add_service, so loading the file already on disk comes
// before the write. That order is what gives the service a chance to notice an unreadable file and
// move it.
std::vector<Service> services() {
    return {
        {"save.cfg", [](SceneTree& t, const std::string& user) { t.add_service(std::make_unique<GameState>(user))->new_game(); }},
        {"settings.cfg",
         [](SceneTree& t, const std::string& user) { t.add_service(std::make_unique<Settings>(user))->set_volume_music(0.5); }},
        {"input.cfg",
         [](SceneTree& t, const std::string& user) {
             t.add_service(std::make_unique<Input>());
             auto* config = t.add_service(std::make_unique<InputConfig>(user));
             InputEventKey x;
             x.physical = Scan::X;
             x.pressed = true;
             config->rebind("jump", x);
             config->save_config();
         }},
        {"input.cfg",
         [](SceneTree& t, const std::string& user) {
             t.add_service(std::make_unique<Input>());
             t.add_service(std::make_unique<InputConfig>(user))->reset_defaults();
         },
         false},
    };
}

}  // namespace

// Runs two passes per service over the same path. The first unreadable file has to end up as
// ".ilegible" and the second, with that name already taken, as ".ilegible.2".
TEST_F(UserFilesTest, AnUnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    for (const Service& s : services()) {
        SCOPED_TRACE(std::string(s.file) + (s.writes_new_file ? "" : " (reset)"));
        const std::string path = file(s.file);
        for (const char* kept : {".ilegible", ".ilegible.2"}) {
            // The suffix is also appended to the junk itself, so the two kept files have different
            // contents. A second pass that overwrote the first copy would then show up as wrong
            // bytes and not just as a missing name.
            ASSERT_TRUE(files::write_atomic(path, JUNK + kept));
            // Emptied on each pass so that the line read from back() below was logged by this
            // service and not by the previous one.
            log_lines.clear();
            {
                // The inner scope destroys the tree and its services before the files are
                // examined.
                SceneTree tree;
                s.start_and_write(tree, user_root());
            }
            // A missing copy reads as an empty string, which cannot equal the junk, so it fails
            // the comparison without dereferencing an empty optional.
            EXPECT_EQ(files::read_bytes(path + kept).value_or(""), JUNK + kept);
            ASSERT_FALSE(log_lines.empty());
            const std::string& line = log_lines.back();
            // The closing quote mark matters: "save.cfg»" is not part of "save.cfg.ilegible»", so
            // this matches only if the line names the original path as well. The next check relies
            // on the same mark to tell ".ilegible»" from ".ilegible.2»".
            EXPECT_NE(line.find(path + "»"), std::string::npos) << line;
            EXPECT_NE(line.find(path + kept + "»"), std::string::npos) << line;
            if (s.writes_new_file) {
                ConfigFile written;
                EXPECT_EQ(written.load(path), ConfigFile::Error::Ok);
            } else {
                EXPECT_FALSE(files::exists(path));
            }
        }
        EXPECT_EQ(files::read_bytes(path + ".ilegible").value_or(""), JUNK + ".ilegible");  // the first copy is untouched
        // The two input.cfg rows share one folder. Copies left from the rebind row would already
        // occupy the names that the reset row expects to be given.
        files::remove(path);
        files::remove(path + ".ilegible");
        files::remove(path + ".ilegible.2");
    }
}

TEST_F(UserFilesTest, AGoodOrMissingFileIsWrittenInPlace) {
    for (const char* pigment : {"acuarela", "fauvo"}) {
        // A new tree per pigment makes the second GameState start from what the first one wrote.
        // Had it started empty, "acuarela" would be missing from the final list.
        SceneTree tree;
        tree.add_service(std::make_unique<GameState>(user_root()))->grant_pigment(pigment);
    }
    // Comparing the whole folder listing also rules out a kept-aside copy or a leftover temporary
    // file, not just a missing save.
    EXPECT_EQ(files::list_files(file("")), std::vector<std::string>{"save.cfg"});
    GameState back(user_root());
    ASSERT_EQ(back.load_state(), ConfigFile::Error::Ok);
    EXPECT_EQ(back.pigments, (std::vector<std::string>{"acuarela", "fauvo"}));
    EXPECT_TRUE(log_lines.empty());
}

TEST_F(UserFilesTest, ALinkedSaveStaysALinkAndItsTargetIsUpdated) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(files::make_dirs(file("nube")));
    ASSERT_TRUE(files::write_atomic(file("nube/save.cfg"), "[progress]\ndefeated=[\"acuarela\"]\n"));
    fs::create_symlink(file("nube/save.cfg"), file("save.cfg"));
    SceneTree tree;
    GameState* g = tree.add_service(std::make_unique<GameState>(user_root()));
    // The defeat stored in the target is already there, so the load followed the link. Without
    // this the final list could not tell an update from a fresh file.
    ASSERT_EQ(g->defeated, std::vector<std::string>{"acuarela"});
    ASSERT_EQ(g->mark_defeated("fauvo"), ConfigFile::Error::Ok);
    EXPECT_TRUE(fs::is_symlink(file("save.cfg")));
    GameState back(user_root());
    // Reads the target by its own path, past the link, which shows that the new defeat reached the
    // real file.
    back.path = file("nube/save.cfg");
    ASSERT_EQ(back.load_state(), ConfigFile::Error::Ok);
    EXPECT_EQ(back.defeated, (std::vector<std::string>{"acuarela", "fauvo"}));
}

TEST_F(UserFilesTest, FlagsReadTheSameInEveryFile) {
    struct Case {
        const char* stored;
        bool flag;
    };
    // Numbers count as true when they are not zero, without being cut to whole numbers first (0.5
    // is true). Of the strings, "true" reads as true while "false" and "sí" do not. NaN is false
    // even though it compares unequal to zero, and so is a list holding true.
    const Case cases[] = {{"true", true},       {"false", false},  {"1", true},    {"0", false},
                          {"2", true},          {"0.0", false},    {"0.5", true},  {"\"true\"", true},
                          {"\"false\"", false}, {"\"sí\"", false}, {"nan", false}, {"[true]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string v = c.stored;
        // The value is pasted in raw, so the escaped quotes in the table become part of the file:
        // \"true\" is stored as a string, true as a bare word.
        ASSERT_TRUE(files::write_atomic(file("settings.cfg"), "[settings]\nreduce_motion=" + v + "\nassist_mode=" + v + "\n"));
        ASSERT_TRUE(files::write_atomic(file("save.cfg"), "[progress]\nintro_cleared=" + v + "\ngame_completed=" + v + "\n"));
        Settings s(user_root());
        GameState g(user_root());
        ASSERT_EQ(s.load_settings(), ConfigFile::Error::Ok);
        ASSERT_EQ(g.load_state(), ConfigFile::Error::Ok);
        EXPECT_EQ(s.reduce_motion, c.flag);
        EXPECT_EQ(s.assist_mode, c.flag);
        EXPECT_EQ(g.intro_cleared, c.flag);
        EXPECT_EQ(g.game_completed, c.flag);
    }
}
