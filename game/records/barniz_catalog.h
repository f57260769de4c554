#pragma once
// BarnizCatalog: the fixed table of the fifteen varnishes ("barnices"), the small equippable bonuses
// that sketches grant. Ids, the texts the player reads and the class of each varnish's effect node
// live here; that node applies the effect and the saved progress records ownership.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct BarnizInfo {
    std::string_view id;
    std::string_view name;
    std::string_view effect;
    // The class of the effect node the hero carries while the varnish is equipped.
    std::string_view effect_class = {};
};

class BarnizCatalog {
public:
    static constexpr size_t COUNT = 15;
    // The effect text of an id without a row.
    static constexpr std::string_view FALLBACK_EFFECT = "Mejora modesta equipable.";

    // The rows in their fixed order.
    static const std::array<BarnizInfo, COUNT>& items();
    // A new list of the ids in order; changing it leaves the catalogue as it is.
    static std::vector<std::string> all_ids();
    static bool has(std::string_view id);
    // The row of the id, or null.
    static const BarnizInfo* get_info(std::string_view id);
    // The row's name; for an unknown id, its words capitalised ("doble_salto" -> "Doble Salto").
    static std::string display_name(std::string_view id);
    // The row's effect, or FALLBACK_EFFECT.
    static std::string effect_text(std::string_view id);
    // The effect node's class id for the varnish, or "" for an unknown id.
    static std::string_view effect_class(std::string_view id);
};

}  // namespace kelvo
