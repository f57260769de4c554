/*
 * Builds a colour grade from a map of loosely typed values, starting from the built-in grade and
 * replacing only what reads cleanly. For each known key, field_of finds the member to fill, and
 * tint_of or number_of converts the value or gives nothing. A second pass over the map itself then
 * reports the keys that are not known.
 */
#include "game/records/grade_preset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/log.h"

namespace kelvo {

namespace {

std::optional<float> number_of(const Value& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.as_real();
    // Checked before the cast, because converting a double beyond float's range is undefined: 1e39
    // is refused, as the largest float is about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// Takes a hex colour, or a list of exactly three numbers. One bad element rejects the whole tint,
// so a half-read colour never reaches the preset.
std::optional<GradePreset::Tint> tint_of(const Value& v) {
    if (v.is_text()) {
        auto c = Color::parse_hex(v.as_text());
        if (!c) return std::nullopt;
        return GradePreset::Tint{c->r, c->g, c->b};
    }
    if (!v.is_list() || v.size() != 3) return std::nullopt;
    GradePreset::Tint t{};
    for (size_t i = 0; i < 3; ++i) {
        auto n = number_of(v.at(i));
        if (!n) return std::nullopt;
        t[i] = *n;
    }
    return t;
}

// The preset's field under a key (KEYS order); exactly one of the two is set.
struct Field {
    GradePreset::Tint* tint = nullptr;
    float* number = nullptr;
};

// Each name in KEYS needs a branch here. The empty Field at the end is for other names, and
// from_value would write through its null number pointer. The pointers lead into `p` and are good
// only while it lives.
Field field_of(GradePreset& p, std::string_view key) {
    if (key == "shadow_tint") return {&p.shadow_tint, nullptr};
    if (key == "highlight_tint") return {&p.highlight_tint, nullptr};
    if (key == "vignette_tint") return {&p.vignette_tint, nullptr};
    if (key == "contrast") return {nullptr, &p.contrast};
    if (key == "saturation") return {nullptr, &p.saturation};
    if (key == "impasto_sat") return {nullptr, &p.impasto_sat};
    if (key == "lift") return {nullptr, &p.lift};
    if (key == "bloom_threshold") return {nullptr, &p.bloom_threshold};
    if (key == "bloom_strength") return {nullptr, &p.bloom_strength};
    if (key == "bloom_radius") return {nullptr, &p.bloom_radius};
    if (key == "vignette_strength") return {nullptr, &p.vignette_strength};
    return {};
}

}  // namespace

GradePreset GradePreset::from_value(const Value& preset, const std::string& where) {
    GradePreset out;
    if (!preset.is_map()) {
        log_warning("%s: el grado no es un mapa de valores; se usa el grado por defecto.", where.c_str());
        return out;
    }
    std::string missing;
    for (const char* key : KEYS) {
        // An explicit null counts as missing, so it joins the single warning below instead of
        // getting one for a wrong kind.
        if (!preset.has(key) || preset.get(key).is_null()) {
            // Builds the list in KEYS order, for example "contrast, lift".
            missing += (missing.empty() ? "" : ", ") + std::string(key);
            continue;
        }
        const Value& v = preset.get(key);
        Field f = field_of(out, key);
        if (f.tint) {
            if (auto t = tint_of(v))
                *f.tint = *t;
            else
                log_warning("%s: «%s» no es una lista de tres números; se usa el valor por defecto.", where.c_str(), key);
        } else if (auto n = number_of(v)) {
            *f.number = *n;
        } else {
            log_warning("%s: «%s» no es un número; se usa el valor por defecto.", where.c_str(), key);
        }
    }
    if (!missing.empty())
        log_warning("%s: al grado le faltan claves (%s); se toman del grado por defecto.", where.c_str(), missing.c_str());
    // The loop above looks only at known keys, so a misspelt one shows up only by walking the map.
    // It then gives two warnings: the right name as missing and the wrong one as unknown.
    for (const auto& [key, v] : preset.as_map()) {
        if (std::none_of(KEYS.begin(), KEYS.end(), [&](const char* k) { return key == k; }))
            log_warning("%s: clave desconocida «%s» en el grado; se ignora.", where.c_str(), key.c_str());
    }
    return out;
}

}  // namespace kelvo
