#pragma once
// BackgroundLook: the packaged record of one level's painted backdrop: its layers, the ambient
// effects that float in it and a few look-wide values. Looks live in a painting's definition
// ("background_look") and as records of their own in game/fx/ambient/looks/<level id>.json; the
// workshop's record there is the last fallback of every lookup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/value.h"
#include "game/fx/ambient/background_layer.h"

namespace kelvo {

class Texture;

struct BackgroundLook {
    static constexpr const char* RECORD_TYPE = "BackgroundLook";
    // The folder of the looks, relative to the packaged root.
    static constexpr const char* LOOKS_DIR = "game/fx/ambient/looks";
    // The workshop: the look of "intro" and of an empty id, and the last fallback.
    static constexpr const char* DEFAULT_LEVEL_ID = "taller";

    std::string level_id = DEFAULT_LEVEL_ID;
    // The three look-wide colours are kept for the data's authors; nothing reads them.
    Color atmosphere_color{0.2f, 0.22f, 0.34f};
    Color accent_primary{1.0f, 0.62f, 0.22f};
    Color accent_secondary{0.35f, 0.52f, 0.88f};
    // Lets the sky behind an opaque middle layer show through its top (0 to 0.85, cut at 0.15 to 0.75).
    float fallback_sky_reveal = 0.0f;
    float fallback_sky_cutoff = 0.42f;
    // In building order; an empty entry (null in the record) is kept and skipped by its readers.
    std::vector<std::optional<BackgroundLayerSpec>> layers;
    // Registry names or path-like ids of painting effects, created in this order.
    std::vector<std::string> ambient_effects;

    // The first non-empty layer spec with this id; null when there is none.
    const BackgroundLayerSpec* get_layer(std::string_view id) const;

    // The look of a level under the packaged root: the painting record's own look, else the look
    // record of the id, else the workshop's, else a look of defaults. Ids are taken in lower case;
    // "intro" and "" mean the workshop. Missing records move on quietly; malformed ones are logged.
    static BackgroundLook for_level(const std::string& packaged_root, std::string_view level_id);
    // The level a background texture belongs to: its base name, else its folder's name, when a
    // painting or a look record of that id exists; "taller" otherwise. Only existence is tested.
    static std::string infer_level_id(const std::string& packaged_root, std::string_view texture_path);
    // The same from the path a texture was loaded from; a texture made from pixels has none.
    static std::string infer_level_id(const std::string& packaged_root, const Texture* texture);

    // Reads a look record file; nullopt (one log line naming the file) when it is unreadable,
    // malformed or of another kind, and quietly when it is missing. Bad fields keep their defaults,
    // each with one warning.
    static std::optional<BackgroundLook> load(const std::string& path);
    // A look from text in memory, or from the value a painting record holds (null or an empty
    // record: no look); `where` names it in log lines.
    static std::optional<BackgroundLook> parse(const std::string& text, const std::string& where);
    static std::optional<BackgroundLook> from_value(const Value& record, const std::string& where);
};

}  // namespace kelvo
