#include <gtest/gtest.h>

#include <sys/stat.h>
#include <map>
#include <optional>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "temp_dir.h"

using namespace kelvo;
using kelvo::testing::TempDir;

namespace {
struct Lines {
    std::vector<std::string> lines;
    LogSink previous;
    Lines() {
        previous = set_log_sink([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    ~Lines() { set_log_sink(previous); }
};

}  // namespace

TEST(Files, ReadWriteAndSmallOperations) {
    TempDir dir;
    const std::string a = dir.file("a.txt");
    ASSERT_TRUE(files::write_atomic(a, "uno\r\ndos\rtres\r\n"));
    EXPECT_EQ(*files::read_text(a), "uno\ndos\rtres\n");  // only CRLF pairs fold
    EXPECT_EQ(*files::read_bytes(a), "uno\r\ndos\rtres\r\n");
    EXPECT_EQ(files::size(a), 15);
    ASSERT_TRUE(files::write_atomic(a, "nuevo"));
    EXPECT_EQ(*files::read_text(a), "nuevo");
    EXPECT_FALSE(files::read_text(dir.file("falta.txt")));
    EXPECT_EQ(files::size(dir.file("falta.txt")), -1);

    ASSERT_TRUE(files::make_dirs(dir.file("x/y/z")));
    EXPECT_TRUE(files::is_dir(dir.file("x/y")));
    ASSERT_TRUE(files::copy(a, dir.file("x/b.txt")));
    ASSERT_TRUE(files::copy(a, dir.file("x/b.txt")));  // over an existing file
    ASSERT_TRUE(files::rename(dir.file("x/b.txt"), dir.file("x/y/c.txt")));
    EXPECT_FALSE(files::exists(dir.file("x/b.txt")));
    EXPECT_EQ(*files::read_text(dir.file("x/y/c.txt")), "nuevo");
    ASSERT_TRUE(files::set_executable(dir.file("x/y/c.txt")));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("x/y/c.txt").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
    EXPECT_TRUE(files::remove(dir.file("x/y/c.txt")));
    EXPECT_FALSE(files::remove(dir.file("x/y/c.txt")));
    EXPECT_FALSE(files::write_atomic(dir.file("no/hay/carpeta.txt"), "x"));
}

TEST(Files, AtomicWritesGoThroughLinksAndRefuseWhatIsNoFile) {
    namespace fs = std::filesystem;
    TempDir dir;
    // A save kept in a synced folder, reached through a relative link and through a chain of two.
    ASSERT_TRUE(files::make_dirs(dir.file("nube")));
    ASSERT_TRUE(files::write_atomic(dir.file("nube/real.cfg"), "viejo"));
    ASSERT_EQ(::chmod(dir.file("nube/real.cfg").c_str(), 0600), 0);
    fs::create_symlink("nube/real.cfg", dir.file("save.cfg"));
    fs::create_symlink("save.cfg", dir.file("cadena.cfg"));
    fs::create_symlink("nube/aun_no.cfg", dir.file("colgante.cfg"));
    struct Case {
        const char* link;
        const char* target;
    };
    for (const Case& c :
         {Case{"save.cfg", "nube/real.cfg"}, Case{"cadena.cfg", "nube/real.cfg"}, Case{"colgante.cfg", "nube/aun_no.cfg"}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(files::resolve_links(dir.file(c.link)), dir.file(c.target));
        ASSERT_TRUE(files::write_atomic(dir.file(c.link), std::string("nuevo por ") + c.link));
        EXPECT_TRUE(fs::is_symlink(dir.file(c.link)));
        EXPECT_EQ(files::read_text(dir.file(c.target)).value_or(""), std::string("nuevo por ") + c.link);
    }
    EXPECT_EQ(fs::status(dir.file("nube/real.cfg")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files::list_files(dir.file("nube")), (std::vector<std::string>{"aun_no.cfg", "real.cfg"}));  // no temporary left

    // A FIFO or a folder is never renamed over: nothing is written and it stays what it was.
    ASSERT_EQ(::mkfifo(dir.file("tubo").c_str(), 0600), 0);
    fs::create_symlink("tubo", dir.file("a_tubo"));
    EXPECT_FALSE(files::write_atomic(dir.file("tubo"), "x"));
    EXPECT_FALSE(files::write_atomic(dir.file("a_tubo"), "x"));
    EXPECT_FALSE(files::write_atomic(dir.file("nube"), "x"));
    EXPECT_TRUE(fs::is_fifo(dir.file("tubo")));
    EXPECT_TRUE(fs::is_symlink(dir.file("a_tubo")));
    EXPECT_TRUE(fs::is_directory(dir.file("nube")));
    EXPECT_FALSE(files::is_regular(dir.file("tubo")));
    EXPECT_TRUE(files::is_regular(dir.file("save.cfg")));

    // What cannot be renamed over can be written through, as a shell redirection would.
    std::string heard;
    std::thread reader([&] { heard = files::read_bytes(dir.file("tubo")).value_or(""); });
    EXPECT_TRUE(files::write_through(dir.file("a_tubo"), "volcado\n"));
    reader.join();
    EXPECT_EQ(heard, "volcado\n");
    EXPECT_FALSE(files::write_through(dir.file("no_existe"), "x"));
    EXPECT_FALSE(files::exists(dir.file("no_existe")));
}

// Two copies of the game saving the same file at once: the second write starts while the first
// one's temporary file waits for its rename. Each must land whole, and the last rename wins.
TEST(Files, OverlappingAtomicWritesOfOneFileBothSucceed) {
    TempDir dir;
    const std::string path = dir.file("save.cfg");
    ASSERT_TRUE(files::write_atomic(path, "antes"));
    std::string outer_temp, inner_temp;
    bool inner_ok = false;
    const bool outer_ok = files::write_atomic(path, "la primera copia", [&](const std::string& temp) {
        outer_temp = temp;
        inner_ok = files::write_atomic(path, "la segunda copia", [&](const std::string& t) {
            inner_temp = t;
            return true;
        });
        // The other copy's write must not have touched this one's temporary file.
        EXPECT_EQ(files::read_text(temp).value_or(""), "la primera copia");
        return true;
    });
    EXPECT_TRUE(inner_ok);
    EXPECT_TRUE(outer_ok);
    EXPECT_NE(outer_temp, inner_temp);
    // Beside the target, so that the rename stays inside one file system.
    EXPECT_EQ(files::parent_dir(outer_temp), dir.path());
    EXPECT_EQ(files::read_text(path).value_or(""), "la primera copia");
    EXPECT_EQ(files::list_files(dir.path()), std::vector<std::string>{"save.cfg"});  // no temporary left
}

TEST(Files, ListingIsSortedAndMatchesExtensionsInAnyCase) {
    TempDir dir;
    for (const char* f : {"b.json", "A.JSON", "c.Json", "d.txt", "e", "f.json.bak"})
        ASSERT_TRUE(files::write_atomic(dir.file(f), "{}"));
    for (const char* d : {"zeta", "alfa", "mid.json"}) ASSERT_TRUE(files::make_dirs(dir.file(d)));
    EXPECT_EQ(files::list_files(dir.path(), ".json"), (std::vector<std::string>{"A.JSON", "b.json", "c.Json"}));
    EXPECT_EQ(files::list_files(dir.path()).size(), 6u);
    EXPECT_EQ(files::list_dirs(dir.path()), (std::vector<std::string>{"alfa", "mid.json", "zeta"}));
    EXPECT_TRUE(files::list_files(dir.file("no_existe")).empty());
}

TEST(Files, PathPieces) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* parent;
    };
    const Case cases[] = {
        {"assets/audio/hit_enemy.ogg", "hit_enemy.ogg", "hit_enemy", "assets/audio"},
        {"hit.enemy.wav", "hit.enemy.wav", "hit.enemy", ""},
        {"a/.oculto", ".oculto", ".oculto", "a"},
        {"sin_ext", "sin_ext", "sin_ext", ""},
        {"/raiz.cfg", "raiz.cfg", "raiz", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::file_name(c.path), c.name) << c.path;
        EXPECT_EQ(files::stem(c.path), c.stem) << c.path;
        EXPECT_EQ(files::parent_dir(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(files::join("a", "b.cfg"), "a/b.cfg");
    EXPECT_EQ(files::join("a/", "b.cfg"), "a/b.cfg");
    EXPECT_EQ(files::join("", "b.cfg"), "b.cfg");
}

TEST(Paths, RootsFollowTheirOverrides) {
    // The roots are found from an environment handed in: the process's own is never changed.
    auto env = [](std::map<std::string, std::string> vars) -> paths::Environment {
        return [vars](const char* name) -> std::optional<std::string> {
            auto it = vars.find(name);
            return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
    };
    EXPECT_EQ(paths::find_user_root(env({{"KELVO_USER_DIR", "/tmp/u/anidado"}, {"XDG_DATA_HOME", "/x"}})), "/tmp/u/anidado/");
    EXPECT_EQ(paths::find_user_root(env({{"KELVO_USER_DIR", ""}, {"XDG_DATA_HOME", "/x"}})), "/x/kelvo/");
    EXPECT_EQ(paths::find_user_root(env({{"HOME", "/casa"}})), "/casa/.local/share/kelvo/");
    EXPECT_EQ(paths::find_user_root(env({})), "./kelvo-datos/");
    EXPECT_EQ(paths::find_packaged_root(env({{"KELVO_DATA_ROOT", "/datos"}})), "/datos/");
    // Run from the build, the source tree holds the packaged data.
    EXPECT_EQ(paths::find_packaged_root(env({})), std::string(KELVO_SOURCE_ROOT) + "/");
    EXPECT_EQ(paths::packaged("assets/audio/audio.json"), paths::packaged_root() + "assets/audio/audio.json");
}

TEST(Json, ReadsRecordsAndNamesTheFileOnErrors) {
    TempDir dir;
    ASSERT_TRUE(files::write_atomic(dir.file("ok.json"), R"({"z": 1, "a": [true, 2.5, "é"], "big": 18446744073709551615})"));
    ASSERT_TRUE(files::write_atomic(dir.file("roto.json"), R"({"z": 1,)"));
    Lines log;
    auto ok = json::read_file(dir.file("ok.json"));
    ASSERT_TRUE(ok);
    Value v = json::to_value(*ok);
    ASSERT_EQ(v.as_map().size(), 3u);
    EXPECT_EQ(v.as_map()[0].first, "z");  // file order kept
    EXPECT_EQ(v["a"].at(2).as_text(), "é");
    EXPECT_GT(v["big"].as_real(), 1.8e19);  // beyond 64-bit signed: kept as a real, not wrapped
    EXPECT_EQ(json::to_value(json::from_value(v)), v);

    EXPECT_FALSE(json::read_file(dir.file("roto.json")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("roto.json"), std::string::npos);
    EXPECT_FALSE(json::read_file(dir.file("falta.json"), false));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(json::read_file(dir.file("falta.json")));
    EXPECT_EQ(log.lines.size(), 2u);

    // Well-formed but unreadable: a real beyond double range is refused with a line, not thrown.
    ASSERT_TRUE(files::write_atomic(dir.file("enorme.json"), R"({"speed": 1e400})"));
    EXPECT_FALSE(json::read_file(dir.file("enorme.json")));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[2].find("enorme.json"), std::string::npos);
}
