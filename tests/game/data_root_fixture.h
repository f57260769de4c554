#pragma once
// Test helpers for the game's data records: a throw-away packaged root that the registries read
// instead of the real one, and a log capture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/records/cuadro_registry.h"
#include "game/records/mancha_rules.h"
#include "game/records/pigments.h"

namespace kelvo::test {

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        old_ = set_log_sink([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); });
    }
    ~LogCapture() { set_log_sink(old_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    // Lines that contain `needle`.
    size_t count(const std::string& needle) const {
        size_t n = 0;
        for (const Line& l : lines) n += l.text.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    size_t count_at_least(LogLevel level) const {
        size_t n = 0;
        for (const Line& l : lines) n += l.level >= level ? 1 : 0;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const Line& l : lines) out += l.text + "\n";
        return out;
    }

private:
    LogSink old_;
};

// A fresh temporary packaged root, handed to the registries the test reads. They are read from it
// on first use after the last write, so each test sees only the files it wrote.
class DataRootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kelvo_datos_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // The records under the root as they are now.
    const ManchaRules& mancha_rules() {
        if (!rules_) rules_ = ManchaRules::packaged(root_);
        return *rules_;
    }
    // The shared stain rules join only when the test wrote them, so a test about something else
    // hears nothing of their absence.
    const CuadroRegistry& cuadros() {
        if (!cuadros_)
            cuadros_.emplace(root_, files::exists(files::join(root_, ManchaRules::SHARED_PATH)) ? &mancha_rules() : nullptr);
        return *cuadros_;
    }
    const Pigments& pigments() {
        if (!pigments_) pigments_.emplace(root_);
        return *pigments_;
    }

    // Writes a file under the root, making its folders; the next lookup reads the records again.
    void write(const std::string& relative, const std::string& text) {
        std::string path = files::join(root_, relative);
        ASSERT_TRUE(files::make_dirs(files::parent_dir(path)));
        ASSERT_TRUE(files::write_atomic(path, text));
        rules_.reset();
        cuadros_.reset();
        pigments_.reset();
    }
    // A painting record in game/cuadros/<folder>/cuadro.json; `members` is the JSON inside the braces.
    void write_cuadro(const std::string& folder, const std::string& members) {
        write("game/cuadros/" + folder + "/cuadro.json",
              "{\"type\": \"CuadroDef\"" + std::string(members.empty() ? "" : ", ") + members + "}");
    }
    void write_pigment(const std::string& file, const std::string& type, const std::string& members) {
        write("game/weapons/pigments/" + file, "{\"type\": \"" + type + "\"" + (members.empty() ? "" : ", ") + members + "}");
    }

    std::string root_;

private:
    std::optional<ManchaRules> rules_;
    std::optional<CuadroRegistry> cuadros_;
    std::optional<Pigments> pigments_;
};

}  // namespace kelvo::test
