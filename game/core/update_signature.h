#pragma once
// The signature of an update manifest. The server keeps it beside the manifest, at the manifest's
// address followed by ".sig": one line per signing key, each an Ed25519 signature of the
// manifest's exact bytes written as 128 hexadecimal digits. The manifest is trusted when one line
// is the signature of one of the keys the game trusts, so a new release key can sign beside the old
// one until every installed game knows it. The digest inside the manifest then vouches for the
// download. Pure functions over text; builds without the window or the tree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::update_signing {

// What follows the manifest's address to make its signature's.
inline constexpr const char* SIGNATURE_SUFFIX = ".sig";
// A signature file larger than this is refused unread (and its transfer stopped).
inline constexpr int64_t SIGNATURE_MAX_BYTES = 4096;
// More signature lines than this are refused: a rotation needs two or three.
inline constexpr size_t SIGNATURE_LINES_MAX = 8;

// The public keys of KELVO's releases, 64 hexadecimal digits each. Only ever the release keys: a
// test trusts its own key through the Updater's setup.
const std::vector<std::string>& release_keys();

// `key` is a public key written as 64 hexadecimal digits (either case).
bool is_public_key(std::string_view key);

// `signatures` (the signature file's text) holds a signature of `manifest` by one of `keys`;
// otherwise false, with the reason as a Spanish phrase in `refusal`.
bool check_signature(std::string_view manifest, std::string_view signatures, const std::vector<std::string>& keys,
                     std::string* refusal = nullptr);

// The signature file for `manifest`, one line by each private key (PEM text) in order; nullopt
// when one of them cannot sign. The release tool and the tests write signatures with it.
std::optional<std::string> sign_manifest(std::string_view manifest, const std::vector<std::string>& private_keys);

}  // namespace kelvo::update_signing
