/*
 * Judges the JSON text a server answered and turns it into an UpdateInfo, or into an empty one
 * when a rule breaks or the version is not wanted. parse_manifest checks the fields in a fixed
 * order, returns at the first failure and fills the record only after the last check, so a caller
 * never gets a half-filled offer. The rules for versions, names and sizes are separate functions
 * without shared state. Broken rules are logged as warnings, old or skipped versions as
 * information.
 */
#include "game/core/update_manifest.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace kelvo::update_rules {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads one group of digits from `text` at `pos`; a group past 64 bits saturates (only malformed
// versions have one: valid groups have at most ten digits).
uint64_t read_group(std::string_view text, size_t& pos) {
    uint64_t n = 0;
    // Stops at the "." without consuming it, because compare_versions steps over it. Other
    // characters are passed over: "1a2" reads as 12.
    while (pos < text.size() && text[pos] != '.') {
        const char c = text[pos++];
        if (!is_digit(c)) continue;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // The test comes before the multiplication, so n never wraps; once at UINT64_MAX it stays
        // there.
        n = n > (UINT64_MAX - digit) / 10 ? UINT64_MAX : n * 10 + digit;
    }
    return n;
}

bool is_device_name(std::string_view name) {
    // Windows reserves these names in every folder, with any extension.
    std::string stem(name.substr(0, name.find('.')));
    // The stem ends at the first dot, so "nul.tar.gz" is judged as "NUL".
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && is_digit(stem[3]);
}

UpdateInfo refuse(const char* why) {
    log_warning("Actualización: el manifiesto se rechaza: %s.", why);
    return {};
}

UpdateInfo refuse(const std::string& why) { return refuse(why.c_str()); }

// A whole number of bytes from the JSON value, or -1.
int64_t whole_size(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // One past the limit stands for anything larger: the caller's range check refuses it, and
        // the cast cannot overflow.
        return u > static_cast<uint64_t>(SIZE_MAX_BYTES) ? SIZE_MAX_BYTES + 1 : static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>() < 0 ? -1 : v.get<int64_t>();
    if (v.is_number_float()) {
        // 1024.0 is a whole number; 1.5 is not.
        const double d = v.get<double>();
        // These tests and the limit below keep the cast in range; converting a double that int64_t
        // cannot hold is undefined.
        if (!std::isfinite(d) || d < 0 || d != std::floor(d)) return -1;
        return d > static_cast<double>(SIZE_MAX_BYTES) ? SIZE_MAX_BYTES + 1 : static_cast<int64_t>(d);
    }
    return -1;
}

// Null both for a missing key and for a value that is not a string. The pointer leads into
// `object` and is valid only while that lives.
const std::string* text_member(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

bool is_valid_version(std::string_view text) {
    int groups = 0;
    size_t pos = 0;
    while (true) {
        size_t digits = 0;
        while (pos < text.size() && is_digit(text[pos])) ++pos, ++digits;
        // Empty groups end here too: "1..2" and "1." both arrive with zero digits.
        if (digits < 1 || digits > 10) return false;
        ++groups;
        if (pos == text.size()) break;
        if (text[pos] != '.') return false;
        ++pos;
    }
    return groups >= 2 && groups <= 4;
}

int compare_versions(std::string_view a, std::string_view b) {
    size_t pa = 0, pb = 0;
    while (pa < a.size() || pb < b.size()) {
        // Groups compare as numbers, so 1.10 beats 1.9 (10 > 9). For 1.2 against 1.2.0 the first
        // text is used up after two groups and gives 0, equal to the other's third.
        const uint64_t x = pa < a.size() ? read_group(a, pa) : 0;
        const uint64_t y = pb < b.size() ? read_group(b, pb) : 0;
        if (x != y) return x < y ? -1 : 1;
        // Step over the "." that ended each group.
        if (pa < a.size()) ++pa;
        if (pb < b.size()) ++pb;
    }
    return 0;
}

std::string human_size(int64_t bytes) {
    const double mb = static_cast<double>(bytes) / 1048576.0;
    char text[64];
    if (mb >= 100.0) {
        std::snprintf(text, sizeof text, "%d MB", static_cast<int>(std::lround(mb)));
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", mb);
        // Spanish writes the decimal comma.
        for (char* c = text; *c; ++c)
            if (*c == '.') *c = ',';
    }
    return text;
}

bool is_valid_file_name(std::string_view name) {
    if (name.empty() || name.size() > FILE_NAME_MAX) return false;
    for (char c : name) {
        // Slashes, colons and non-ASCII bytes are outside this set, so a name cannot carry a path
        // or a drive.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    // ".part" is what Updater appends to a file still downloading, so an offered name may not end
    // in it.
    if (name.front() == '.' || name.back() == '.' || name.ends_with(".part")) return false;
    return !is_device_name(name);
}

std::string cut_code_points(std::string_view text, size_t max_code_points) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each code point starts at a byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts before the first byte of the code point that is one too many, so no character
            // is split: "año" cut to 2 keeps the three bytes of "añ".
            if (count == max_code_points) return std::string(text.substr(0, i));
            ++count;
        }
    }
    return std::string(text);
}

UpdateInfo parse_manifest(std::string_view text, std::string_view current, std::string_view skipped, std::string_view base) {
    if (static_cast<int64_t>(text.size()) > MANIFEST_MAX_BYTES) return refuse("pasa de 64 KiB");
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("no es JSON válido");
    if (!doc.is_object()) return refuse("no es un objeto JSON");

    const std::string* version = text_member(doc, "version");
    if (!version || !is_valid_version(*version))
        return refuse("«version» no son de dos a cuatro grupos de 1 a 10 cifras separados por «.»");
    const std::string* digest = text_member(doc, "sha256");
    std::string sha;
    if (digest) {
        sha = *digest;
        for (char& c : sha) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A missing digest left `sha` empty and fails the length test. Lower case is needed because
    // the computed digest is later compared as plain text.
    if (sha.size() != 64 || sha.find_first_not_of("0123456789abcdef") != std::string::npos)
        return refuse("«sha256» no son 64 cifras hexadecimales");
    auto size_it = doc.find("size");
    const int64_t size = size_it == doc.end() ? -1 : whole_size(*size_it);
    if (size < 1 || size > SIZE_MAX_BYTES) return refuse("«size» no es un número entero de bytes entre 1 y 1 GiB");

    const std::string* file_name = text_member(doc, "fileName");
    if (!file_name || !is_valid_file_name(*file_name))
        return refuse("«fileName» no es un nombre de archivo simple (1 a 64 letras ASCII, cifras, «.», «_» o «-»)");

    const std::string* url_text = text_member(doc, "url");
    if (!url_text) return refuse("falta «url»");
    std::string address = *url_text;
    if (address.starts_with('/')) address = std::string(base) + address;
    std::string why;
    std::optional<UpdateAddress> download = check_update_address(address, &why);
    if (!download) return refuse("«url» «" + address + "» " + why);
    // A remote server naming a loopback address would send the game to whatever service listens on
    // the player's own machine; only a server on this machine may do that (the tests' own).
    if (download->loopback) {
        const std::optional<UpdateAddress> server = check_update_address(base);
        if (!server || !server->loopback)
            return refuse("«url» «" + address + "» lleva a este mismo equipo y el servidor de actualizaciones no está en él");
    }

    // Equal versions count as nothing new, so 1.4.0 is not offered to an installed 1.4.
    if (compare_versions(*version, current) <= 0) {
        log_info("Actualización: la versión %s no es más nueva que la instalada (%s).", version->c_str(),
                 std::string(current).c_str());
        return {};
    }
    // Skipping 1.5 also skips 1.5.0. The validity test keeps malformed stored text out of the
    // numeric comparison, where "x" would read as 0.
    if (!skipped.empty() && (*version == skipped || (is_valid_version(skipped) && compare_versions(*version, skipped) == 0))) {
        log_info("Actualización: la versión %s es la que se pidió no avisar.", version->c_str());
        return {};
    }

    UpdateInfo info;
    info.version = *version;
    info.sha256 = std::move(sha);
    info.size = size;
    if (const std::string* notes = text_member(doc, "notes")) info.notes = cut_code_points(*notes, NOTES_MAX);
    info.file_name = *file_name;
    // The address as its parser reads it back ("https://n" becomes "https://n/"): what the logs
    // name and the web link opens is then exactly what is fetched.
    info.download_url = download->url.text();
    // Moved only after download_url has been read from it.
    info.download = std::move(download);
    return info;
}

}  // namespace kelvo::update_rules
