#pragma once
// The rules every address of the self-update passes (the base address, the check, each download
// and the web page) before anything is fetched or opened. Plain http only to a host written exactly
// as 127.0.0.1, [::1] or localhost (and then only over a loopback connection); https to any other
// host written plainly: no user part, no backslash, space, escape or non-ASCII character. Builds
// without the window or the tree (the manifest fuzzer uses it).

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/url.h"

namespace kelvo {

// An address that passed, as parsed: fetch `url` itself, never the text again.
struct UpdateAddress {
    net::Url url;
    // The host is one of the three loopback names: connect only to loopback addresses.
    bool loopback = false;
};

// The address, or nullopt with the broken rule (a Spanish phrase) in `refusal`.
std::optional<UpdateAddress> check_update_address(std::string_view text, std::string* refusal = nullptr);

}  // namespace kelvo
