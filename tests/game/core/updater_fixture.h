#pragma once
// What the updater tests share: a platform that records instead of starting anything, an installed
// layout in a temporary folder, a tree with the Updater, and a frame loop.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/sha256.h"
#include "engine/scene/scene_tree.h"
#include "game/core/settings.h"
#include "game/core/update_platform.h"
#include "game/core/update_signature.h"
#include "game/core/updater.h"
#include "tests/game/core/user_dir_fixture.h"

namespace kelvo::test {

class FakePlatform : public UpdatePlatform {
public:
    struct Started {
        std::string program;
        std::vector<std::string> args;
        std::string working_dir;
    };
    std::string platform_key = "linux-x64";
    std::string exe;
    int64_t pid = 4242;
    bool start_ok = true;
    bool open_ok = true;
    std::vector<Started> started;
    std::vector<std::string> opened;
    std::vector<std::pair<int64_t, double>> waits;
    std::vector<int> sleeps;
    // A move for which this answers true fails as the system would.
    std::function<bool(const std::string& from, const std::string& to)> refuse_move;

    std::string key() const override { return platform_key; }
    std::string executable_path() const override { return exe; }
    int64_t process_id() const override { return pid; }
    bool start_process(const std::string& program, const std::vector<std::string>& args, const std::string& dir) override {
        started.push_back({program, args, dir});
        return start_ok;
    }
    bool open_with_handler(const std::string& target) override {
        opened.push_back(target);
        return open_ok;
    }
    void wait_for_exit(int64_t p, double seconds) override { waits.emplace_back(p, seconds); }
    void sleep_ms(int ms) override { sleeps.push_back(ms); }
    bool move_file(const std::string& from, const std::string& to, std::string& error) override {
        if (refuse_move && refuse_move(from, to)) {
            error = "acceso denegado";
            return false;
        }
        return UpdatePlatform::move_file(from, to, error);
    }
};

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The tests' own signing key pair, published on purpose: no shipped game trusts it.
inline const std::string& test_private_key() {
    static const std::string key = read_file(KELVO_SOURCE_ROOT "/tests/fixtures/update_signing/test_only_private_key.pem");
    return key;
}
inline const std::string& test_public_key() {
    static const std::string key = [] {
        std::string text = read_file(KELVO_SOURCE_ROOT "/tests/fixtures/update_signing/test_only_public_key.txt");
        return text.substr(0, text.find_first_of(" \r\n"));
    }();
    return key;
}
// The signature file of `manifest_text`, by the test key unless other private keys are given.
inline std::string signature_of(const std::string& manifest_text, std::vector<std::string> private_keys = {}) {
    if (private_keys.empty()) private_keys.push_back(test_private_key());
    return update_signing::sign_manifest(manifest_text, private_keys).value_or("");
}

// A manifest as the server would send it.
inline std::string manifest(const std::string& version, const std::string& build, const std::string& url,
                            const std::string& file_name = "Kelvo-1.3.0.bin") {
    nlohmann::json m = {{"version", version},    {"sha256", net::sha256_hex(build)}, {"size", build.size()}, {"url", url},
                        {"fileName", file_name}, {"notes", "Más cuadros."}};
    return m.dump();
}

class UpdaterTest : public UserDirTest {
protected:
    void SetUp() override {
        UserDirTest::SetUp();
        platform = std::make_shared<FakePlatform>();
        platform->exe = file("install/kelvo");
        write_file(platform->exe, "la versión de antes");
    }

    UpdaterSetup setup(const std::string& base) const {
        UpdaterSetup s;
        s.base_url = base;
        s.exported = true;
        s.current_version = "1.2.0";
        s.updates_dir = file("updates");
        s.platform = platform;
        s.trusted_keys = {test_public_key()};
        return s;
    }

    // Adds the service (and Settings first, when asked) to the tree and records its states.
    Updater* add(UpdaterSetup s, bool with_settings = false) {
        if (with_settings) settings = tree->add_service(std::make_unique<Settings>(user_root()));
        updater = tree->add_service(std::make_unique<Updater>(std::move(s)));
        updater->state_changed.connect([this](Updater::State st) { states.push_back(Updater::state_name(st)); });
        updater->failed.connect([this](const std::string& m) { failures.push_back(m); });
        return updater;
    }

    // Runs frames until `done` answers true or `seconds` of wall time pass; whether it did.
    bool frames_until(const std::function<bool()>& done, double seconds = 20.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            tree->advance(1.0 / 60.0);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool settles_in(Updater::State s, double seconds = 20.0) {
        return frames_until([&] { return updater->state() == s; }, seconds);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : log_lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // A new tree for the next case of a table; what was recorded is forgotten.
    void restart() {
        tree = std::make_unique<SceneTree>();
        settings = nullptr;
        updater = nullptr;
        states.clear();
        failures.clear();
        log_lines.clear();
    }

    std::shared_ptr<FakePlatform> platform;
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    Settings* settings = nullptr;
    Updater* updater = nullptr;
    std::vector<std::string> states;
    std::vector<std::string> failures;
};

}  // namespace kelvo::test
