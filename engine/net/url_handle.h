#pragma once
// The libcurl side of Url, shared with the request that fetches it. Private to engine/net.

#include <curl/curl.h>

#include "engine/net/url.h"

namespace kelvo::net {

struct Url::Handle {
    CURLU* curlu = nullptr;
    ~Handle();
};

}  // namespace kelvo::net
