// The manifest, address, version and size rules of the self-update, as tables.

#include <gtest/gtest.h>

#include "engine/net/ed25519.h"
#include "game/core/update_address.h"
#include "game/core/update_manifest.h"
#include "game/core/update_signature.h"
#include "tests/game/core/updater_fixture.h"

namespace kelvo::test {
namespace {

using namespace update_rules;

// Kept in lower case because parsed digests are compared with it after an upper-case one has been
// normalised.
const std::string DIGEST = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// A remote https base with a path and no trailing slash. The path shows whether relative download
// addresses keep it when joined.
const std::string BASE = "https://example.org/kelvo";

// A manifest with one member replaced (a null value removes it).
std::string with(const std::string& key, nlohmann::json value) {
    // Every member here is acceptable and 1.3.0 is newer than the 1.2.0 the tests pass as current,
    // so a refusal can be put down to the one member a case changes.
    nlohmann::json m = {{"version", "1.3.0"},
                        {"sha256", DIGEST},
                        {"size", 1024},
                        {"url", "https://example.org/b/Kelvo-1.3.0.bin"},
                        {"fileName", "Kelvo-1.3.0.bin"}};
    // Passing nullptr therefore tests a missing member; a member that is present with a JSON null
    // cannot be built this way.
    if (value.is_null())
        m.erase(key);
    else
        m[key] = value;
    return m.dump();
}

using ManifestRules = UserDirTest;

TEST_F(ManifestRules, AcceptedManifestsBecomeTheOfferedRecord) {
    UpdateInfo plain = parse_manifest(with("notes", "Novedades"), "1.2.0", "", BASE);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain.version, "1.3.0");
    EXPECT_EQ(plain.size, 1024);
    EXPECT_EQ(plain.notes, "Novedades");
    EXPECT_EQ(plain.file_name, "Kelvo-1.3.0.bin");
    EXPECT_EQ(plain.download_url, "https://example.org/b/Kelvo-1.3.0.bin");
    ASSERT_TRUE(plain.download);
    EXPECT_FALSE(plain.download->loopback);

    std::string upper = DIGEST;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    EXPECT_EQ(parse_manifest(with("sha256", upper), "1.2.0", "", BASE).sha256, DIGEST);

    // A path with a leading slash is appended to the whole base, so /kelvo is kept. Ordinary URL
    // resolution would drop it and give example.org/builds/k.bin.
    UpdateInfo joined = parse_manifest(with("url", "/builds/k.bin"), "1.2.0", "", BASE);
    EXPECT_EQ(joined.download_url, "https://example.org/kelvo/builds/k.bin");
    EXPECT_EQ(joined.download->url.host(), "example.org");

    // A bare host is stored as its parser writes it back, the address that is fetched.
    EXPECT_EQ(parse_manifest(with("url", "https://example.org"), "1.2.0", "", BASE).download_url, "https://example.org/");

    // 1000 two-byte letters: cut at 400 letters, not 400 bytes, and never inside one.
    std::string notes;
    for (int i = 0; i < 1000; ++i) notes += "ñ";
    // Each ñ takes two bytes in UTF-8, so 400 letters are the first 800 bytes.
    EXPECT_EQ(parse_manifest(with("notes", notes), "1.2.0", "", BASE).notes, notes.substr(0, 800));
    EXPECT_EQ(parse_manifest(with("notes", nullptr), "1.2.0", "", BASE).notes, "");
    // A whole number written as a float is accepted, while 1.5 is refused in the table below: the
    // value counts, not its JSON type.
    EXPECT_EQ(parse_manifest(with("size", 1024.0), "1.2.0", "", BASE).size, 1024);
    // The limit is inclusive. One byte more is refused in the table below.
    EXPECT_EQ(parse_manifest(with("size", SIZE_MAX_BYTES), "1.2.0", "", BASE).size, SIZE_MAX_BYTES);
    EXPECT_TRUE(log_lines.empty());
}

TEST_F(ManifestRules, EachBrokenRuleRefusesWithOneLineNamingIt) {
    struct Case {
        std::string text;
        std::string line;  // part of the one log line
    };
    // Apart from the texts that are no manifest at all, each case changes one member of an
    // accepted manifest. The oversized text is only spaces, so it is not JSON either, yet the
    // expected line names the size limit: length has to be judged before parsing. The versions at
    // the end are well formed and fail only because they are not above 1.2.0, with 1.2 counting as
    // equal to it.
    const std::vector<Case> cases = {
        {"{no json", "no es JSON"},
        {"[1, 2]", "no es un objeto"},
        {with("sha256", DIGEST.substr(1)), "«sha256»"},
        {with("sha256", DIGEST.substr(1) + "g"), "«sha256»"},
        {with("version", "1.2.3.4.5"), "«version»"},
        {with("version", "1.12345678901"), "«version»"},
        {with("version", "1"), "«version»"},
        {with("version", 13), "«version»"},
        {with("size", 0), "«size»"},
        {with("size", -1), "«size»"},
        {with("size", 1.5), "«size»"},
        {with("size", SIZE_MAX_BYTES + 1), "«size»"},
        {with("size", "1024"), "«size»"},
        {with("fileName", ".cfg"), "«fileName»"},
        {with("fileName", "a/b"), "«fileName»"},
        {with("fileName", "a\\b"), "«fileName»"},
        {with("fileName", "CON"), "«fileName»"},
        {with("fileName", "nul.txt"), "«fileName»"},
        {with("fileName", "Com7.bin"), "«fileName»"},
        {with("fileName", "a:b"), "«fileName»"},
        {with("fileName", "x."), "«fileName»"},
        {with("fileName", "x.bin.part"), "«fileName»"},
        {with("fileName", "ñ.bin"), "«fileName»"},
        {with("fileName", std::string(65, 'a')), "«fileName»"},
        {with("fileName", nullptr), "«fileName»"},
        {with("url", "http://example.org/b"), "«url»"},
        {with("url", "http://127.0.0.1.evil.example/b"), "«url»"},
        {with("url", nullptr), "falta «url»"},
        // A remote server may not send the game to a service on the player's own machine.
        {with("url", "http://127.0.0.1:8080/b"), "este mismo equipo"},
        {with("url", "http://localhost/b"), "este mismo equipo"},
        {with("url", "http://[::1]/b"), "este mismo equipo"},
        {with("url", "https://127.0.0.1/b"), "este mismo equipo"},
        {std::string(MANIFEST_MAX_BYTES + 1, ' '), "64 KiB"},
        {with("version", "1.2.0"), "no es más nueva"},
        {with("version", "1.2"), "no es más nueva"},
        {with("version", "1.1.9"), "no es más nueva"},
    };
    for (const Case& c : cases) {
        log_lines.clear();
        // The text is cut to 200 bytes in messages because one case is longer than 64 KiB.
        EXPECT_TRUE(parse_manifest(c.text, "1.2.0", "", BASE).empty()) << c.text.substr(0, 200);
        ASSERT_EQ(log_lines.size(), 1u) << c.text.substr(0, 200);
        EXPECT_NE(log_lines[0].find(c.line), std::string::npos) << log_lines[0];
    }
    log_lines.clear();
    // The third argument is a second version the offer must exceed. An offer of 1.3.0 is refused
    // against 1.3.0 and also against 1.3, since missing groups count as zero, while 1.2.9 does not
    // stand in its way.
    EXPECT_TRUE(parse_manifest(with("version", "1.3.0"), "1.2.0", "1.3.0", BASE).empty());
    EXPECT_TRUE(parse_manifest(with("version", "1.3.0"), "1.2.0", "1.3", BASE).empty());
    // One line for each of the two refusals above, so this path logs as the table's cases do.
    EXPECT_EQ(log_lines.size(), 2u);
    EXPECT_FALSE(parse_manifest(with("version", "1.3.0"), "1.2.0", "1.2.9", BASE).empty());
}

TEST_F(ManifestRules, OnlyALoopbackServerMayOfferALoopbackDownload) {
    for (const char* base : {"http://127.0.0.1:9/k", "http://localhost:9", "https://[::1]/k"}) {
        // The same download address is refused in the table above when the base is remote, so here
        // the base alone makes the difference.
        const UpdateInfo info = parse_manifest(with("url", "http://127.0.0.1:8080/b"), "1.2.0", "", base);
        ASSERT_FALSE(info.empty()) << base;
        EXPECT_TRUE(info.download->loopback) << base;
    }
    // A relative path joins the base, which was judged already: a remote base stays remote.
    EXPECT_FALSE(parse_manifest(with("url", "/b"), "1.2.0", "", BASE).download->loopback);
    EXPECT_TRUE(log_lines.empty());
}

using AddressRules = UserDirTest;

// For accepted addresses refusal is empty and not looked at; for refused ones loopback is false
// and only the phrase counts.
struct AddressCase {
    const char* text;
    bool accepted;
    bool loopback;
    const char* refusal;  // part of the rule's phrase
};

const std::vector<AddressCase> ADDRESSES = {
    {"http://example.org/b", false, false, "http sin cifrar"},
    {"http://127.0.0.1.evil.example/b", false, false, "http sin cifrar"},
    {"http://127.0.0.1@evil.example/b", false, false, "usuario"},
    {"http://127.0.0.1:80@evil.example/b", false, false, "usuario"},
    {"http://2130706433/b", false, false, "tal cual"},
    {"http://[::ffff:127.0.0.1]/b", false, false, "http sin cifrar"},
    {"http:\\\\127.0.0.1\\b", false, false, "barra invertida"},
    {"http://%31%32%37.0.0.1/b", false, false, "escapes"},
    {" https://example.org/b", false, false, "espacios"},
    {"https://exämple.org/b", false, false, "no ASCII"},
    {"ftp://example.org/b", false, false, "no empieza"},
    {"file:///etc/passwd", false, false, "no empieza"},
    {"https://", false, false, "no dice el servidor"},
    {"http://127.0.0.1:8080/b", true, true, ""},
    {"http://[::1]/b", true, true, ""},
    {"http://localhost/b", true, true, ""},
    {"https://127.0.0.1/b", true, true, ""},
    {"https://example.org/b", true, false, ""},
};

TEST_F(AddressRules, EveryAddressIsParsedOnceAndJudgedAsWritten) {
    for (const AddressCase& c : ADDRESSES) {
        std::string why;
        std::optional<UpdateAddress> a = check_update_address(c.text, &why);
        EXPECT_EQ(a.has_value(), c.accepted) << c.text;
        if (a) {
            EXPECT_EQ(a->loopback, c.loopback) << c.text;
            // The parsed address must give back the text unchanged, so what was judged is also
            // what would be fetched.
            EXPECT_EQ(a->url.text(), c.text);
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.text << ": " << why;
        }
    }
}

TEST_F(AddressRules, TheSameTableAsBaseDecidesChecksAndAutoApply) {
    for (const AddressCase& c : ADDRESSES) {
        log_lines.clear();
        // A new setup, platform and tree for each row, so no updater state carries over from one
        // address to the next.
        UpdaterSetup s;
        s.base_url = c.text;
        s.auto_apply = true;
        s.exported = true;
        s.updates_dir = file("updates");
        auto platform = std::make_shared<FakePlatform>();
        s.platform = platform;
        SceneTree tree;
        Updater* u = tree.add_service(std::make_unique<Updater>(s));
        EXPECT_EQ(u->auto_apply(), c.accepted && c.loopback) << c.text;
        // An unusable base is told once and checks nothing.
        EXPECT_EQ(log_lines.size(), c.accepted ? 0u : 1u) << c.text;
        if (!c.accepted) {
            u->check_now();
            EXPECT_EQ(u->state(), Updater::State::Idle) << c.text;
            EXPECT_EQ(u->base_url(), "");
        }
    }
    EXPECT_EQ(Updater::base_url_from(nullptr), Updater::DEFAULT_BASE_URL);
    EXPECT_EQ(Updater::base_url_from("   "), Updater::DEFAULT_BASE_URL);
    // Surrounding white space and the trailing slash are removed. A path such as /builds/k.bin can
    // then be appended without doubling the slash.
    EXPECT_EQ(Updater::base_url_from("  http://127.0.0.1:9/x/ \n"), "http://127.0.0.1:9/x");
    EXPECT_TRUE(check_update_address(Updater::DEFAULT_BASE_URL));
}

using SignatureRules = UserDirTest;

TEST_F(SignatureRules, OneLineByATrustedKeyOverTheExactBytesIsEnough) {
    const std::string text = manifest("1.3.0", "build", "/b");
    const std::string good = signature_of(text);
    // A fresh pair is generated on each run, so this signature is well formed but comes from a key
    // the check is not given.
    const std::string other_key = net::ed25519_generate().value().private_pem;
    const std::string by_other = signature_of(text, {other_key});
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string changed = text;
    // The closing brace becomes a space. The length stays the same, so only the signature check
    // can notice the change.
    changed.back() = ' ';
    struct Case {
        const char* name;
        std::string manifest, signatures;
        const char* refusal;  // "" when accepted
    };
    // Accepted cases show that surrounding blanks, CRLF endings, upper-case digits and lines by
    // unknown keys or in unknown forms do no harm next to one good line. The last two refusals
    // start from valid signatures: nine good lines fail on the count alone, and a good line padded
    // past the limit fails on size. Joining by_other and good works because each signature ends
    // its own line.
    const std::vector<Case> cases = {
        {"plain", text, good, ""},
        {"written on another system", text, "  " + good.substr(0, 128) + " \r\n\r\n", ""},
        {"upper case", text, upper, ""},
        {"after another key's line", text, by_other + good, ""},
        {"after a line of a later form", text, "ed448:abcd\n" + good, ""},
        {"another key", text, by_other, "ninguna clave de KELVO"},
        {"one byte changed", changed, good, "ninguna clave de KELVO"},
        {"one digit short", text, good.substr(0, 127), "128 cifras"},
        {"empty", text, "", "vacía"},
        {"blank lines", text, "\n \r\n\t\n", "vacía"},
        {"nine lines", text, signature_of(text, std::vector<std::string>(9, test_private_key())), "más de 8"},
        {"oversized", text, good + std::string(update_signing::SIGNATURE_MAX_BYTES, ' '), "4 KiB"},
    };
    for (const Case& c : cases) {
        std::string why;
        // Only the test key is passed as trusted, so the outcome does not depend on the shipped
        // release keys.
        const bool accepted = update_signing::check_signature(c.manifest, c.signatures, {test_public_key()}, &why);
        EXPECT_EQ(accepted, c.refusal[0] == '\0') << c.name << ": " << why;
        if (!accepted) {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.name << ": " << why;
        }
    }
    // A key in the list that is no key is passed over; no key at all trusts nothing.
    EXPECT_TRUE(update_signing::check_signature(text, good, {"zz", test_public_key()}));
    // An empty key list must refuse even a good signature; it does not fall back on the release
    // keys.
    EXPECT_FALSE(update_signing::check_signature(text, good, {}));
}

// The shipped list holds release keys only: never the tests' own, whose private half is public.
TEST(UpdateSigning, TheGameTrustsReleaseKeysAndNeverTheTestKey) {
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(update_signing::release_keys().empty());
    for (const std::string& key : update_signing::release_keys()) {
        EXPECT_TRUE(update_signing::is_public_key(key)) << key;
        EXPECT_NE(key, test_public_key());
    }
    // Derives the public key from the private one to show that the two fixture files belong
    // together. If they drifted apart, the inequality above could hold while the list contained
    // the real test key.
    EXPECT_EQ(net::to_hex(net::ed25519_public_key(test_private_key()).value_or("")), test_public_key());
}

TEST(UpdateRules, VersionsCompareGroupByGroup) {
    struct Case {
        const char *a, *b;
        int expected;
    };
    // Groups compare as numbers, so 1.10 is above 1.9, where comparing text would say the
    // opposite. Missing groups count as zero, which makes 1.2 equal to 1.2.0. The ten-digit groups
    // do not fit in 32 bits, so a narrower type would get that row wrong.
    for (const Case& c : std::vector<Case>{{"1.2", "1.2.0", 0},
                                           {"1.10", "1.9", 1},
                                           {"1.9", "1.10", -1},
                                           {"2.0", "1.99.99", 1},
                                           {"1.2.0.1", "1.2", 1},
                                           {"9999999999.0", "9999999998.9", 1},
                                           {"0.0.0", "0.0", 0}})
        EXPECT_EQ(compare_versions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    for (const char* v : {"1.4", "1.4.2.17", "0.0", "9999999999.1"}) EXPECT_TRUE(is_valid_version(v)) << v;
    // Together with the accepted list this gives two to four groups of one to ten digits, with no
    // prefix, suffix or blank.
    for (const char* v : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.12345678901", "1.a", "v1.2", "1.2 "})
        EXPECT_FALSE(is_valid_version(v)) << v;
}

TEST(UpdateRules, SizesReadInMegabytesWithTheDecimalComma) {
    // A megabyte is 1048576 bytes here: 1572864 / 1048576 = 1.5, shown with a comma. Small values
    // keep one decimal even when it is zero, as in 99,0, while 150 and above are shown whole.
    EXPECT_EQ(human_size(1572864), "1,5 MB");
    EXPECT_EQ(human_size(150 * 1048576LL), "150 MB");
    EXPECT_EQ(human_size(300 * 1048576LL), "300 MB");
    EXPECT_EQ(human_size(0), "0,0 MB");
    EXPECT_EQ(human_size(99 * 1048576LL), "99,0 MB");
    // There is no larger unit: 1024 megabytes stay in MB and get no thousands separator.
    EXPECT_EQ(human_size(1048576LL * 1024), "1024 MB");
}

}  // namespace
}  // namespace kelvo::test
