/*
 * Turns switch text into changes on an OilPost: mode() makes the choice that apply_mode() acts on,
 * while scales and parameters both go through finite_number(), so text that is not wholly a finite
 * number changes nothing. The list versions work in order and carry on past a refused value, so of
 * "0.5", "x", "0.8" the scale ends at 0.8.
 */
#include "game/fx/oil/oil_switches.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/shader.h"
#include "game/fx/oil/oil_post.h"

namespace kelvo::oil_switches {

namespace {

// The whole text as a finite number, or nullopt.
std::optional<float> finite_number(std::string_view text) {
    float v = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Parsing stops at the first character that does not fit, so "0.5x" leaves ptr short of end.
    // "inf" and "nan" do parse, and only isfinite() turns them away.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

OilMode mode(std::string_view oil_mode) {
    if (oil_mode == "off") return OilMode::Off;
    if (oil_mode == "fast") return OilMode::Fast;
    return OilMode::On;
}

void apply_mode(OilPost& post, OilMode mode) {
    // Off takes the same path as On: it picks a filter here and does not disable the post-process.
    post.set_fast(mode == OilMode::Fast ? true : OilPost::default_fast(post.on_android()));
}

bool apply_scale(OilPost& post, std::string_view value) {
    // Zero, a negative number or text would shrink the targets to 2 x 2: a black screen.
    const std::optional<float> v = finite_number(value);
    if (!v || *v <= 0.0f) {
        log_warning("OilPost: «--oil-scale=%.*s» no es un número positivo; se mantiene la escala %g.",
                    static_cast<int>(value.size()), value.data(), static_cast<double>(post.render_scale));
        return false;
    }
    post.render_scale = *v;
    return true;
}

void apply_scales(OilPost& post, const std::vector<std::string>& values) {
    for (const std::string& v : values) apply_scale(post, v);
}

bool apply_param(OilPost& post, std::string_view value) {
    const size_t colon = value.find(':');
    // Without the npos test, npos + 1 would wrap to 0 and a bare "0.5" would pass as both name and
    // number.
    const std::optional<float> v = colon == std::string_view::npos ? std::nullopt : finite_number(value.substr(colon + 1));
    if (colon == 0 || !v) {
        log_warning("OilPost: «--oil-param=%.*s» no es «nombre:número»; se ignora.", static_cast<int>(value.size()),
                    value.data());
        return false;
    }
    post.get_material_for_tests()->set_param(value.substr(0, colon), *v);
    return true;
}

void apply_params(OilPost& post, const std::vector<std::string>& values) {
    for (const std::string& v : values) apply_param(post, v);
}

}  // namespace kelvo::oil_switches
