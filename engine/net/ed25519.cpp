#include "engine/net/ed25519.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <climits>
#include <memory>

namespace kelvo::net {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// OpenSSL leaves the reasons of a failure in this thread's error queue; a later TLS call on the same
// thread must not read them as its own.
struct ClearErrors {
    ~ClearErrors() { ERR_clear_error(); }
};

// Refuses every pass phrase: an encrypted key fails at once instead of asking on the terminal.
int no_pass_phrase(char*, int, int, void*) { return -1; }

Pkey read_private(std::string_view pem) {
    if (pem.size() > INT_MAX) return nullptr;
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, no_pass_phrase, nullptr));
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

std::optional<std::string> raw_public(EVP_PKEY* key) {
    std::string out(ED25519_PUBLIC_KEY_BYTES, '\0');
    size_t n = out.size();
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(out.data()), &n) != 1 || n != ED25519_PUBLIC_KEY_BYTES)
        return std::nullopt;
    return out;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Ed25519KeyPair> ed25519_generate() {
    const ClearErrors clear;
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) return std::nullopt;
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) return std::nullopt;
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    if (length <= 0 || !data) return std::nullopt;
    std::optional<std::string> public_key = raw_public(key.get());
    if (!public_key) return std::nullopt;
    return Ed25519KeyPair{std::string(data, static_cast<size_t>(length)), std::move(*public_key)};
}

std::optional<std::string> ed25519_public_key(std::string_view private_pem) {
    const ClearErrors clear;
    Pkey key = read_private(private_pem);
    if (!key) return std::nullopt;
    return raw_public(key.get());
}

std::optional<std::string> ed25519_sign(std::string_view private_pem, std::string_view message) {
    const ClearErrors clear;
    Pkey key = read_private(private_pem);
    MdCtx ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return std::nullopt;
    // Ed25519 hashes the message itself: no digest is named, and it signs in one call.
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return std::nullopt;
    std::string signature(ED25519_SIGNATURE_BYTES, '\0');
    size_t n = signature.size();
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &n,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        n != ED25519_SIGNATURE_BYTES)
        return std::nullopt;
    return signature;
}

bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature) {
    const ClearErrors clear;
    if (public_key.size() != ED25519_PUBLIC_KEY_BYTES || signature.size() != ED25519_SIGNATURE_BYTES) return false;
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(public_key.data()),
                                         public_key.size()));
    MdCtx ctx(EVP_MD_CTX_new());
    if (!key || !ctx) return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string to_hex(std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        text += HEX[b >> 4];
        text += HEX[b & 15];
    }
    return text;
}

std::optional<std::string> from_hex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_value(text[i]);
        const int low = hex_value(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

}  // namespace kelvo::net
