// Feeds arbitrary bytes to the user-file reader. Beyond "never crash", whatever it accepts must
// write back to a text that reads again to the very same store.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kelvo::ConfigFile c;
    if (c.parse(text) != kelvo::ConfigFile::Error::Ok) {
        if (!c.sections().empty()) std::abort();  // a failed read leaves nothing behind
        return 0;
    }
    const std::string written = c.to_text();
    kelvo::ConfigFile again;
    if (again.parse(written) != kelvo::ConfigFile::Error::Ok) std::abort();
    if (again.to_text() != written) std::abort();
    if (again.sections() != c.sections()) std::abort();
    return 0;
}
