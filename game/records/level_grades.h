#pragma once
// LevelGrades: the packaged record of the levels' colour grades (game/fx/juice/level_grades.json):
// one preset per level id, and light values per stain hour that may stand in for a stain's own.
// Loaded from a packaged root into a value the caller keeps; nothing here is cached.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"
#include "game/records/grade_preset.h"

namespace kelvo {

struct LevelGrades {
    static constexpr const char* RECORD_TYPE = "LevelGrades";
    // The packaged record, relative to the packaged root.
    static constexpr const char* PATH = "game/fx/juice/level_grades.json";
    // The level whose preset stands in for a level without one.
    static constexpr const char* FALLBACK_ID = "taller";

    std::map<std::string, GradePreset, std::less<>> grades;  // level id -> preset
    // "<level id>:<hour>" or "<hour>" -> a map of light values.
    std::map<std::string, Value, std::less<>> mancha_overrides;

    // The preset of the level, else the one of "taller", else null.
    const GradePreset* preset_for(std::string_view level_id) const;
    bool has_grade(std::string_view level_id) const { return grades.find(level_id) != grades.end(); }
    // The light values under "<level id>:<hour>", else under the hour alone, else an empty map.
    Value mancha_light_for(std::string_view level_id, std::string_view hour) const;

    // Reads <packaged_root>/game/fx/juice/level_grades.json. Nullopt, with one Spanish line naming
    // the file, when it is missing, malformed or of another type; a bad preset or entry is left out
    // (or completed from the built-in grade) with a warning of its own.
    static std::optional<LevelGrades> load(const std::string& packaged_root);
    // The same from text in memory; `where` names it in log lines.
    static std::optional<LevelGrades> parse(const std::string& text, const std::string& where);
};

}  // namespace kelvo
