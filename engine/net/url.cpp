/*
 * Wraps libcurl's URL parser in a value type: parse builds a handle or says why it could not, and
 * the getters read parts back out of it. Each Url owns its handle alone; copying duplicates the
 * libcurl object, while moving hands it over and leaves the source without one. The getters
 * therefore check for a handle first and answer empty or false when there is none.
 */
#include "engine/net/url.h"

#include <curl/curl.h>

#include "url_handle.h"

namespace kelvo::net {

namespace {

// An absent part is an error code to libcurl, so absent and failed both come back as an empty
// string. libcurl allocates the text, so it is copied and then released with curl_free.
std::string part(CURLU* h, CURLUPart which) {
    char* out = nullptr;
    if (curl_url_get(h, which, &out, 0) != CURLUE_OK || !out) return {};
    std::string text(out);
    curl_free(out);
    return text;
}

// Goes by the return code alone, so a part that libcurl returns as an empty string still counts as
// present.
bool has_part(CURLU* h, CURLUPart which) {
    char* out = nullptr;
    CURLUcode rc = curl_url_get(h, which, &out, 0);
    if (out) curl_free(out);
    return rc == CURLUE_OK;
}

}  // namespace

Url::Handle::~Handle() {
    if (curlu) curl_url_cleanup(curlu);
}

std::optional<Url> Url::parse(std::string_view text, std::string* error) {
    // The parser reads a C string: an embedded NUL would cut the address short unseen.
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "contiene un carácter nulo";
        return std::nullopt;
    }
    // Owned before parsing starts, so the early returns below release the libcurl handle too.
    auto handle = std::make_unique<Handle>();
    handle->curlu = curl_url();
    if (!handle->curlu) {
        if (error) *error = "sin memoria";
        return std::nullopt;
    }
    // A string_view need not end in a NUL, and curl_url_set reads up to one.
    const std::string copy(text);
    // With no flags set libcurl does not guess a missing scheme, so a bare host name is refused.
    CURLUcode rc = curl_url_set(handle->curlu, CURLUPART_URL, copy.c_str(), 0);
    if (rc != CURLUE_OK) {
        if (error) *error = curl_url_strerror(rc);
        return std::nullopt;
    }
    return Url(std::move(handle));
}

Url::Url(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

Url::Url(const Url& other) : handle_(std::make_unique<Handle>()) {
    if (other.handle_) handle_->curlu = curl_url_dup(other.handle_->curlu);
}

Url& Url::operator=(const Url& other) {
    if (this != &other) {
        auto fresh = std::make_unique<Handle>();
        if (other.handle_) fresh->curlu = curl_url_dup(other.handle_->curlu);
        handle_ = std::move(fresh);
    }
    return *this;
}

Url::Url(Url&& other) noexcept = default;
Url& Url::operator=(Url&& other) noexcept = default;
Url::~Url() = default;

std::string Url::scheme() const { return handle_ && handle_->curlu ? part(handle_->curlu, CURLUPART_SCHEME) : std::string{}; }
std::string Url::host() const { return handle_ && handle_->curlu ? part(handle_->curlu, CURLUPART_HOST) : std::string{}; }
// Empty when the address names no port: without flags libcurl does not fill in the scheme's
// default.
std::string Url::port() const { return handle_ && handle_->curlu ? part(handle_->curlu, CURLUPART_PORT) : std::string{}; }
std::string Url::text() const { return handle_ && handle_->curlu ? part(handle_->curlu, CURLUPART_URL) : std::string{}; }

bool Url::has_user() const {
    if (!handle_ || !handle_->curlu) return false;
    return has_part(handle_->curlu, CURLUPART_USER) || has_part(handle_->curlu, CURLUPART_PASSWORD) ||
           has_part(handle_->curlu, CURLUPART_OPTIONS);
}

}  // namespace kelvo::net
