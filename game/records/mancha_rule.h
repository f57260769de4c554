#pragma once
// ManchaRule: one stain rule of a rule list ("which paintings restored before this one give which
// stain"). Lists are tried in order and the first rule that matches wins.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "game/records/mancha_info.h"

namespace kelvo {

class RecordReader;

struct ManchaRule {
    std::string cuadro;                     // the painting the rule is for; empty: any painting
    std::vector<std::string> requires_ids;  // every one must be among the cleared paintings ("requires" in data)
    int min_cleared = 1;                    // at least this many cleared paintings
    int level = 1;                          // 0 to 3
    std::string hour = "tarde";             // "dia", "tarde", "noche" or "vela"
    Color tint{1.0f, 0.8f, 0.6f};
    float tint_amount = 0.35f;  // 0 to 1
    float brightness = 0.95f;   // 0.3 to 1.5

    // Whether the rule applies to painting `cuadro_id` given the paintings cleared before it.
    bool matches(std::string_view cuadro_id, const std::vector<std::string>& cleared) const;
    // The stain state this rule gives.
    ManchaInfo info() const;

    // Reads a rule from a record object; out-of-range numbers are clamped with a warning.
    static ManchaRule read(RecordReader& reader);
};

}  // namespace kelvo
