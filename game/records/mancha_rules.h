#pragma once
// ManchaRules: an ordered list of stain rules, first match wins. The shared list is the packaged
// record game/mancha/mancha_rules.json; each painting may carry its own list (mancha_profile of its
// CuadroDef), which the painting registry tries first.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/mancha_info.h"
#include "game/records/mancha_rule.h"

namespace kelvo {

class RecordReader;

struct ManchaRules {
    static constexpr const char* RECORD_TYPE = "ManchaRules";
    // The shared list, relative to the packaged root.
    static constexpr const char* SHARED_PATH = "game/mancha/mancha_rules.json";

    std::vector<ManchaRule> rules;

    // The paintings cleared before `cuadro_id`: the visit order without that painting and without repeats.
    static std::vector<std::string> cleared_before(std::string_view cuadro_id, const std::vector<std::string>& visit_order);

    // The stain of a painting: the default (dry) state while nothing is cleared, else the first
    // matching rule, else the default.
    ManchaInfo resolve(std::string_view cuadro_id, const std::vector<std::string>& visit_order) const;
    // The first rule matching with these cleared paintings, or null.
    const ManchaRule* first_match(std::string_view cuadro_id, const std::vector<std::string>& cleared) const;

    // The shared list under a packaged root; empty (with one log line) when its record is missing
    // or malformed.
    static ManchaRules packaged(const std::string& packaged_root);

    // Loads a ManchaRules record file; null (logged) when unreadable, malformed or of another type.
    static std::unique_ptr<ManchaRules> load(const std::string& path);
    // The same from text in memory; `where` names it in log lines.
    static std::unique_ptr<ManchaRules> parse(const std::string& text, const std::string& where);
    // Reads a list of rule objects from a member; null entries are skipped, others of a wrong kind warned.
    static std::vector<ManchaRule> read_rule_list(RecordReader& reader, std::string_view key);
};

}  // namespace kelvo
