/*
 * Chooses the suit colour of a pigment and computes how strongly a pixel takes it. Lookups try the
 * loaded table first and then, when a registry was given, the pigment records; the registry is
 * held as a plain pointer, so it must outlive those lookups. For pixels, recolor takes a weight
 * from hue and saturation, scales the target by the pixel's luma and blends by that weight,
 * leaving alpha alone.
 */
#include "game/records/pigment_colors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/records/pigments.h"

namespace kelvo {

namespace {

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Hue in degrees (0..360) and saturation (0..1) of the HSV model.
void hue_sat(Color c, float& hue, float& sat) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    sat = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue, and leaving here keeps the code below from dividing by zero.
    if (d <= 0.0f) {
        hue = 0.0f;
        return;
    }
    if (mx == c.r)
        hue = 60.0f * std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    else
        hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    // fmod keeps the sign of its first argument, so (1, 0, 0.5) gives -30 above and 330 after this
    // step.
    if (hue < 0.0f) hue += 360.0f;
}

}  // namespace

Color PigmentColors::color_of(std::string_view pigment_id) const {
    if (auto it = colors.find(pigment_id); it != colors.end()) return it->second;
    if (auto def = pigments ? pigments->get_def(pigment_id) : nullptr) return def->resolved_suit_color();
    if (auto it = colors.find("base"); it != colors.end()) return it->second;
    return FALLBACK;
}

bool PigmentColors::tints(std::string_view pigment_id) const {
    // Tested before the table, because "base" may have an entry there as a fallback for color_of.
    if (pigment_id == "base") return false;
    if (colors.count(pigment_id)) return true;
    auto def = pigments ? pigments->get_def(pigment_id) : nullptr;
    return def && def->tints_suit;
}

float PigmentColors::luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float PigmentColors::tint_weight(Color pixel) {
    float h = 0.0f, s = 0.0f;
    hue_sat(pixel, h, s);
    // Full weight needs a hue from 200 to 250 and a saturation of at least 0.25, with soft edges
    // out to 192, 258 and 0.2. FALLBACK has a hue near 228 and a saturation near 0.8, so it weighs
    // 1.
    return smoothstep(192.0f, 200.0f, h) * (1.0f - smoothstep(250.0f, 258.0f, h)) * smoothstep(0.2f, 0.25f, s);
}

Color PigmentColors::recolor(Color pixel, Color target) {
    const float w = tint_weight(pixel);
    if (w <= 0.0f) return pixel;
    // A pixel of luma 0.42 gives k = 2, so a target of (0.6, 0.3, 0.1) becomes (1, 0.6, 0.2), the
    // red clamped from 1.2.
    const float k = luma(pixel) / SHADER_LUMA_REF;
    const Color tinted{std::clamp(target.r * k, 0.0f, 1.0f), std::clamp(target.g * k, 0.0f, 1.0f),
                       std::clamp(target.b * k, 0.0f, 1.0f), pixel.a};
    return Color{pixel.r + (tinted.r - pixel.r) * w, pixel.g + (tinted.g - pixel.g) * w, pixel.b + (tinted.b - pixel.b) * w,
                 pixel.a};
}

PigmentColors PigmentColors::load(const std::string& packaged_path, const Pigments* pigments) {
    PigmentColors table;
    table.pigments = pigments;
    const std::string& full = packaged_path;
    if (!files::exists(full)) {
        log_error("Colores de pigmento: falta «%s»; el traje lleva sus colores por defecto", packaged_path.c_str());
        return table;
    }
    // A syntax error is logged by the reader, naming the file.
    auto doc = json::read_file(full);
    if (!doc) return table;
    const auto it = doc->find("colors");
    if (!doc->is_object() || it == doc->end() || !it->is_object()) {
        log_error("Colores de pigmento: «%s» no tiene la tabla \"colors\"", packaged_path.c_str());
        return table;
    }
    for (const auto& [id, value] : it->items()) {
        std::optional<Color> c = value.is_string() ? Color::parse_hex(value.get<std::string>()) : std::nullopt;
        if (!c) {
            log_error("Colores de pigmento: el color de «%s» en «%s» no es válido", id.c_str(), packaged_path.c_str());
            continue;
        }
        table.colors[id] = *c;
    }
    return table;
}

}  // namespace kelvo
