#include "engine/net/ed25519.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvo::net {
namespace {

std::string bytes(const char* hex) { return from_hex(hex).value(); }

// The first two vectors of RFC 8032 (section 7.1), their private keys written as PKCS#8 PEM.
struct Vector {
    const char* private_pem;
    const char* public_key;
    std::string message;
    const char* signature;
};
const std::vector<Vector> RFC_8032 = {
    {"-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n-----END PRIVATE KEY-----\n",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438"
     "e7a100b"},
    {"-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIEzNCJso/5banbbDRuwRTg9bijGfNaumJNqM9u1PuKb7\n-----END PRIVATE KEY-----\n",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "\x72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d2916"
     "12bb0c00"},
};

TEST(Ed25519, PublishedVectorsSignAndVerify) {
    for (const Vector& v : RFC_8032) {
        SCOPED_TRACE(v.public_key);
        EXPECT_EQ(to_hex(ed25519_public_key(v.private_pem).value_or("")), v.public_key);
        EXPECT_EQ(to_hex(ed25519_sign(v.private_pem, v.message).value_or("")), v.signature);
        EXPECT_TRUE(ed25519_verify(bytes(v.public_key), v.message, bytes(v.signature)));
    }
}

TEST(Ed25519, AnythingChangedFailsVerification) {
    const Vector& v = RFC_8032[1];
    const std::string key = bytes(v.public_key);
    const std::string signature = bytes(v.signature);
    std::string flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    std::string other_key = key;
    other_key[0] = static_cast<char>(other_key[0] ^ 1);
    EXPECT_FALSE(ed25519_verify(key, v.message, flipped));
    EXPECT_FALSE(ed25519_verify(key, "\x73", signature));
    EXPECT_FALSE(ed25519_verify(key, v.message + "\n", signature));
    EXPECT_FALSE(ed25519_verify(other_key, v.message, signature));
    EXPECT_FALSE(ed25519_verify(bytes(RFC_8032[0].public_key), v.message, signature));
    // Wrong lengths are refused, not read past.
    EXPECT_FALSE(ed25519_verify(key.substr(1), v.message, signature));
    EXPECT_FALSE(ed25519_verify(key, v.message, signature.substr(0, 63)));
    EXPECT_FALSE(ed25519_verify(key, v.message, signature + "x"));
    EXPECT_FALSE(ed25519_verify("", v.message, ""));
}

TEST(Ed25519, NewKeysSignWhatTheirPublicHalfVerifies) {
    const std::optional<Ed25519KeyPair> a = ed25519_generate();
    const std::optional<Ed25519KeyPair> b = ed25519_generate();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->private_pem.starts_with("-----BEGIN PRIVATE KEY-----\n"));
    EXPECT_EQ(a->public_key.size(), ED25519_PUBLIC_KEY_BYTES);
    EXPECT_NE(a->public_key, b->public_key);
    EXPECT_EQ(ed25519_public_key(a->private_pem), a->public_key);
    const std::string manifest = R"({"version": "9.0.0"})";
    const std::optional<std::string> signature = ed25519_sign(a->private_pem, manifest);
    ASSERT_TRUE(signature);
    EXPECT_EQ(ed25519_sign(a->private_pem, manifest), signature);  // the same every time
    EXPECT_TRUE(ed25519_verify(a->public_key, manifest, *signature));
    EXPECT_FALSE(ed25519_verify(b->public_key, manifest, *signature));
}

TEST(Ed25519, TextThatHoldsNoUsableKeyIsRefused) {
    // An elliptic-curve key of another kind, an encrypted one (refused without asking for its pass
    // phrase), a damaged one, and no key at all.
    const char* ec_key =
        "-----BEGIN PRIVATE KEY-----\n"
        "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgYrcGVkqhVDpwZ4BX\n"
        "lizTNbqZvPnrdc4yUTW4U4oCI1OhRANCAARNuigCLR9pzM0Wf9ODy5J5sYvoNiLe\n"
        "9BNozzrJkNOTcfGykQiJ7a0ylXMQ7jYdPnEp5fszuo2VC0ldcUZbqbCv\n"
        "-----END PRIVATE KEY-----\n";
    const char* encrypted =
        "-----BEGIN ENCRYPTED PRIVATE KEY-----\n"
        "MIGbMFcGCSqGSIb3DQEFDTBKMCkGCSqGSIb3DQEFDDAcBAjBZrPX/zm7awICCAAw\n"
        "DAYIKoZIhvcNAgkFADAdBglghkgBZQMEAQIEEDtoy7Utu5i1BdZiU+ggVGsEQIiU\n"
        "iSLchUZrFzOOO3h5CKDIsui/FfYcl/loO1oUlqCK8IWRAeKHfdtXmhDwQkQj/qf3\n"
        "ZT+xMny958X1/oidu8U=\n"
        "-----END ENCRYPTED PRIVATE KEY-----\n";
    const std::string damaged = std::string(RFC_8032[0].private_pem).replace(40, 4, "AAAA");
    for (const std::string& text : {std::string(ec_key), std::string(encrypted), damaged, std::string("clave"), std::string()}) {
        EXPECT_FALSE(ed25519_public_key(text)) << text;
        EXPECT_FALSE(ed25519_sign(text, "x")) << text;
    }
}

TEST(Ed25519, HexRoundTripsAndRefusesWhatIsNoHex) {
    EXPECT_EQ(to_hex(std::string("\x00\x7f\x80\xff", 4)), "007f80ff");
    EXPECT_EQ(from_hex("007F80ff"), std::string("\x00\x7f\x80\xff", 4));
    EXPECT_EQ(from_hex(""), std::string());
    for (const char* bad : {"0", "0g", "zz", " 00", "00 ", "0x00"}) EXPECT_FALSE(from_hex(bad)) << bad;
}

}  // namespace
}  // namespace kelvo::net
