// Feeds arbitrary bytes to the update manifest's judge. Beyond "never crash", whatever it accepts
// must keep every rule: a version, a lower-case digest, a size in range, a plain file name, short
// notes and an address that passes the address rules as it is stored.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/update_manifest.h"

using namespace kelvo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Each refusal logs a line: keep them off the fuzzer's output.
    set_log_sink([](LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const UpdateInfo info = update_rules::parse_manifest(text, "1.2.0", "1.4.0", "http://127.0.0.1:8080/k");
    if (info.empty()) return 0;
    if (!update_rules::is_valid_version(info.version)) std::abort();
    if (update_rules::compare_versions(info.version, "1.2.0") <= 0) std::abort();
    if (info.sha256.size() != 64 || info.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) std::abort();
    if (info.size < 1 || info.size > update_rules::SIZE_MAX_BYTES) std::abort();
    if (!update_rules::is_valid_file_name(info.file_name)) std::abort();
    if (update_rules::cut_code_points(info.notes, update_rules::NOTES_MAX) != info.notes) std::abort();
    if (!info.download || info.download->url.text() != info.download_url) std::abort();
    if (!check_update_address(info.download_url)) std::abort();
    return 0;
}
