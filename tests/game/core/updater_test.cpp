// The Updater against a real web server on 127.0.0.1: check, offer, download, verify, and the
// hostile answers.

#include <gtest/gtest.h>

#include "engine/net/ed25519.h"
#include "tests/fixtures/net/test_server.h"
#include "tests/game/core/updater_fixture.h"

namespace kelvo::test {
namespace {

using kelvo::testing::TestServer;
using State = Updater::State;

const std::string CHECK = "/api/updates/linux-x64";
const std::string SIGNATURE = CHECK + ".sig";
// 300005 bytes, 300000 of filling and 5 of text: far above the 1000-byte offer and the 5000-byte
// stall used below.
const std::string BUILD = std::string(300000, 'K') + "nueva";

nlohmann::json route(const std::string& body) { return {{"body", body}}; }

// Each test starts its own web server, mostly through serve(); offered() then takes the service as
// far as a signed offer. The offers that get downloaded are for version 1.3.0, so their build is
// stored at target().
class UpdaterServerTest : public UpdaterTest {
protected:
    // A server answering the check with `manifest_text` signed by the test key (unless `extra`
    // says otherwise) and serving the build at "/b/build".
    std::unique_ptr<TestServer> serve(const std::string& manifest_text, nlohmann::json extra = nlohmann::json::object(),
                                      bool https = false) {
        write_file(file("served.bin"), BUILD);
        nlohmann::json routes = extra;
        // The check's route is set unconditionally, while a signature or build already in `extra`
        // is kept; that is how the tests plant a bad signature or a failing download. The default
        // signature covers exactly the bytes served, since one changed byte would make it invalid.
        routes[CHECK] = route(manifest_text);
        if (!routes.contains(SIGNATURE)) routes[SIGNATURE] = route(signature_of(manifest_text));
        if (!routes.contains("/b/build")) routes["/b/build"] = {{"body_file", file("served.bin")}};
        return std::make_unique<TestServer>(routes.dump(), https);
    }
    // Checks against `server` and waits for the offer.
    void offered(const TestServer& server, bool with_settings = false) {
        add(setup(server.base()), with_settings);
        updater->check_now();
        // Waiting for the end of Checking rather than for Available lets a refused check fail at
        // once, with the last log line as the reason.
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
    // The manifest gives the relative "/b/build"; the offer holds it already resolved against the
    // server.
    EXPECT_EQ(updater->info().download_url, server->url("/b/build"));
    EXPECT_EQ(updater->info().size, static_cast<int64_t>(BUILD.size()));
    EXPECT_TRUE(updater->should_show_notice());
    EXPECT_EQ(server->count(CHECK), 1);
    EXPECT_EQ(server->log().at(0), "GET " + CHECK + " Kelvo/1.2.0");
    EXPECT_EQ(server->log().at(1), "GET " + SIGNATURE + " Kelvo/1.2.0");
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
        // No route is given for the signature, and "/good" holds an acceptable manifest, so a
        // redirect that was followed would show in the count of "/good".
        nlohmann::json routes = {{CHECK, answer}, {"/good", route(manifest("1.3.0", BUILD, "/b/build"))}};
        TestServer server(routes.dump());
        restart();
        add(setup(server.base()), true);
        settings->autosave = false;
        settings->skipped_update = "1.4.0";
        updater->check_now();
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; })) << name;
        EXPECT_EQ(updater->state(), State::Idle) << name;
        // These end in Idle, not Error, and leave `failures` empty: a check that finds nothing
        // usable must not disturb the player.
        EXPECT_EQ(states, (std::vector<std::string>{"checking", "idle"})) << name;
        EXPECT_TRUE(failures.empty()) << name;
        EXPECT_FALSE(updater->should_show_notice()) << name;
        EXPECT_EQ(server.count("/good"), 0) << name;
        // Nothing was offered, so no signature was asked for.
        EXPECT_EQ(server.count(SIGNATURE), 0) << name;
        EXPECT_FALSE(exists(file("updates"))) << name;
    }
}

// An impersonated or compromised server: the manifest offers a build, but its signature is missing,
// by a key the game does not trust, of other bytes, or no signature at all. The card is told,
// nothing is fetched, and trying again only asks the server again.
TEST_F(UpdaterServerTest, AnOfferWithoutATrustedSignatureIsToldAndNeverFetched) {
    const std::string text = manifest("1.3.0", BUILD, "/b/build");
    // A valid key pair made for this run, so its signature is well formed and fails only because
    // the game does not trust the key.
    const std::string other_key = net::ed25519_generate().value().private_pem;
    std::string changed = text;
    // Only a phrase changes, so the text still parses and offers 1.3.0; what no longer holds is
    // the signature made over the earlier bytes.
    changed.replace(changed.find("Más cuadros."), 12, "Más cuadros!");
    struct Case {
        const char* name;
        std::string served;        // the manifest's bytes as served
        nlohmann::json signature;  // the route of its signature
        const char* line;          // part of the one log line
    };
    // The last three differ in how the answer is malformed. An Ed25519 signature has 64 bytes,
    // hence 128 hexadecimal digits. The oversized one is made of valid digits, 5000 of them
    // against a cap of 4096 bytes, so it is its length that is reported.
    const std::vector<Case> cases = {
        {"missing", text, {{"status", 404}, {"body", ""}}, "no da su firma (respondió 404"},
        {"another key", text, route(signature_of(text, {other_key})), "ninguna clave de KELVO"},
        {"changed after signing", changed, route(signature_of(text)), "ninguna clave de KELVO"},
        {"not a signature", text, route("firmado por mí\n"), "128 cifras"},
        {"empty", text, route(""), "vacía"},
        {"oversized", text, route(std::string(5000, '0')), "4 KiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = serve(c.served, {{SIGNATURE, c.signature}});
        restart();
        add(setup(server->base()));
        int offers = 0;
        updater->update_available.connect([&](const UpdateInfo&) { ++offers; });
        updater->check_now();
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; }));
        EXPECT_EQ(updater->state(), State::Error);
        EXPECT_EQ(updater->last_error(), Updater::MSG_UNSIGNED);
        EXPECT_EQ(failures, std::vector<std::string>{Updater::MSG_UNSIGNED});
        ASSERT_EQ(log_lines.size(), 1u);
        EXPECT_NE(log_lines[0].find("el manifiesto de la versión 1.3.0 se rechaza"), std::string::npos) << log_lines[0];
        EXPECT_NE(log_lines[0].find(c.line), std::string::npos) << log_lines[0];
        EXPECT_TRUE(updater->should_show_notice());
        EXPECT_TRUE(updater->offer_unsigned());
        EXPECT_EQ(updater->info().version, "1.3.0");
        // The version is kept so that the notice can name it, but `download` is false, and in this
        // state start_download() makes a new check instead of fetching the build.
        EXPECT_FALSE(updater->info().download);

        // "Reintentar" asks again; a build of the right size already stored is not even looked at.
        write_file(target(), BUILD);
        updater->start_download();
        EXPECT_EQ(updater->state(), State::Checking);
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; }));
        EXPECT_EQ(updater->state(), State::Error);
        EXPECT_EQ(server->count(CHECK), 2);
        EXPECT_EQ(server->count("/b/build"), 0);
        EXPECT_EQ(offers, 0);
        EXPECT_EQ(updater->downloaded_path(), "");
        // Removed so that the next case does not begin with a stored build.
        std::filesystem::remove_all(file("updates"));
    }
}

TEST_F(UpdaterServerTest, ARetryTakesTheSignatureTheServerMended) {
    // Published in the wrong order: the manifest is up before its signature.
    const std::string text = manifest("1.3.0", BUILD, "/b/build");
    // The first request for the signature gets a 404 and the next one gets the answer under
    // "then", so the same manifest is refused once and accepted on the retry.
    auto server = serve(text, {{SIGNATURE, {{"status", 404}, {"body", ""}, {"then", route(signature_of(text))}}}});
    add(setup(server->base()));
    updater->check_now();
    ASSERT_TRUE(settles_in(State::Error));
    // In this state start_download() means a new check; the second call further down, with an
    // accepted offer, is the one that downloads.
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Available));
    EXPECT_FALSE(updater->offer_unsigned());
    ASSERT_TRUE(updater->info().download);
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Ready));
    EXPECT_EQ(read_file(target()), BUILD);
}

// A new release key signs beside the old one: games that know either take the offer.
TEST_F(UpdaterServerTest, EitherKeyOfARotationIsEnough) {
    const net::Ed25519KeyPair next = net::ed25519_generate().value();
    const std::string next_public = net::to_hex(next.public_key);
    const std::string text = manifest("1.3.0", BUILD, "/b/build");
    struct Case {
        const char* name;
        std::vector<std::string> signers;
        std::vector<std::string> trusted;
    };
    // In the first two cases the signature the game can use is the second one given, so reading
    // just the first would fail. In the third, the only signature matches the second trusted key,
    // so trying just the first key would fail.
    const std::vector<Case> cases = {
        {"old game, both sign", {next.private_pem, test_private_key()}, {test_public_key()}},
        {"new game, both sign", {test_private_key(), next.private_pem}, {next_public}},
        {"new game knowing both, new signs", {next.private_pem}, {test_public_key(), next_public}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = serve(text, {{SIGNATURE, route(signature_of(text, c.signers))}});
        restart();
        UpdaterSetup s = setup(server->base());
        s.trusted_keys = c.trusted;
        add(s);
        updater->check_now();
        ASSERT_TRUE(frames_until([&] { return updater->state() != State::Checking; }));
        EXPECT_EQ(updater->state(), State::Available);
    }
}

TEST_F(UpdaterTest, TheTestKeyIsTrustedOnlyWithALoopbackServer) {
    struct Case {
        const char* base;
        std::string test_key;
        bool trusted;
        const char* line;
    };
    // Plain and secure loopback addresses both admit the test key, by number or by name. A
    // well-formed key is refused for example.org, and the short one is refused even on loopback,
    // because a 32-byte public key takes 64 hexadecimal digits.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:9", test_public_key(), true, "clave de prueba"},
        {"https://localhost:9/k", test_public_key(), true, "clave de prueba"},
        {"https://example.org", test_public_key(), false, "solo vale con un servidor en este mismo equipo"},
        {"http://127.0.0.1:9", "e7e9", false, "no son 64 cifras"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        restart();
        UpdaterSetup s = setup(c.base);
        const std::string release = update_signing::release_keys().front();
        // The malformed entry is dropped with a log line and the valid one before it stays, so one
        // bad key does not take the others with it.
        s.trusted_keys = {release, "no es una clave"};
        s.test_key = c.test_key;
        add(s);
        std::vector<std::string> expected = {release};
        // An accepted test key is added after the release key and does not replace it.
        if (c.trusted) expected.push_back(c.test_key);
        EXPECT_EQ(updater->trusted_keys(), expected);
        ASSERT_EQ(log_lines.size(), 2u);
        EXPECT_NE(log_lines[0].find("«no es una clave» no es una clave pública"), std::string::npos) << log_lines[0];
        EXPECT_NE(log_lines[1].find(c.line), std::string::npos) << log_lines[1];
    }
}

TEST_F(UpdaterServerTest, OversizedAndEndlessManifestsAreStoppedAtTheirCap) {
    // The three exceed the cap in different ways: a body of 70002 bytes, a body with no end, and
    // 70000 bytes with no length announced. The cap of 64 KiB is 65536 bytes. Leading spaces are
    // legal in JSON, so the first would parse if it were let through.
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
    // Nothing listens on an unused port, so the connection itself fails; plain http passes the
    // manifest's rules here because the address is loopback.
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(kelvo::testing::unused_port()) + "/b";
    // "/missing" has no route and gets a 404. Both builds are offered normally, since the address
    // is first tried by the download.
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
    // Connected after the offer and before start_download(), so that the first report, with 0
    // bytes, is caught.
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
        // The offer describes just the first 1000 bytes of BUILD while the server sends 300005.
        // With the length announced the excess is known before the body; without it, only counting
        // the bytes as they arrive can reveal it.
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
    // The digest is that of another text of equal length, 300005 bytes, so the size agrees and
    // only the digest can refuse the file.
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
    // The second request is waited for too, since Error alone could still be the first attempt's.
    // No stored file is left to verify, so the retry has to ask the server.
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
    // Cleared so that the list below shows this attempt alone: a stored file of the offered size
    // goes straight to "verifying", without "downloading".
    states.clear();
    updater->start_download();
    ASSERT_TRUE(settles_in(State::Ready));
    EXPECT_EQ(states, (std::vector<std::string>{"verifying", "ready"}));
    EXPECT_EQ(server->count("/b/build"), 0);
}

TEST_F(UpdaterServerTest, CancellingAStalledDownloadDeletesItAndItsLateEndChangesNothing) {
    // The server sends 5000 bytes, then pauses for 1.5 s, which holds the download half done long
    // enough to cancel it.
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"),
                        {{"/b/build", {{"body", BUILD}, {"mode", "stall"}, {"stall_after", 5000}, {"stall_seconds", 1.5}}}});
    offered(*server);
    int64_t done = 0;
    updater->download_progress.connect([&](int64_t d, int64_t) { done = d; });
    updater->start_download();
    // Waiting for the 5000 bytes makes sure the .part file is there before the cancel, so its
    // absence afterwards means something.
    ASSERT_TRUE(frames_until([&] { return done >= 5000; }));
    EXPECT_TRUE(exists(target() + ".part"));
    updater->cancel_download();
    EXPECT_EQ(updater->state(), State::Available);
    EXPECT_FALSE(exists(target() + ".part"));

    // The server finishes its answer after the stall; nothing may come of it.
    states.clear();
    // The condition is never true, so the full 2.5 s pass, which outlasts the 1.5 s stall.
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
    // The first "available" comes from stopping the download and the second from the dismissal,
    // which announces the state even when it is unchanged.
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
    // Without the extra certificate file the connection is refused, and like other failed checks
    // this ends in Idle: no manifest was received, so there is no offer to report as unsigned.
    EXPECT_EQ(updater->state(), State::Idle);
}

TEST_F(UpdaterServerTest, AutoApplyInstallsTheOfferUnasked) {
    auto server = serve(manifest("1.3.0", BUILD, "/b/build"));
    UpdaterSetup s = setup(server->base());
    s.auto_apply = true;
    add(s);
    updater->check_now();
    // One check_now() leads through offer, download, verification and installation with no further
    // call; when the quit request is seen, the executable has been replaced and started.
    ASSERT_TRUE(frames_until([&] { return tree->quit_requested(); }));
    EXPECT_EQ(read_file(platform->exe), BUILD);
    ASSERT_EQ(platform->started.size(), 1u);
    EXPECT_EQ(platform->started[0].program, platform->exe);
}

}  // namespace
}  // namespace kelvo::test
