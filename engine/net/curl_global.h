#pragma once
// libcurl's process-wide set-up, done once before the first transfer. Private to engine/net.

namespace kelvo::net {

// False when libcurl could not start; no transfer can run then.
bool curl_ready();

}  // namespace kelvo::net
