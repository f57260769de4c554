#include "curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace kelvo::net {

bool curl_ready() {
    // Set up once, on first use, and left to the end of the process like any other library state.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

}  // namespace kelvo::net
