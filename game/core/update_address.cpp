#include "game/core/update_address.h"

namespace kelvo {

namespace {

std::optional<UpdateAddress> refuse(std::string* refusal, std::string why) {
    if (refusal) *refusal = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<UpdateAddress> check_update_address(std::string_view text, std::string* refusal) {
    // Only visible ASCII: a space, a control byte or a non-ASCII letter can make two readers see
    // two different hosts.
    for (unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f) return refuse(refusal, "lleva espacios, caracteres de control o no ASCII");
        if (c == '\\') return refuse(refusal, "lleva una barra invertida");
    }
    bool plain = false;
    std::string_view rest;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else if (text.starts_with("http://")) {
        plain = true;
        rest = text.substr(7);
    } else {
        return refuse(refusal, "no empieza por «https://» ni por «http://»");
    }

    // The host exactly as written: between "//" and the first "/", "?" or "#", less any port.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return refuse(refusal, "lleva una parte de usuario");
    if (authority.find('%') != std::string_view::npos) return refuse(refusal, "el servidor está escrito con escapes");
    std::string_view host = authority;
    if (host.starts_with('[')) {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return refuse(refusal, "el servidor IPv6 no se cierra con «]»");
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return refuse(refusal, "no dice el servidor");

    std::string why;
    std::optional<net::Url> url = net::Url::parse(text, &why);
    if (!url) return refuse(refusal, "no se entiende como dirección (" + why + ")");
    if (url->scheme() != (plain ? "http" : "https")) return refuse(refusal, "solo se admiten http y https");
    if (url->has_user()) return refuse(refusal, "lleva una parte de usuario");
    // The parser rewrites numeric and encoded hosts ("2130706433" becomes 127.0.0.1): what is
    // fetched must be the host as written.
    if (url->host() != host) return refuse(refusal, "el servidor no está escrito tal cual");

    const bool loopback = host == "127.0.0.1" || host == "[::1]" || host == "localhost";
    if (plain && !loopback) return refuse(refusal, "http sin cifrar solo se admite hacia 127.0.0.1, [::1] o localhost");
    return UpdateAddress{std::move(*url), loopback};
}

}  // namespace kelvo
