// The Updater against a real web server on 127.0.0.1: check, offer, download, verify, and the
// hostile answers.

#include <gtest/gtest.h>

#include "tests/fixtures/net/test_server.h"
#include "tests/game/core/updater_fixture.h"

namespace kelvo::test {
namespace {

using kelvo::testing::TestServer;
using State = Updater::State;

const std::string CHECK = "/api/updates/linux-x64";
const std::string BUILD = std::string(300000, 'K') + "nueva";

nlohmann::json route(const std::string& body) { return {{"body", body}}; }

class UpdaterServerTest : public UpdaterTest {
protected:
    // A server answering the check with `manifest_text` and serving the build at "/b/build".
    std::unique_ptr<TestServer> serve(const std::string& manifest_text, nlohmann::json extra = nlohmann::json::object(),
                                      bool https = false) {
        write_file(file("served.bin"), BUILD);
        nlohmann::json routes = extra;
        routes[CHECK] = route(manifest_text);
        if (!routes.contains("/b/build")) routes["/b/build"] = {{"body_file", file("served.bin")}};
        return std::make_unique<TestServer>(routes.dump(), https);
    }
    // Checks against `server` and waits for the offer.
    void offered(const TestServer& server, bool with_settings = false) {
        add(setup(server.base()), with_settings);
        updater->check_now();
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; }));
        ASSERT_EQ(updater->state(), State::Available) << (log_lines.empty() ? "" : log_lines.back());
    }
    std::string target() const { return file("updates/Kelvo-1.3.0.bin"); }
};

TEST_F(UpdaterServerTest, ANewerBuildIsOfferedOnce) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"));
    std::vector<std::string> offers;
    add(setup(server->base()));
    updater->update_available.connect([&](const UpdateInfo& i) { offers.push_back(i.version); });
    tree->set_paused(true);  // the title's pause or any other: the service keeps working
    updater->check_now();
    updater->check_now();  // ignored while the first is under way
    ASSERT_TRUE(settles_in(State::Available));
    EXPECT_EQ(offers, std::vector<std::string>{"1.3.0"});
    EXPECT_EQ(states, (std::vector<std::string>{"checking", "available"}));
    EXPECT_EQ(updater->info().download_url, server->url("/b/build"));
    EXPECT_EQ(updater->info().size, static_cast<int64_t>(BUILD.size()));
    EXPECT_TRUE(updater->should_show_notice());
    EXPECT_EQ(server->count(CHECK), 1);
    EXPECT_EQ(server->log().at(0), "GET " + CHECK + " Kelvo/1.2.0");
}

TEST_F(UpdaterServerTest, RefusedAndFailedChecksAreSilent) {
    // The installed version; the skipped one; a manifest pointing at plain http elsewhere; a 404;
    // a redirect to a good manifest (not followed).
    const std::vector<std::pair<std::string, nlohmann::json>> answers = {
        {"installed", route(manifest("1.2.0", BUILD, "/b/build"))},
        {"skipped", route(manifest("1.4.0", BUILD, "/b/build"))},
        {"elsewhere", route(manifest("1.3.0", BUILD, "http://example.org/b"))},
        {"404", nlohmann::json{{"status", 404}, {"body", ""}}},
        {"redirect", nlohmann::json{{"status", 302}, {"headers", {{"Location", "/good"}}}}},
    };
    for (const auto& [name, answer] : answers) {
        nlohmann::json routes = {{CHECK, answer}, {"/good", route(manifest("1.3.0", BUILD, "/b/build"))}};
        TestServer server(routes.dump());
        restart();
        add(setup(server.base()), true);
        settings->autosave = false;
        settings->skipped_update = "1.4.0";
        updater->check_now();
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; })) << name;
        EXPECT_EQ(updater->state(), State::Idle) << name;
        EXPECT_EQ(states, (std::vector<std::string>{"checking", "idle"})) << name;
        EXPECT_TRUE(failures.empty()) << name;
        EXPECT_FALSE(updater->should_show_notice()) << name;
        EXPECT_EQ(server.count("/good"), 0) << name;
        EXPECT_FALSE(exists(file("updates"))) << name;
    }
}

TEST_F(UpdaterServerTest, OversizedAndEndlessManifestsAreStoppedAtTheirCap) {
    for (nlohmann::json answer : {route(std::string(70000, ' ') + "{}"), nlohmann::json{{"mode", "endless"}},
                                  nlohmann::json{{"body", std::string(70000, ' ')}, {"announce", false}}}) {
        TestServer server(nlohmann::json{{CHECK, answer}}.dump());
        restart();
        add(setup(server.base()));
        updater->check_now();
        // Well inside the check's 8 s time-out: the cap, not the clock, ends these.
        ASSERT_TRUE(frames_until([&] { return updater->state() == State::Idle; }, 6.0)) << answer.dump().substr(0, 60);
        EXPECT_TRUE(logged("pasa de 64 KiB"));
    }
}

TEST_F(UpdaterServerTest, DownloadFailuresNameTheStatusOrTheMissingConnection) {
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(kelvo::testing::unused_port()) + "/b";
    for (const auto& [url, cause] :
         std::vector<std::pair<std::string, std::string>>{{"/missing", "(404)"}, {nowhere, "(sin conexión)"}}) {
        auto server = serve(manifest("1.3.0", BUILD, url));
        restart();
        offered(*server);
        updater->start_download();
        ASSERT_TRUE(settles_in(State::Error));
        EXPECT_EQ(updater->last_error(), "La descarga se interrumpió " + cause + ". Revisa tu conexión e inténtalo de nuevo.");
        EXPECT_EQ(failures, std::vector<std::string>{updater->last_error()});
        EXPECT_FALSE(exists(target() + ".part"));
        EXPECT_FALSE(updater->info().empty());  // kept, so the notice can retry
    }
}

TEST_F(UpdaterServerTest, ADownloadArrivesWithProgressAndIsVerifiedIntoPlace) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"));
    offered(*server);
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::vector<std::string> ready;
    updater->download_progress.connect([&](int64_t d, int64_t t) { progress.emplace_back(d, t); });
    updater->ready_to_apply.connect([&](const std::string& p) { ready.push_back(p); });
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Ready));
    EXPECT_EQ(states, (std::vector<std::string>{"checking", "available", "downloading", "verifying", "ready"}));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), (std::pair<int64_t, int64_t>(0, static_cast<int64_t>(BUILD.size()))));
    EXPECT_EQ(progress.back().first, static_cast<int64_t>(BUILD.size()));
    for (const auto& p : progress) EXPECT_EQ(p.second, static_cast<int64_t>(BUILD.size()));
    EXPECT_EQ(ready, std::vector<std::string>{target()});
    EXPECT_EQ(updater->downloaded_path(), target());
    EXPECT_EQ(read_file(target()), BUILD);
    EXPECT_FALSE(exists(target() + ".part"));
}

TEST_F(UpdaterServerTest, OverlongDownloadsAreStoppedAndDiscarded) {
    // Announced longer than offered, and silent about its length while sending more.
    for (bool announce : {true, false}) {
        auto server = serve(manifest("1.3.0", BUILD.substr(0, 1000), "/b/build"),
                            {{"/b/build", {{"body", BUILD}, {"announce", announce}}}});
        restart();
        offered(*server);
        updater->start_download();
        ASSERT_TRUE(settles_in(State::Error));
        EXPECT_EQ(updater->last_error(), Updater::MSG_DAMAGED);
        EXPECT_FALSE(exists(target() + ".part"));
        EXPECT_FALSE(exists(target()));
    }
}

TEST_F(UpdaterServerTest, AWrongDigestIsDeletedAndTheRetryDownloadsAnew) {
    const std::string offered_digest = net::sha256_hex(std::string(BUILD.size(), 'X'));
    auto server = serve(manifest("1.3.0", std::string(BUILD.size(), 'X'), "/b/build"));
    offered(*server);
    log_lines.clear();
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Error));
    EXPECT_EQ(updater->last_error(), Updater::MSG_DAMAGED);
    // One line for whoever reads the log: which file, the digest offered and the one it had.
    ASSERT_EQ(log_lines.size(), 1u);
    EXPECT_NE(log_lines[0].find("no coincide con su resumen SHA-256"), std::string::npos) << log_lines[0];
    EXPECT_NE(log_lines[0].find(offered_digest), std::string::npos) << log_lines[0];
    EXPECT_NE(log_lines[0].find(net::sha256_hex(BUILD)), std::string::npos) << log_lines[0];
    EXPECT_FALSE(exists(target()));
    EXPECT_FALSE(exists(target() + ".part"));
    updater->start_download();
    ASSERT_TRUE(frames_until([&] { return updater->state() == State::Error && server->count("/b/build") == 2; }));
}

TEST_F(UpdaterServerTest, AStoredBuildIsVerifiedWithoutARequest) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"));
    offered(*server);
    // The right size but damaged: deleted, then the retry downloads the real one.
    write_file(target(), std::string(BUILD.size(), '?'));
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Error));
    EXPECT_EQ(updater->last_error(), Updater::MSG_DAMAGED);
    EXPECT_FALSE(exists(target()));
    EXPECT_EQ(server->count("/b/build"), 0);

    write_file(target(), BUILD);
    states.clear();
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Ready));
    EXPECT_EQ(states, (std::vector<std::string>{"verifying", "ready"}));
    EXPECT_EQ(server->count("/b/build"), 0);
}

TEST_F(UpdaterServerTest, CancellingAStalledDownloadDeletesItAndItsLateEndChangesNothing) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"),
                        {{"/b/build", {{"body", BUILD}, {"mode", "stall"}, {"stall_after", 5000}, {"stall_seconds", 1.5}}}});
    offered(*server);
    int64_t done = 0;
    updater->download_progress.connect([&](int64_t d, int64_t) { done = d; });
    updater->start_download();
    ASSERT_TRUE(frames_until([&] { return done >= 5000; }));
    EXPECT_TRUE(exists(target() + ".part"));
    updater->cancel_download();
    EXPECT_EQ(updater->state(), State::Available);
    EXPECT_FALSE(exists(target() + ".part"));

    // The server finishes its answer after the stall; nothing may come of it.
    states.clear();
    frames_until([&] { return false; }, 2.5);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(exists(target() + ".part"));
    EXPECT_FALSE(exists(target()));

    // Dismissing during a download stops it the same way, and says so.
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Downloading));
    states.clear();
    updater->dismiss();
    EXPECT_EQ(states, (std::vector<std::string>{"available", "available"}));
    EXPECT_FALSE(updater->should_show_notice());
    EXPECT_FALSE(exists(target() + ".part"));
}

TEST_F(UpdaterServerTest, HttpsIsVerifiedWithTheTestsCertificateAndRefusedWithout) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"), nlohmann::json::object(), true);
    UpdaterSetup trusted = setup(server->base());
    trusted.extra_ca_file = kelvo::testing::TestCertificate::get().cert;
    add(trusted);
    updater->check_now();
    ASSERT_TRUE(settles_in(State::Available));
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Ready));

    restart();
    add(setup(server->base()));
    updater->check_now();
    ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; }));
    EXPECT_EQ(updater->state(), State::Idle);
}

TEST_F(UpdaterServerTest, AutoApplyInstallsTheOfferUnasked) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"));
    UpdaterSetup s = setup(server->base());
    s.auto_apply = true;
    add(s);
    updater->check_now();
    ASSERT_TRUE(frames_until([&] { return tree->quit_requested(); }));
    EXPECT_EQ(read_file(platform->exe), BUILD);
    ASSERT_EQ(platform->started.size(), 1u);
    EXPECT_EQ(platform->started[0].program, platform->exe);
}

}  // namespace
}  // namespace kelvo::test
