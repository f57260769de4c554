#pragma once
// BarnizCatalog: the fixed table of the fifteen varnishes ("barnices"), the small equippable bonuses
// that sketches grant. Only ids and the texts the player reads live here; the hero applies the
// effects and the saved progress records ownership.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct BarnizInfo {
    std::string_view id;
    std::string_view name;
    std::string_view effect;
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
};

}  // namespace kelvo
