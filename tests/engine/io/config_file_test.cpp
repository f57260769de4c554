/*
 * Checks the store for user files in both directions: values set in memory, written as text and
 * read back, and hand-written or broken text given to the parser. Some tests stay in memory with
 * to_text and parse. Others use save and load inside a TempDir, where they can meet a missing
 * file, a folder, a FIFO or a save stopped before its rename. list_of and record build nested
 * values to compare with, and LogCapture collects the lines that failures log. Two rules run
 * through the tests: sections and keys keep the order in which they were first set, and a failed
 * load leaves the store empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/files.h"
#include "temp_dir.h"

using namespace kelvo;
using kelvo::testing::TempDir;

namespace {

Value list_of(std::initializer_list<Value> items) {
    Value l = Value::make_list();
    for (const Value& v : items) l.push_back(v);
    return l;
}

Value record(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value m = Value::make_map();
    for (const auto& [k, v] : entries) m.set(k, v);
    return m;
}

// Replaces the log sink for as long as it lives and then puts the earlier one back, so other tests
// log as before. The sink keeps this, so the object must not be copied or moved.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = set_log_sink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { set_log_sink(previous); }
};

struct Case {
    const char* name;
    Value value;
};

// Every kind the user files hold, with the texts that would break a naive line format.
std::vector<Case> every_kind() {
    // Several entries look alike but must not be confused: 1.0 has to come back as a real and not
    // as the integer 1, and -0.0 has to keep its sign. text_nul passes its length of 3, because a
    // plain C string would end after the "a". text_brackets holds what would read as a section and
    // a key if its newline were written raw.
    return {
        {"null", Value()},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-42)},
        {"int_max", Value(std::numeric_limits<int64_t>::max())},
        {"int_min", Value(std::numeric_limits<int64_t>::min())},
        {"real_whole", Value(1.0)},
        {"real_neg_zero", Value(-0.0)},
        {"real_tenth", Value(0.1)},
        {"real_tiny", Value(2.5e-7)},
        {"real_huge", Value(1e300)},
        {"real_inf", Value(std::numeric_limits<double>::infinity())},
        {"real_neg_inf", Value(-std::numeric_limits<double>::infinity())},
        {"text_empty", Value("")},
        {"text_quotes", Value("dijo \"hola\" y \"adiós\"")},
        {"text_backslash", Value("C:\\ruta\\\"x\\")},
        {"text_newlines", Value("línea uno\nlínea dos\r\n\n")},
        {"text_equals", Value("a=b=c")},
        {"text_brackets", Value("[settings]\nvolume=1")},
        {"text_tab_controls", Value(std::string("\t\x01\x1f\x7f fin"))},
        {"text_comment_chars", Value("; no es un comentario # tampoco")},
        {"text_spanish", Value("¿Qué tal? ¡Señor! «cuadro»")},
        {"text_nul", Value(std::string("a\0b", 3))},
        {"list_texts", list_of({"fauvo", "", "con \"comillas\"", "x=y", "[z]"})},
        {"list_empty", Value::make_list()},
        {"list_mixed", list_of({1, 2.0, true, Value(), "t"})},
        {"list_records", list_of({record({{"room", "r1"}, {"x", 12}}), record({{"room", "r2"}, {"flags", list_of({"a"})}})})},
        {"record_empty", Value::make_map()},
        {"record_nested", record({{"a=b", record({{"[c]", list_of({list_of({})})}})}, {"", 3}})},
    };
}

}  // namespace

TEST(ConfigFile, EveryValueKindRoundTripsThroughAFile) {
    TempDir dir;
    ConfigFile out;
    for (const Case& c : every_kind()) out.set_value("valores", c.name, c.value);
    // Kept out of the table because NaN is not equal to itself, so the loop's comparison would
    // fail even after a perfect round trip.
    out.set_value("valores", "real_nan", std::nan(""));
    ASSERT_EQ(out.save(dir.file("valores.cfg")), ConfigFile::Error::Ok);

    ConfigFile in;
    ASSERT_EQ(in.load(dir.file("valores.cfg")), ConfigFile::Error::Ok) << in.error_line();
    for (const Case& c : every_kind()) {
        Value back = in.get_value("valores", c.name);
        EXPECT_EQ(back, c.value) << c.name << ": " << back.debug_string() << " vs " << c.value.debug_string();
        // The type is compared as well, so a 1.0 that returns as the integer 1 is caught even if
        // equality goes by numeric value.
        EXPECT_EQ(back.type(), c.value.type()) << c.name;
    }
    Value nan = in.get_value("valores", "real_nan");
    EXPECT_TRUE(nan.is_real() && std::isnan(nan.as_real()));
    // -0.0 and 0.0 compare equal, so only the sign bit shows whether the minus survived.
    EXPECT_TRUE(std::signbit(in.get_value("valores", "real_neg_zero").as_real()));
    // One more than the table, for real_nan.
    EXPECT_EQ(in.section_keys("valores").size(), every_kind().size() + 1);
}

TEST(ConfigFile, WritesTheReadableFormInFirstSetOrder) {
    ConfigFile c;
    c.set_value("settings", "reduce_motion", false);
    c.set_value("settings", "text_scale", 1.0);
    c.set_value("progress", "pigments", list_of({"fauvo", "acuarela"}));
    // The progress section has already begun, yet this key still lands in the settings block: keys
    // are grouped by section, whatever the order of the calls.
    c.set_value("settings", "touch_controls", "auto");
    c.set_value("settings", "text_scale", 1.25);  // keeps its place
    c.set_value("progress", "intro_deaths", 3);
    c.set_value("progress", "checkpoint", record({{"room", "r1"}, {"x", 12}}));
    c.set_value("raro [1]", "a=b", 1e-7);

    // A real always shows a fraction here, as in 1.0e-07, which keeps it apart from an integer
    // when read back. Names are quoted only where the bare form would be ambiguous, so settings
    // stays plain while raro [1] and a=b get quotes.
    EXPECT_EQ(c.to_text(),
              "[settings]\n"
              "reduce_motion=false\n"
              "text_scale=1.25\n"
              "touch_controls=\"auto\"\n"
              "\n"
              "[progress]\n"
              "pigments=[\"fauvo\", \"acuarela\"]\n"
              "intro_deaths=3\n"
              "checkpoint={\"room\": \"r1\", \"x\": 12}\n"
              "\n"
              "[\"raro [1]\"]\n"
              "\"a=b\"=1.0e-07\n");
    EXPECT_EQ(c.sections(), (std::vector<std::string>{"settings", "progress", "raro [1]"}));
}

TEST(ConfigFile, OddSectionNamesAndKeysRoundTrip) {
    const std::vector<std::string> names = {"", " espacios ", "a=b", "[x]", "\"citado\"", "línea\nnueva", "; nota", "#"};
    ConfigFile out;
    // Eight names used as sections and again as keys make 64 entries. Each value spells out its
    // own pair, so a mixed-up entry shows at once: key # in section a=b holds "a=b|#".
    for (const std::string& s : names)
        for (const std::string& k : names) out.set_value(s, k, s + "|" + k);
    ConfigFile in;
    ASSERT_EQ(in.parse(out.to_text()), ConfigFile::Error::Ok) << in.error_line() << "\n" << out.to_text();
    EXPECT_EQ(in.sections(), names);
    for (const std::string& s : names) {
        EXPECT_EQ(in.section_keys(s), names);
        for (const std::string& k : names) EXPECT_EQ(in.get_value(s, k).as_text(), s + "|" + k);
    }
}

TEST(ConfigFile, ReadsHandWrittenFiles) {
    ConfigFile c;
    // The text mixes a byte order mark, both kinds of line ending, indentation, spaces around the
    // equals sign and a comment after a value. The second [settings] header reopens the existing
    // section, so the list of sections has two names and not three.
    const char* text =
        "\xEF\xBB\xBF; notas del jugador\r\n"
        "# y otra\n"
        "\n"
        "[settings]\r\n"
        "  volume_music = 0.5   ; a medias\n"
        "text_scale=2\n"
        "nombre = \"Ana\\u00e9\\t\"\n"
        "positivo=+7\n"
        "lista = [ 1 , \"dos\" ]\n"
        "[otra]\n"
        "[settings]\n"
        "volume_music=0.25\n";
    ASSERT_EQ(c.parse(text), ConfigFile::Error::Ok) << c.error_line();
    EXPECT_EQ(c.sections(), (std::vector<std::string>{"settings", "otra"}));
    EXPECT_EQ(c.section_keys("settings"),
              (std::vector<std::string>{"volume_music", "text_scale", "nombre", "positivo", "lista"}));
    EXPECT_EQ(c.get_value("settings", "volume_music"), Value(0.25));  // the later line wins, first place kept
    EXPECT_EQ(c.get_value("settings", "text_scale"), Value(2));       // no fraction: an integer
    EXPECT_EQ(c.get_value("settings", "nombre"), Value("Anaé\t"));
    EXPECT_EQ(c.get_value("settings", "positivo"), Value(7));
    EXPECT_EQ(c.get_value("settings", "lista"), list_of({1, "dos"}));
    // A header with no keys under it still makes a section.
    EXPECT_TRUE(c.has_section("otra"));
    EXPECT_TRUE(c.section_keys("otra").empty());
}

TEST(ConfigFile, MalformedTextIsAnErrorWithItsLineAndLeavesTheStoreEmpty) {
    struct Bad {
        const char* text;
        int line;
    };
    // The table stores only a pointer to this text, so the string needs a name and must live as
    // long as the table.
    const std::string deep = "[s]\nk=" + std::string(100, '[') + std::string(100, ']');
    const Bad cases[] = {
        {"clave=1\n", 1},  // key before any section
        {"[s]\nk=\"sin cerrar\n", 2},
        {"[s]\nk=\"a\"b\"\n", 2},  // unescaped quote inside a text
        {"[s]\nk=[1, 2\n", 2},
        {"[s]\nk=[1,]\n", 2},
        {"[s]\nk={\"a\" 1}\n", 2},
        {"[s]\nk={a: 1}\n", 2},  // record keys are quoted
        {"[s]\nk=tru\n", 2},
        {"[s]\nk=trueish\n", 2},
        {"[s]\nk=\n", 2},
        {"[s]\nk=1 2\n", 2},
        {"[s]\nk=hola\n", 2},                  // texts need quotes
        {"[s]\nk=99999999999999999999\n", 2},  // does not fit 64 bits
        {"[s]\nk=1.2.3\n", 2},
        {"[s]\nk=\"\\q\"\n", 2},  // unknown escape
        {"[s]\nk=\"\\u12\"\n", 2},
        {"[s]\nk=\"\\ud800\"\n", 2},  // half a surrogate pair
        {"[s\nk=1\n", 1},
        {"[]\n", 1},
        {"[s] basura\n", 1},
        {"[s]\n=5\n", 2},
        {"[s]\nsolo_clave\n", 2},
        {"[s]\nok=1\n\n\nk=[\n", 5},
        {deep.c_str(), 2},  // nesting deeper than the reader allows
    };
    for (const Bad& b : cases) {
        ConfigFile c;
        // A value is stored first, since without it the check for an empty store would pass even
        // if parse had left the old contents alone. Lines read correctly before the error are
        // dropped too.
        c.set_value("previo", "k", 1);
        EXPECT_EQ(c.parse(b.text), ConfigFile::Error::Malformed) << b.text;
        EXPECT_EQ(c.error_line(), b.line) << b.text;
        EXPECT_TRUE(c.sections().empty()) << b.text;
    }
}

TEST(ConfigFile, LoadReportsMissingUnreadableAndMalformedFiles) {
    TempDir dir;
    LogCapture log;
    ConfigFile c;
    c.set_value("s", "k", 1);
    EXPECT_EQ(c.load(dir.file("nada.cfg")), ConfigFile::Error::NotFound);
    EXPECT_TRUE(c.sections().empty());
    EXPECT_TRUE(log.lines.empty());  // a first run has no file: not worth a line

    EXPECT_EQ(c.load(dir.path()), ConfigFile::Error::CantOpen);  // a folder is not a file

    ASSERT_TRUE(files::write_atomic(dir.file("roto.cfg"), "[s]\nk=1\nk2=\"x\n"));
    // Filled again because the failed loads above emptied the store, so this load has something to
    // clear.
    c.set_value("s", "k", 1);
    EXPECT_EQ(c.load(dir.file("roto.cfg")), ConfigFile::Error::Malformed);
    EXPECT_TRUE(c.sections().empty());
    // The first line comes from the folder and the second from the broken file; the missing file
    // added none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("roto.cfg"), std::string::npos);
    // The text that is never closed stands on the third line of roto.cfg, after the header and
    // k=1.
    EXPECT_NE(log.lines[1].find("3"), std::string::npos);
    EXPECT_STREQ(config_error_name(ConfigFile::Error::Malformed), "Malformed");
}

TEST(ConfigFile, AFifoIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::string path = dir.file("settings.cfg");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    ConfigFile c;
    EXPECT_EQ(c.load(path), ConfigFile::Error::CantOpen);  // opening it would wait for a writer for ever
    c.set_value("settings", "subtitles", true);
    // Renaming a finished temporary over this path would replace the FIFO with a regular file, so
    // the kind of file has to be checked before that.
    EXPECT_EQ(c.save(path), ConfigFile::Error::CantWrite);
    // stat reads the file's type without opening it, so it cannot block as opening a FIFO can.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // One line from the failed load and one from the failed save, in that order.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("no es un archivo normal"), std::string::npos);
    EXPECT_NE(log.lines[1].find("settings.cfg"), std::string::npos);
}

TEST(ConfigFile, AnInterruptedSaveKeepsTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.file("save.cfg");
    ConfigFile c;
    c.set_value("progress", "pigments", list_of({"fauvo"}));
    ASSERT_EQ(c.save(path), ConfigFile::Error::Ok);
    const std::string old_text = *files::read_text(path);

    c.set_value("progress", "pigments", list_of({"fauvo", "acuarela"}));
    c.set_value("progress", "game_completed", true);
    std::string seen_in_temp;
    // The hook runs after the temporary is written and before it is renamed, and returning false
    // stops the save there. Its contents have to be read inside the hook, as the temporary is gone
    // once save returns.
    c.set_before_rename([&](const std::string& temp) {
        seen_in_temp = files::read_text(temp).value_or("");
        return false;  // the game dies here
    });
    LogCapture log;
    EXPECT_EQ(c.save(path), ConfigFile::Error::CantWrite);
    EXPECT_EQ(seen_in_temp, c.to_text());  // the new text was fully written before the rename point
    EXPECT_EQ(*files::read_text(path), old_text);
    EXPECT_EQ(files::list_files(dir.path()), std::vector<std::string>{"save.cfg"});  // no temporary left
    EXPECT_EQ(log.lines.size(), 1u);

    // Loaded into a second object because c still holds the new values in memory and would say
    // nothing about what is on disk.
    ConfigFile back;
    ASSERT_EQ(back.load(path), ConfigFile::Error::Ok);
    EXPECT_EQ(back.get_value("progress", "pigments"), list_of({"fauvo"}));
    EXPECT_FALSE(back.has_section_key("progress", "game_completed"));

    // An empty function removes the hook. The failed save left the values in c untouched, so the
    // same call now writes them.
    c.set_before_rename({});
    EXPECT_EQ(c.save(path), ConfigFile::Error::Ok);
    ASSERT_EQ(back.load(path), ConfigFile::Error::Ok);
    EXPECT_EQ(back.get_value("progress", "game_completed"), Value(true));
    // save does not create missing parent folders; it reports the failure.
    EXPECT_EQ(c.save(dir.file("no/existe/save.cfg")), ConfigFile::Error::CantWrite);
}

TEST(ConfigFile, EditingKeepsOrderAndFallsBack) {
    ConfigFile c;
    c.set_value("a", "x", 1);
    c.set_value("a", "y", 2);
    c.set_value("b", "z", 3);
    // The fallback is returned both when the key is missing and when the whole section is, and
    // without one the answer is null.
    EXPECT_EQ(c.get_value("a", "nada", "def"), Value("def"));
    EXPECT_EQ(c.get_value("nada", "x", 9), Value(9));
    EXPECT_TRUE(c.get_value("a", "nada").is_null());
    c.erase_section_key("a", "x");
    EXPECT_EQ(c.section_keys("a"), std::vector<std::string>{"y"});
    // Erasing gives up the key's place, so x returns at the end and the order is y, x. Overwriting
    // it without erasing would have kept it first.
    c.set_value("a", "x", 4);
    EXPECT_EQ(c.section_keys("a"), (std::vector<std::string>{"y", "x"}));
    // The section's keys and its place in the order go with it, leaving only b.
    c.erase_section("a");
    EXPECT_FALSE(c.has_section("a"));
    EXPECT_FALSE(c.has_section_key("a", "y"));
    EXPECT_EQ(c.sections(), std::vector<std::string>{"b"});
    c.clear();
    // An empty store writes no text at all, not even a line break.
    EXPECT_EQ(c.to_text(), "");
}
