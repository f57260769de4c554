#pragma once
// Url: an absolute web address as libcurl's own parser reads it. The same parsed handle is what an
// HttpRequest fetches, so the address that was judged is the address that is used. Copies share
// nothing (each holds its own parsed handle).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::net {

class Url {
public:
    // Parses `text` as an absolute address; nullopt (and libcurl's reason in `error`) when refused.
    // No scheme is guessed and any scheme libcurl knows is accepted: callers judge the scheme.
    static std::optional<Url> parse(std::string_view text, std::string* error = nullptr);

    Url(const Url& other);
    Url& operator=(const Url& other);
    Url(Url&& other) noexcept;
    Url& operator=(Url&& other) noexcept;
    ~Url();

    // Lower-case scheme, such as "https".
    std::string scheme() const;
    // The host as the parser holds it: decoded, numeric forms normalised, IPv6 in brackets ("[::1]").
    std::string host() const;
    // The port as written, "" when none was.
    std::string port() const;
    // The address names a user, a password or login options (anything before an "@").
    bool has_user() const;
    // The whole address as the parser writes it back.
    std::string text() const;

private:
    friend class HttpRequest;
    struct Handle;
    explicit Url(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace kelvo::net
