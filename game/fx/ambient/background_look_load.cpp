// Reading background looks and their layers from JSON records.

#include <cmath>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/fx/ambient/background_look.h"
#include "game/fx/ambient/procedural_layer_art.h"
#include "game/records/record_reader.h"

namespace kelvo {

namespace {

using Json = RecordReader::Json;

// A list of `n` finite numbers, or nothing.
bool read_numbers(const Json& j, size_t n, float* out) {
    // The length must match exactly: three or five numbers are refused for a rectangle. On failure
    // part of `out` may already be written, so callers must discard it.
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const std::optional<float> v = RecordReader::real_of(j[i]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

// A missing key leaves `out` alone and says nothing, while a malformed value is reported and also
// leaves it alone. The numbers go through a local array so that a list failing halfway cannot
// leave a half-changed rectangle.
void read_rect(RecordReader& r, std::string_view key, Rect2& out) {
    const Json* j = r.member(key);
    if (!j) return;
    float v[4];
    if (read_numbers(*j, 4, v))
        out = Rect2{v[0], v[1], v[2], v[3]};
    else
        r.bad_field(key, "un rectángulo [x, y, ancho, alto]");
}

// The same width is held by two classes, and the build stops if only one of them is changed.
static_assert(BackgroundLayerSpec::MIN_SPARSE_PERIOD == ProceduralLayerArt::SPARSE_SPAN_WIDTH,
              "a sparse picture's copies must not overlap");

// Starts from a default spec and passes each member to the reader by reference, so a record need
// only list what differs from the defaults. A new field needs its default in the struct and a line
// here.
BackgroundLayerSpec read_layer(const Json& object, const std::string& where) {
    BackgroundLayerSpec s;
    RecordReader r(object, where);
    r.text("id", s.id);
    r.text("texture_path", s.texture_path);
    r.text("fallback_texture_path", s.fallback_texture_path);
    r.text("procedural_kind", s.procedural_kind);
    read_rect(r, "uv_rect", s.uv_rect);
    r.vec2("scroll", s.scroll);
    r.integer("z_index", s.z_index);
    r.real("target_height", s.target_height);
    r.real("y_offset", s.y_offset);
    r.real("bake_scale", s.bake_scale);
    r.real("bake_radius_texels", s.bake_radius_texels);
    r.real("flow_strength_texels", s.flow_strength_texels);
    r.real("flow_speed", s.flow_speed);
    r.color("tint", s.tint);
    r.color("haze_color", s.haze_color);
    r.real("haze_amount", s.haze_amount);
    r.real("saturation", s.saturation);
    r.real("contrast", s.contrast);
    r.real("brightness", s.brightness);
    r.color("shadow_floor", s.shadow_floor);
    r.real("silhouette_cap", s.silhouette_cap);
    r.color("bottom_rim_color", s.bottom_rim_color);
    r.real("bottom_rim_strength", s.bottom_rim_strength);
    r.real("lower_warmth", s.lower_warmth);
    r.real("play_band_haze", s.play_band_haze);
    r.real("play_band_desat", s.play_band_desat);
    r.vec2("play_band_y", s.play_band_y);
    r.real("bottom_fade", s.bottom_fade);
    r.flag("has_alpha", s.has_alpha);
    r.flag("mirror_repeat", s.mirror_repeat);
    r.real("sparse_period", s.sparse_period);
    // Only periods strictly between 0 and the minimum are raised: 100 becomes 220, while 220 and
    // above stay. Zero and negative values pass through, since sparse placement applies only above
    // 0.
    if (s.sparse_period > 0.0f && s.sparse_period < BackgroundLayerSpec::MIN_SPARSE_PERIOD) {
        log_warning("%s: «sparse_period» %g es menor que %g; se usa %g.", where.c_str(), static_cast<double>(s.sparse_period),
                    static_cast<double>(BackgroundLayerSpec::MIN_SPARSE_PERIOD),
                    static_cast<double>(BackgroundLayerSpec::MIN_SPARSE_PERIOD));
        s.sparse_period = BackgroundLayerSpec::MIN_SPARSE_PERIOD;
    }
    r.flag("irregular_clusters", s.irregular_clusters);
    r.flag("clip_water", s.clip_water);
    // Stays after the last field, once each key known here has been asked for.
    r.report_unknown();
    return s;
}

// Appends exactly one entry per list element, whether it can be read or not. A missing list leaves
// the look without layers, and a value that is not a list is reported with the same result.
void read_layers(RecordReader& r, BackgroundLook& look) {
    const Json* list = r.member("layers");
    if (!list) return;
    if (!list->is_array()) {
        r.bad_field("layers", "una lista de capas");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        // The index goes into the log prefix, so a problem in the third layer is reported under
        // "layers[2]".
        std::string where = r.where() + " layers[" + std::to_string(i) + "]";
        if (e.is_object()) {
            look.layers.emplace_back(read_layer(e, where));
            continue;
        }
        // Kept as an empty entry, which every reader skips, so the other layers keep their places.
        if (!e.is_null()) log_warning("«%s»: la capa no es un registro; se deja vacía.", where.c_str());
        look.layers.emplace_back(std::nullopt);
    }
}

// The shared end of load, parse and from_value: each checks the kind of record its own way, then
// hands over the object here. From this point a look always results, however many fields are
// wrong.
BackgroundLook read_look(const Json& object, const std::string& where) {
    BackgroundLook look;
    RecordReader r(object, where);
    r.text("level_id", look.level_id);
    r.color("atmosphere_color", look.atmosphere_color);
    r.color("accent_primary", look.accent_primary);
    r.color("accent_secondary", look.accent_secondary);
    r.real("fallback_sky_reveal", look.fallback_sky_reveal);
    r.real("fallback_sky_cutoff", look.fallback_sky_cutoff);
    read_layers(r, look);
    r.texts("ambient_effects", look.ambient_effects);
    r.report_unknown();
    return look;
}

}  // namespace

std::optional<BackgroundLook> BackgroundLook::load(const std::string& path) {
    auto j = RecordReader::read_typed(path, RECORD_TYPE, false);
    if (!j) return std::nullopt;
    return read_look(*j, path);
}

std::optional<BackgroundLook> BackgroundLook::parse(const std::string& text, const std::string& where) {
    auto j = RecordReader::parse_any_of(text, where, {RECORD_TYPE}, nullptr);
    if (!j) return std::nullopt;
    return read_look(*j, where);
}

// Turning down a value with nullopt lets for_level go on to the standalone look record, so the
// cases below decide whether that happens quietly or with a warning.
std::optional<BackgroundLook> BackgroundLook::from_value(const Value& record, const std::string& where) {
    // An empty record has to count as no look. Read as one, it would give a look of pure defaults
    // and hide the level's standalone record.
    if (record.is_null() || (record.is_map() && record.as_map().empty())) return std::nullopt;
    if (!record.is_map()) {
        log_warning("«%s»: el aspecto del fondo no es un registro; se busca otro.", where.c_str());
        return std::nullopt;
    }
    // A look written inside a painting's record needs no "type" of its own; one of another kind is refused.
    const Value& type = record.get("type");
    if (!type.is_null() && type.as_text() != RECORD_TYPE) {
        log_warning("«%s»: el aspecto del fondo es de tipo «%s»; se busca otro.", where.c_str(), type.debug_string().c_str());
        return std::nullopt;
    }
    // Converted to JSON so that an embedded look passes through the same field reader as one from
    // a file.
    return read_look(json::from_value(record), where);
}

}  // namespace kelvo
