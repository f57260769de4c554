#pragma once
// The update manifest: what the update server answers for one platform, how it is judged, and the
// small rules around it (versions, sizes, file names). Pure functions; builds without the window or
// the tree, so the manifest fuzzer can reach it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/update_address.h"

namespace kelvo {

// The offered build, from an accepted manifest. Empty (no version) when nothing is offered.
struct UpdateInfo {
    std::string version;
    // 64 lower-case hexadecimal digits.
    std::string sha256;
    int64_t size = 0;
    // At most NOTES_MAX code points.
    std::string notes;
    std::string file_name;
    // The address as text, for logs and the player.
    std::string download_url;
    // What is fetched: the parsed address that passed the rules.
    std::optional<UpdateAddress> download;

    bool empty() const { return version.empty(); }
};

namespace update_rules {

// A manifest body larger than this is refused unread (and its transfer stopped).
inline constexpr int64_t MANIFEST_MAX_BYTES = 64 * 1024;
// Builds from 1 byte to 1 GiB.
inline constexpr int64_t SIZE_MAX_BYTES = int64_t{1} << 30;
inline constexpr size_t NOTES_MAX = 400;
inline constexpr size_t FILE_NAME_MAX = 64;

// Two to four groups of 1 to 10 decimal digits separated by ".", such as 1.4 or 1.4.2.17.
bool is_valid_version(std::string_view text);
// -1, 0 or 1 as `a` is older, the same as or newer than `b`; a missing group counts as 0, so
// 1.2 equals 1.2.0, and 1.10 is newer than 1.9.
int compare_versions(std::string_view a, std::string_view b);
// The size in MB of 1048576 bytes, as the player reads it: "1,5 MB" below 100, "150 MB" from there.
std::string human_size(int64_t bytes);
// A name that can only be a plain file inside the update folder, on every system: 1 to 64 ASCII
// letters, digits, ".", "_" or "-"; not starting with "." nor ending in "." or ".part"; no device
// name such as "CON" or "nul.txt".
bool is_valid_file_name(std::string_view name);
// The first `max_code_points` characters of UTF-8 text.
std::string cut_code_points(std::string_view text, size_t max_code_points);

// The offered build of a manifest `text`, or an empty record when a rule is broken (one Spanish log
// line names it). A "url" that is a path starting with "/" is joined to `base`; a loopback "url" is
// accepted only when `base` is loopback too. The result must be newer than `current` and not `skipped`.
UpdateInfo parse_manifest(std::string_view text, std::string_view current, std::string_view skipped, std::string_view base);

}  // namespace update_rules

}  // namespace kelvo
