#include "engine/net/http_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/io/temp_dir.h"
#include "tests/fixtures/net/test_server.h"

namespace kelvo::net {
namespace {

using Outcome = HttpRequest::Outcome;
using kelvo::testing::TestServer;

Url url(const std::string& text) {
    std::optional<Url> u = Url::parse(text);
    EXPECT_TRUE(u) << text;
    return u ? *u : *Url::parse("http://127.0.0.1/");
}

// Polls as the main loop would, once per "frame", until the request ends (or a generous deadline).
void run(HttpRequest& r, double seconds = 20.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r.poll() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HttpRequest, GetsIntoMemoryWithItsHeadersAndReportsEveryStatus) {
    TestServer server(R"({"/m": {"body": "{\"a\": 1}"}, "/gone": {"status": 410, "body": "no"}})");
    HttpGet get;
    get.headers = {"User-Agent: Kelvo/9.9"};
    auto ok = HttpRequest::start(url(server.url("/m")), get);
    ASSERT_TRUE(ok);
    run(*ok);
    EXPECT_EQ(ok->outcome(), Outcome::Completed);
    EXPECT_EQ(ok->status(), 200);
    EXPECT_EQ(ok->body(), "{\"a\": 1}");
    EXPECT_EQ(ok->announced(), 8);
    EXPECT_EQ(server.log().at(0), "GET /m Kelvo/9.9");

    // A status other than 200 is still a completed answer; the caller decides what it means.
    for (const char* path : {"/gone", "/missing"}) {
        auto r = HttpRequest::start(url(server.url(path)), {});
        run(*r);
        EXPECT_EQ(r->outcome(), Outcome::Completed) << path;
        EXPECT_EQ(r->status(), std::string(path) == "/gone" ? 410 : 404);
    }
}

TEST(HttpRequest, NoServerFailsWithoutStatus) {
    auto r = HttpRequest::start(url("http://127.0.0.1:" + std::to_string(kelvo::testing::unused_port()) + "/m"), {});
    ASSERT_TRUE(r);
    run(*r);
    EXPECT_EQ(r->outcome(), Outcome::Failed);
    EXPECT_EQ(r->status(), 0);
    EXPECT_FALSE(r->error_text().empty());
}

TEST(HttpRequest, WritesTheBodyIntoAFileAndCountsIt) {
    kelvo::testing::TempDir dir;
    TestServer server(R"({"/b": {"body": ")" + std::string(300000, 'k') + R"("}})");
    HttpGet get;
    get.file_path = dir.file("b.part");
    auto r = HttpRequest::start(url(server.url("/b")), get);
    run(*r);
    EXPECT_EQ(r->outcome(), Outcome::Completed);
    EXPECT_EQ(r->received(), 300000);
    EXPECT_EQ(read(dir.file("b.part")), std::string(300000, 'k'));

    // A file that cannot be created means no request at all.
    get.file_path = dir.file("no/such/folder/b.part");
    std::string why;
    EXPECT_FALSE(HttpRequest::start(url(server.url("/b")), get, &why));
    EXPECT_FALSE(why.empty());
}

TEST(HttpRequest, StopsABodyPastItsCapWhetherAnnouncedOrEndless) {
    TestServer server(R"({"/long": {"body": ")" + std::string(70000, 'x') + R"("}, "/quiet": {"body": ")" +
                      std::string(70000, 'x') + R"(", "announce": false}, "/endless": {"mode": "endless"}})");
    for (const char* path : {"/long", "/quiet", "/endless"}) {
        HttpGet get;
        get.max_bytes = 65536;
        auto r = HttpRequest::start(url(server.url(path)), get);
        run(*r);
        EXPECT_EQ(r->outcome(), Outcome::TooLarge) << path;
        EXPECT_LE(r->received(), 65536) << path;
        EXPECT_LE(r->body().size(), 65536u) << path;
    }
}

TEST(HttpRequest, CancelStopsAStalledTransferAndTheLateRestIsNeverRead) {
    TestServer server(R"({"/stall": {"body": ")" + std::string(20000, 's') +
                      R"(", "mode": "stall", "stall_after": 1000, "stall_seconds": 3}})");
    auto r = HttpRequest::start(url(server.url("/stall")), {});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (r->received() < 1000 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(r->received(), 1000);
    r->cancel();
    run(*r, 2.0);  // well inside the stall: a cancel that waited for the server would not be done
    ASSERT_TRUE(r->poll());
    EXPECT_EQ(r->outcome(), Outcome::Cancelled);
    EXPECT_EQ(r->received(), 1000);
}

TEST(HttpRequest, RedirectsAreAnswersNotDetours) {
    TestServer server(R"({"/r": {"status": 302, "headers": {"Location": "/target"}}, "/target": {"body": "here"}})");
    auto r = HttpRequest::start(url(server.url("/r")), {});
    run(*r);
    EXPECT_EQ(r->outcome(), Outcome::Completed);
    EXPECT_EQ(r->status(), 302);
    EXPECT_EQ(server.count("/target"), 0);
}

TEST(HttpRequest, HttpsIsVerifiedAgainstTrustedCertificatesOnly) {
    TestServer server(R"({"/m": {"body": "secreto"}})", true);
    HttpGet trusted;
    trusted.extra_ca_file = kelvo::testing::TestCertificate::get().cert;
    auto ok = HttpRequest::start(url(server.url("/m")), trusted);
    run(*ok);
    EXPECT_EQ(ok->outcome(), Outcome::Completed);
    EXPECT_EQ(ok->body(), "secreto");

    auto refused = HttpRequest::start(url(server.url("/m")), {});
    run(*refused);
    EXPECT_EQ(refused->outcome(), Outcome::Failed);
    EXPECT_EQ(refused->body(), "");
}

TEST(HttpRequest, OnlyHttpAndHttpsAreFetched) {
    kelvo::testing::TempDir dir;
    std::ofstream(dir.file("f")) << "local";
    auto r = HttpRequest::start(url("file://" + dir.file("f")), {});
    ASSERT_TRUE(r);
    run(*r);
    EXPECT_EQ(r->outcome(), Outcome::Failed);
    EXPECT_EQ(r->body(), "");
}

TEST(HttpRequest, LoopbackAddressesAreTheWholeOf127AndOnlyTheIpv6One) {
    auto v4 = [](const char* ip) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, ip, &a.sin_addr);
        return is_loopback_address(&a, sizeof a);
    };
    auto v6 = [](const char* ip) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        inet_pton(AF_INET6, ip, &a.sin6_addr);
        return is_loopback_address(&a, sizeof a);
    };
    EXPECT_TRUE(v4("127.0.0.1"));
    EXPECT_TRUE(v4("127.255.0.9"));
    EXPECT_FALSE(v4("128.0.0.1"));
    EXPECT_FALSE(v4("10.0.0.1"));
    EXPECT_TRUE(v6("::1"));
    EXPECT_FALSE(v6("::2"));
    EXPECT_FALSE(v6("::ffff:127.0.0.1"));
    EXPECT_FALSE(is_loopback_address(nullptr, 0));
}

TEST(Url, ParsesWithLibcurlAndCopiesIndependently) {
    std::optional<Url> u = Url::parse("https://example.org:8443/a?b#c");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->scheme(), "https");
    EXPECT_EQ(u->host(), "example.org");
    EXPECT_EQ(u->port(), "8443");
    EXPECT_FALSE(u->has_user());
    Url copy = *u;
    u.reset();
    EXPECT_EQ(copy.text(), "https://example.org:8443/a?b#c");
    EXPECT_TRUE(Url::parse("http://me@example.org/")->has_user());
    std::string why;
    EXPECT_FALSE(Url::parse("example.org/no-scheme", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(Url::parse(std::string_view("http://127.0.0.1/\0evil", 22)));
}

}  // namespace
}  // namespace kelvo::net
