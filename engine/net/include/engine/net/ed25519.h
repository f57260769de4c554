#pragma once
// Ed25519 signatures of whole messages: what the self-update checks a manifest with and what the
// release tool signs it with. Public keys (32 bytes) and signatures (64 bytes) are raw bytes, with
// hexadecimal helpers for carrying them as text; a private key is PKCS#8 PEM text, the form
// `openssl genpkey -algorithm ed25519` also writes. Verifying needs no private key and never
// throws; every function answers a failure with nullopt or false.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::net {

inline constexpr size_t ED25519_PUBLIC_KEY_BYTES = 32;
inline constexpr size_t ED25519_SIGNATURE_BYTES = 64;

struct Ed25519KeyPair {
    // PKCS#8 PEM ("-----BEGIN PRIVATE KEY-----"), not encrypted: keep it out of every repository.
    std::string private_pem;
    // 32 raw bytes.
    std::string public_key;
};

// A new key pair from the system's random source; nullopt when none could be made.
std::optional<Ed25519KeyPair> ed25519_generate();
// The public key of a PEM private key; nullopt when the text holds no unencrypted Ed25519 key.
std::optional<std::string> ed25519_public_key(std::string_view private_pem);
// The 64-byte signature of `message`; nullopt when the text holds no unencrypted Ed25519 key.
std::optional<std::string> ed25519_sign(std::string_view private_pem, std::string_view message);
// `signature` is the signature of `message` by `public_key`. Any length but 32 and 64 is false.
bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature);

// Lower-case hexadecimal digits of `bytes`.
std::string to_hex(std::string_view bytes);
// The bytes that pairs of hexadecimal digits (either case) write; nullopt for an odd count or
// anything else in the text.
std::optional<std::string> from_hex(std::string_view text);

}  // namespace kelvo::net
