#pragma once
// PigmentData and PigmentDef: the packaged record of one pigment (one weapon of the hero). A record
// file says which of the two it is in its "type" member; a plain PigmentData carries no weapon class
// and no suit settings. Defaults below are the paint gun "base", which the hero always holds.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/node.h"

namespace kelvo {

class ClassRegistry;

struct PigmentData {
    static constexpr const char* RECORD_TYPE = "PigmentData";

    std::string id = "base";  // empty (or left out): the record file's base name
    std::string display_name = "Pincel-cañón";
    std::string icon_shape = "drop";  // "line", "wave", "shard", ... anything else draws a drop
    Color tint = Color::from_rgba8(0x5f, 0xa8, 0xff);
    int paint_cost = 0;            // 0 or less: the pigment spends no paint
    std::string projectile_scene;  // class id of the node a shot creates; empty: none

    virtual ~PigmentData() = default;

    // Loads a PigmentData or PigmentDef record; null (one log line) when unreadable, malformed or
    // of another type. An empty or missing id becomes the file's base name.
    static std::shared_ptr<PigmentData> load(const std::string& path);
    // The same from text in memory; `where` names it in log lines and stands in for the file name.
    static std::shared_ptr<PigmentData> parse(const std::string& text, const std::string& where);
};

struct PigmentDef : PigmentData {
    static constexpr const char* RECORD_TYPE = "PigmentDef";

    Color suit_color = Color::transparent();  // ignored while its alpha is 0
    bool tints_suit = true;
    int order = 100;            // place in the registry order
    std::string weapon_script;  // class id of the weapon node when there is no projectile scene
    std::string icon_texture;   // packaged image drawn instead of icon_shape; empty: none

    // suit_color when its alpha is above 0, else tint.
    Color resolved_suit_color() const { return suit_color.a > 0.0f ? suit_color : tint; }
};

// The node one shot of the pigment creates: projectile_scene when set, else (for a PigmentDef) the
// weapon class (a missing scene falls back to it, logged); null when the record names neither or
// nothing named is registered (logged).
std::unique_ptr<Node> instantiate_pigment_shot(const PigmentData& data, const ClassRegistry& classes);

}  // namespace kelvo
