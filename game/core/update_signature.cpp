/*
 * Decides whether a manifest's exact bytes were signed by one of a given list of Ed25519 keys, and
 * writes such signatures. check_signature gathers the readable lines, then tries the keys against
 * them until one pair verifies; sign_manifest writes the form it reads.
 */
#include "game/core/update_signature.h"

#include <algorithm>

#include "engine/net/ed25519.h"

namespace kelvo::update_signing {

namespace {

// Returns false so that a caller can give the reason and leave in one statement.
bool refuse(std::string* refusal, const char* why) {
    if (refusal) *refusal = why;
    return false;
}

std::string_view trimmed(std::string_view line) {
    // Dropping "\r" lets a file with Windows line ends be read too.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

const std::vector<std::string>& release_keys() {
    // A new key is added here a release before it signs, and the old one leaves once no installed
    // build needs it. Their private halves are kept off this repository (see the README).
    static const std::vector<std::string> KEYS = {
        // "kelvo-1", made with tools/firma.
        "961b365c04fb62c102beaad4300249e8d579af0795d8cc615f52bd5352b3eb9a",
    };
    return KEYS;
}

bool is_public_key(std::string_view key) {
    const std::optional<std::string> bytes = net::from_hex(key);
    return bytes && bytes->size() == net::ED25519_PUBLIC_KEY_BYTES;
}

bool check_signature(std::string_view manifest, std::string_view signatures, const std::vector<std::string>& keys,
                     std::string* refusal) {
    if (static_cast<int64_t>(signatures.size()) > SIGNATURE_MAX_BYTES) return refuse(refusal, "su firma pasa de 4 KiB");
    std::vector<std::string> lines;
    size_t unreadable = 0;
    size_t pos = 0;
    while (pos <= signatures.size()) {
        // Without a further newline, find gives npos and min turns it into the end of the text: a
        // last line without "\n" is still read, and pos then passes the end and stops the loop.
        const size_t end = std::min(signatures.find('\n', pos), signatures.size());
        const std::string_view line = trimmed(signatures.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty()) continue;
        // Unreadable lines count toward the eight too, blank ones do not; this bounds the work per
        // key.
        if (lines.size() + unreadable == SIGNATURE_LINES_MAX) return refuse(refusal, "su firma tiene más de 8 líneas");
        const std::optional<std::string> bytes = net::from_hex(line);
        // A line of another form is left for whatever later build reads it.
        if (bytes && bytes->size() == net::ED25519_SIGNATURE_BYTES)
            lines.push_back(*bytes);
        else
            ++unreadable;
    }
    if (lines.empty())
        return refuse(refusal, unreadable ? "su firma no son líneas de 128 cifras hexadecimales" : "su firma está vacía");
    for (const std::string& key : keys) {
        const std::optional<std::string> public_key = net::from_hex(key);
        // A key that is not hexadecimal is passed over and the others are still tried.
        if (!public_key) continue;
        for (const std::string& signature : lines)
            if (net::ed25519_verify(*public_key, manifest, signature)) return true;
    }
    return refuse(refusal, "su firma no es de ninguna clave de KELVO, o el manifiesto cambió después de firmarlo");
}

std::optional<std::string> sign_manifest(std::string_view manifest, const std::vector<std::string>& private_keys) {
    std::string text;
    for (const std::string& key : private_keys) {
        const std::optional<std::string> signature = net::ed25519_sign(key, manifest);
        // One key that cannot sign discards the lines already made.
        if (!signature) return std::nullopt;
        text += net::to_hex(*signature) + "\n";
    }
    return text;
}

}  // namespace kelvo::update_signing
